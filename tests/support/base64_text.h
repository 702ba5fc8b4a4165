#ifndef TESTS_SUPPORT_BASE64_TEXT_H
#define TESTS_SUPPORT_BASE64_TEXT_H

#include <string>

namespace test_support {

// The bytes of standard Base64 text; characters outside the alphabet
// (newlines) are skipped and the first "=" ends the text. Written apart
// from the encoder under test.
std::string decode_base64_text(const std::string &text);

}  // namespace test_support

#endif  // TESTS_SUPPORT_BASE64_TEXT_H
