/*
 * Tests the String class and the helper functions declared with it: buffer ownership, capacity
 * growth, allocation failure, character-set conversion, number formatting, search and replace,
 * character positions in multibyte text, escaping, hex and printable forms,
 * well_formed_copy_nchars, validate_string, copies and moves, comparisons, and sets with
 * characters of two or more bytes. A String built over a caller's characters borrows them
 * (is_alloced false, alloced_length 0) and copies them into a buffer of its own before any write,
 * so the caller's bytes are never changed. Writing methods return true on failure. Error_capture
 * holds any errors raised in its scope.
 */
#include "sql-common/sql_string.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "m_ctype_unicode.h"
#include "my_alloc.h"
#include "tests/support/error_capture.h"

namespace {

// ptr() and length() are used because the bytes need not end in a zero byte.
std::string text(const String &s) { return std::string(s.ptr(), s.length()); }

TEST(SqlStringTest, BorrowedTextIsCopiedBeforeAWrite) {
  const char source[] = "abc";
  String s(source, &my_charset_latin1);
  EXPECT_FALSE(s.is_alloced());
  EXPECT_EQ(s.alloced_length(), 0u);
  // The first write on a borrowed text copies it into a new buffer: 4 bytes of text get a capacity
  // of 8.
  ASSERT_FALSE(s.append('d'));
  EXPECT_TRUE(s.is_alloced());
  EXPECT_EQ(text(s), "abcd");
  EXPECT_EQ(s.alloced_length(), 8u);
  EXPECT_STREQ(source, "abc");

  // Replace and fill on a borrowed text leave the caller's bytes alone.
  String r(source, 3, &my_charset_latin1);
  ASSERT_FALSE(r.replace(1, 1, "X", 1));
  EXPECT_EQ(text(r), "aXc");
  String f(source, 3, &my_charset_latin1);
  // fill to a length shorter than the text cuts it to "a"; it does not pad.
  ASSERT_FALSE(f.fill(1, ' '));
  EXPECT_EQ(text(f), "a");
  EXPECT_STREQ(source, "abc");
}

TEST(SqlStringTest, CapacityIsAMultipleOfEightAboveTheLength) {
  String s;
  // The capacity comes out as the next multiple of 8 strictly above the request: 0 and 7 give 8,
  // and 8 gives 16.
  ASSERT_FALSE(s.mem_realloc(0));
  EXPECT_EQ(s.alloced_length(), 8u);
  ASSERT_FALSE(s.mem_realloc(7));
  EXPECT_EQ(s.alloced_length(), 8u);
  ASSERT_FALSE(s.mem_realloc(8));
  EXPECT_EQ(s.alloced_length(), 16u);
  for (int i = 0; i < 1000; i++) {
    ASSERT_FALSE(s.append('x'));
    EXPECT_EQ(s.alloced_length() % 8, 0u);
    EXPECT_GE(s.alloced_length(), s.length());
  }
  // Appends grow by a quarter of the length more than asked.
  String g;
  // 800 bytes plus 10 more asks for 810. Growing by a quarter of the 800-byte length adds 200,
  // which gives at least 1000.
  ASSERT_FALSE(g.append(std::string(800, 'a').c_str(), 800));
  ASSERT_FALSE(g.append("0123456789", 10));
  EXPECT_GE(g.alloced_length(), 1000u);
}

TEST(SqlStringTest, OversizedRequestsFailAndKeepTheContent) {
  test_support::Error_capture errors;
  String s;
  ASSERT_FALSE(s.append("keep", 4));
  // Requests near SIZE_MAX and at 4294967295 all fail. The mem_realloc and reserve failures keep
  // "keep"; the real_alloc failure leaves the length at 0.
  EXPECT_TRUE(s.mem_realloc(SIZE_MAX));
  EXPECT_TRUE(s.mem_realloc(SIZE_MAX - 8));
  EXPECT_TRUE(s.mem_realloc(4294967295U));
  EXPECT_TRUE(s.reserve(SIZE_MAX - 2));
  EXPECT_TRUE(s.reserve(SIZE_MAX - 2, 16));
  EXPECT_EQ(text(s), "keep");
  EXPECT_TRUE(s.real_alloc(4294967295U));
  EXPECT_EQ(s.length(), 0u);
}

TEST(SqlStringTest, ConversionsBetweenCharacterSets) {
  String s;
  uint errors = 99;
  // The latin1 byte 0xe9 becomes the two UTF-8 bytes of é, with no errors counted.
  ASSERT_FALSE(s.copy("\xe9t\xe9", 3, &my_charset_latin1,
                      &my_charset_utf8mb4_bin, &errors));
  EXPECT_EQ(text(s), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(errors, 0u);
  EXPECT_EQ(s.charset(), &my_charset_utf8mb4_bin);

  // U+4E2D has no latin1 form, so it becomes "?" and errors counts 1.
  ASSERT_FALSE(s.copy("a\xe4\xb8\xad", 4, &my_charset_utf8mb4_bin,
                      &my_charset_latin1, &errors));
  EXPECT_EQ(text(s), "a?");
  EXPECT_EQ(errors, 1u);

  // No conversion between collations of one set, or into binary.
  ASSERT_FALSE(s.copy("\xff", 1, &my_charset_utf8mb4_general_ci,
                      &my_charset_utf8mb4_bin, &errors));
  EXPECT_EQ(text(s), "\xff");
  ASSERT_FALSE(
      s.copy("\xe9", 1, &my_charset_latin1, &my_charset_bin, &errors));
  EXPECT_EQ(text(s), "\xe9");

  String a("x", 1, &my_charset_utf8mb4_bin);
  // Each append converts its bytes from the given set into the String's utf8mb4. Binary bytes are
  // appended unchanged, so 0xff ends up in the text.
  ASSERT_FALSE(a.append("\xe9", 1, &my_charset_latin1));
  ASSERT_FALSE(a.append("\xc3\xa9", 2, &my_charset_utf8mb4_general_ci));
  ASSERT_FALSE(a.append("\xff", 1, &my_charset_bin));
  EXPECT_EQ(text(a), "x\xc3\xa9\xc3\xa9\xff");
}

TEST(SqlStringTest, NeedsConversion) {
  size_t offset = 9;
  // With no target set the answer is false and offset is reset from 9 to 0. From latin1 into
  // utf8mb4 a conversion is needed. Into binary, between collations of one set, and out of binary
  // into utf8mb4 it is not. Storing binary bytes in utf8mb4 still counts as a conversion, but
  // storing them in latin1 does not.
  EXPECT_FALSE(String::needs_conversion(3, &my_charset_latin1, nullptr,
                                        &offset));
  EXPECT_EQ(offset, 0u);
  EXPECT_FALSE(String::needs_conversion(3, &my_charset_latin1,
                                        &my_charset_bin, &offset));
  EXPECT_FALSE(String::needs_conversion(3, &my_charset_utf8mb4_bin,
                                        &my_charset_utf8mb4_general_ci,
                                        &offset));
  EXPECT_TRUE(String::needs_conversion(3, &my_charset_latin1,
                                       &my_charset_utf8mb4_bin, &offset));
  EXPECT_FALSE(String::needs_conversion(3, &my_charset_bin,
                                        &my_charset_utf8mb4_bin, &offset));
  EXPECT_TRUE(String::needs_conversion_on_storage(
      3, &my_charset_bin, &my_charset_utf8mb4_bin));
  EXPECT_FALSE(String::needs_conversion_on_storage(3, &my_charset_bin,
                                                   &my_charset_latin1));
  EXPECT_FALSE(String::needs_conversion_on_storage(3, &my_charset_latin1,
                                                   &my_charset_bin));
}

TEST(SqlStringTest, Numbers) {
  String s;
  ASSERT_FALSE(s.set_int(-5, false, &my_charset_latin1));
  EXPECT_EQ(text(s), "-5");
  // -1 read as unsigned prints as 2^64 - 1.
  ASSERT_FALSE(s.set_int(-1, true, &my_charset_latin1));
  EXPECT_EQ(text(s), "18446744073709551615");
  ASSERT_FALSE(s.set(static_cast<longlong>(INT64_MIN), &my_charset_latin1));
  EXPECT_EQ(text(s), "-9223372036854775808");
  // Two decimals pad 1.5 to "1.50". With 31 as the decimals argument, 0.25 prints in its short
  // form.
  ASSERT_FALSE(s.set_real(1.5, 2, &my_charset_latin1));
  EXPECT_EQ(text(s), "1.50");
  ASSERT_FALSE(s.set_real(0.25, 31, &my_charset_utf8mb4_bin));
  EXPECT_EQ(text(s), "0.25");

  String a;
  ASSERT_FALSE(a.append_longlong(-12));
  ASSERT_FALSE(a.append_ulonglong(UINT64_MAX));
  // append_parenthesized writes the number inside parentheses.
  ASSERT_FALSE(a.append_parenthesized(-3));
  EXPECT_EQ(text(a), "-1218446744073709551615(-3)");

  String q;
  // The qs_append calls write without growing the buffer, so reserve(64) first makes room for all
  // their output.
  ASSERT_FALSE(q.reserve(64));
  q.qs_append("n=", 2);
  q.qs_append(-7);
  q.qs_append(' ');
  q.qs_append(7u);
  q.qs_append(' ');
  q.qs_append(0.5, 20);
  EXPECT_EQ(text(q), "n=-7 7 0.5");

  String p;
  // Text shorter than 5 is padded on the left with '0'. Longer text is appended whole, without
  // cutting.
  ASSERT_FALSE(p.append_with_prefill("42", 2, 5, '0'));
  ASSERT_FALSE(p.append_with_prefill("123456", 6, 5, '0'));
  EXPECT_EQ(text(p), "00042123456");
}

TEST(SqlStringTest, SearchingAndReplacing) {
  String s("abcabc", &my_charset_latin1);
  String empty("", &my_charset_latin1);
  String bc("bc", &my_charset_latin1);
  String longer("cabcx", &my_charset_latin1);
  // strstr returns a byte position or -1. An empty search matches at the start offset itself.
  // "cabcx" needs 5 bytes from offset 2, but only 4 remain. A start of 7 lies past the 6-byte
  // text.
  EXPECT_EQ(s.strstr(empty, 5), 5);
  EXPECT_EQ(s.strstr(bc), 1);
  EXPECT_EQ(s.strstr(bc, 2), 4);
  EXPECT_EQ(s.strstr(longer, 2), -1);
  EXPECT_EQ(s.strstr(bc, 7), -1);
  // strrstr looks backward for a match that ends by the given offset. At 6 the "bc" at 4 fits. At
  // 5 it does not, which leaves the one at 1. At 1 neither fits.
  EXPECT_EQ(s.strrstr(bc, 6), 4);
  EXPECT_EQ(s.strrstr(bc, 5), 1);
  EXPECT_EQ(s.strrstr(bc, 1), -1);
  EXPECT_EQ(s.strrstr(empty, 3), 3);

  String r("hello", &my_charset_latin1);
  // An offset past the end, or a range past the end (4 + 2 > 5), returns false and leaves the text
  // unchanged.
  EXPECT_FALSE(r.replace(10, 1, "x", 1));
  EXPECT_FALSE(r.replace(4, 2, "x", 1));
  EXPECT_EQ(text(r), "hello");
  // Replacing 3 bytes with 2 shrinks the text. Replacing 1 with 6 grows it. An empty range at the
  // end appends.
  ASSERT_FALSE(r.replace(1, 3, "EY", 2));
  EXPECT_EQ(text(r), "hEYo");
  ASSERT_FALSE(r.replace(0, 1, "[long]", 6));
  EXPECT_EQ(text(r), "[long]EYo");
  ASSERT_FALSE(r.replace(9, 0, String("!", &my_charset_latin1)));
  EXPECT_EQ(text(r), "[long]EYo!");
}

TEST(SqlStringTest, CharactersOfMultiByteText) {
  // "a", U+00E9, U+4E2D, U+1F600, "z".
  const char utf8[] = "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80z";
  String s(utf8, &my_charset_utf8mb4_bin);
  // Five characters take 11 bytes: 1, 2, 3, 4 and 1. charpos(3) skips 1 + 2 + 3 = 6 bytes. substr
  // counts in characters, clamps the length at the end, and gives "" for a start past the end.
  EXPECT_EQ(s.numchars(), 5u);
  EXPECT_EQ(s.charpos(0), 0u);
  EXPECT_EQ(s.charpos(3), 6u);
  EXPECT_EQ(text(s.substr(1, 2)), "\xc3\xa9\xe4\xb8\xad");
  EXPECT_EQ(text(s.substr(3, 99)), "\xf0\x9f\x98\x80z");
  EXPECT_EQ(text(s.substr(9, 1)), "");
}

TEST(SqlStringTest, EscapingAndHex) {
  const std::string raw("a\0b\n\r\x1a'\\\"", 9);
  String s(raw.data(), raw.size(), &my_charset_bin);
  String printed;
  // print escapes the zero byte, \n, \r, 0x1a as \Z, the single quote and the backslash, and
  // leaves the double quote alone.
  s.print(&printed);
  EXPECT_EQ(text(printed), "a\\0b\\n\\r\\Z\\'\\\\\"");
  String escaped("x", &my_charset_bin);
  ASSERT_FALSE(append_escaped(&escaped, &s));
  // append_escaped leaves \n and \r raw, escapes the rest as print does, and appends after the
  // existing "x".
  EXPECT_EQ(text(escaped), "xa\\0b\n\r\\Z\\'\\\\\"");

  char hex[8];
  // Two bytes give four uppercase hex digits and a terminating zero byte, which fit in 8. A 4-byte
  // target leaves no room for that byte, so the result is 0.
  EXPECT_EQ(bin_to_hex_str(hex, sizeof(hex), "\x0a\xff", 2), 4u);
  EXPECT_STREQ(hex, "0AFF");
  EXPECT_EQ(bin_to_hex_str(hex, 4, "\x0a\xff", 2), 0u);
}

TEST(SqlStringTest, PrintableForm) {
  char out[64];
  // Control bytes and bytes above 0x7f become \xNN, so the length is 2 + 4 + 4 = 10.
  EXPECT_EQ(convert_to_printable(out, sizeof(out), "ab\x01\xff", 4,
                                 &my_charset_latin1),
            10u);
  EXPECT_STREQ(out, "ab\\x01\\xFF");
  // At most nbytes are shown; the rest is marked.
  EXPECT_EQ(convert_to_printable(out, sizeof(out), "abcdef", 6,
                                 &my_charset_latin1, 3),
            6u);
  EXPECT_STREQ(out, "abc...");
  // A small target ends in "..." where it still fits.
  char small[8];
  // An 8-byte target holds 7 characters and a terminating zero byte. "abcd" plus "..." fills those
  // 7, and one \x01 escape plus "..." fills them too.
  EXPECT_EQ(convert_to_printable(small, sizeof(small), "abcdefghij", 10,
                                 &my_charset_latin1),
            7u);
  EXPECT_STREQ(small, "abcd...");
  EXPECT_EQ(convert_to_printable(small, sizeof(small), "\x01\x02\x03", 3,
                                 &my_charset_latin1),
            7u);
  EXPECT_STREQ(small, "\\x01...");
  // Bytes beyond ASCII are shown in hex.
  EXPECT_EQ(convert_to_printable(out, sizeof(out), "a\xc3\xa9", 3,
                                 &my_charset_utf8mb4_bin),
            9u);
  EXPECT_STREQ(out, "a\\xC3\\xA9");
  char one[1] = {'x'};
  // A target of one byte, or a null source, gives 0.
  EXPECT_EQ(convert_to_printable(one, 1, "abc", 3, &my_charset_latin1), 0u);
  EXPECT_EQ(convert_to_printable(out, sizeof(out), nullptr, 3,
                                 &my_charset_latin1),
            0u);
}

TEST(SqlStringTest, WellFormedCopy) {
  struct Case {
    const CHARSET_INFO *to_cs;
    size_t to_length;
    const CHARSET_INFO *from_cs;
    std::string from;
    size_t nchars;
    std::string copied;
    // Offsets into the source: well_formed_error_at is where the first malformed byte was found,
    // cannot_convert_error_at where the first character with no form in to_cs was found, and
    // stopped_at where reading ended.
    int well_formed_error_at;      // -1: none
    int cannot_convert_error_at;   // -1: none
    size_t stopped_at;
  };
  const CHARSET_INFO *utf8 = &my_charset_utf8mb4_bin;
  const CHARSET_INFO *latin1 = &my_charset_latin1;
  // Within utf8mb4, an invalid byte ends the copy at 2 and is reported there. Into latin1, an
  // invalid byte or an unconvertible character becomes "?" and the copy goes on to the end. A lone
  // lead byte at the end (0xc3) stops the copy at 1 with no error.
  const Case cases[] = {
      // Same set: the longest well-formed prefix.
      {utf8, 10, utf8, "ab\xc3\xa9", 10, "ab\xc3\xa9", -1, -1, 4},
      {utf8, 10, utf8, "ab\xff" "cd", 10, "ab", 2, -1, 2},
      {utf8, 10, utf8, "abcd", 2, "ab", -1, -1, 2},
      // A character cut only by the room is no error.
      {utf8, 3, utf8, "ab\xc3\xa9", 10, "ab", -1, -1, 2},
      // Into binary: bytes.
      {&my_charset_bin, 3, utf8, "\xff\xfe\xfd\xfc", 10, "\xff\xfe\xfd", -1,
       -1, 3},
      // Conversions.
      {utf8, 10, latin1, "\xe9x", 10, "\xc3\xa9x", -1, -1, 2},
      {latin1, 10, utf8, "a\xe4\xb8\xad" "b", 10, "a?b", -1, 1, 5},
      {latin1, 10, utf8, "a\xff" "bcde", 10, "a?bcde", 1, -1, 6},
      {latin1, 1, utf8, "ab", 10, "a", -1, -1, 1},
      {latin1, 10, utf8, "a\xc3", 10, "a", -1, -1, 1},
      {utf8, 10, utf8, "", 10, "", -1, -1, 0},
  };
  for (const Case &c : cases) {
    char to[16];
    const char *wf = nullptr;
    const char *cc = nullptr;
    const char *end = nullptr;
    // n is the number of bytes written to the target.
    const size_t n = well_formed_copy_nchars(
        c.to_cs, to, c.to_length, c.from_cs, c.from.data(), c.from.size(),
        c.nchars, &wf, &cc, &end);
    const std::string label = testing::PrintToString(c.from);
    EXPECT_EQ(std::string(to, n), c.copied) << label;
    EXPECT_EQ(wf == nullptr ? -1 : wf - c.from.data(), c.well_formed_error_at)
        << label;
    EXPECT_EQ(cc == nullptr ? -1 : cc - c.from.data(),
              c.cannot_convert_error_at)
        << label;
    EXPECT_EQ(static_cast<size_t>(end - c.from.data()), c.stopped_at) << label;
  }
}

TEST(SqlStringTest, ValidateString) {
  size_t valid = 0;
  bool length_error = true;
  // validate_string returns true when the text is invalid. "ab" plus a lone lead byte has a valid
  // prefix of 2 bytes, with length_error set because the last character is cut short. In latin1
  // every byte is valid.
  EXPECT_FALSE(validate_string(&my_charset_utf8mb4_bin, "a\xc3\xa9", 3,
                               &valid, &length_error));
  EXPECT_EQ(valid, 3u);
  EXPECT_FALSE(length_error);
  EXPECT_TRUE(validate_string(&my_charset_utf8mb4_bin, "ab\xc3", 3, &valid,
                              &length_error));
  EXPECT_EQ(valid, 2u);
  EXPECT_TRUE(length_error);
  EXPECT_FALSE(validate_string(&my_charset_latin1, "\x81\xff", 2, &valid,
                               &length_error));
  EXPECT_EQ(valid, 2u);
  EXPECT_FALSE(length_error);
}

TEST(SqlStringTest, CopiesMovesAndSwaps) {
  String owner;
  ASSERT_FALSE(owner.copy("data", 4, &my_charset_latin1));
  // A copy-constructed String borrows the owner's buffer (same pointer, not owned). copy() with no
  // arguments gives it a buffer of its own.
  String borrowed(owner);
  EXPECT_FALSE(borrowed.is_alloced());
  EXPECT_EQ(borrowed.ptr(), owner.ptr());
  ASSERT_FALSE(borrowed.copy());
  EXPECT_NE(borrowed.ptr(), owner.ptr());
  EXPECT_EQ(text(borrowed), "data");

  // The moved-from String is left empty. takeover leaves its source with a null pointer. swap
  // exchanges content and character set.
  String moved(std::move(owner));
  EXPECT_EQ(text(moved), "data");
  EXPECT_EQ(owner.length(), 0u);
  String target;
  target.takeover(moved);
  EXPECT_EQ(text(target), "data");
  EXPECT_EQ(moved.ptr(), nullptr);

  String other("x", &my_charset_bin);
  target.swap(other);
  EXPECT_EQ(text(target), "x");
  EXPECT_EQ(text(other), "data");
  EXPECT_EQ(other.charset(), &my_charset_latin1);

  // Copying onto itself keeps an owned buffer; a borrowed one is copied.
  ASSERT_FALSE(other.copy(other));
  EXPECT_EQ(text(other), "data");
  String self("abc", &my_charset_latin1);
  ASSERT_FALSE(self.copy(self));
  EXPECT_TRUE(self.is_alloced());
  EXPECT_EQ(text(self), "abc");

  MEM_ROOT root;
  // dup gives a copy ending in a zero byte, allocated in root.
  char *dup = other.dup(&root);
  EXPECT_STREQ(dup, "data");
}

TEST(SqlStringTest, CopyIfNotAlloced) {
  String to;
  String from_owned;
  ASSERT_FALSE(from_owned.copy("abc", 3, &my_charset_latin1));
  // A String that owns its buffer is returned as is, and grown to at least 40 when asked. A
  // borrowed one is copied into to: 2 bytes, with from's character set. With no to, from copies
  // its own text into a buffer it owns.
  EXPECT_EQ(copy_if_not_alloced(&to, &from_owned, 3), &from_owned);
  EXPECT_EQ(copy_if_not_alloced(&to, &from_owned, 40), &from_owned);
  EXPECT_GE(from_owned.alloced_length(), 40u);

  String from_borrowed("xyz", &my_charset_utf8mb4_bin);
  String *result = copy_if_not_alloced(&to, &from_borrowed, 2);
  EXPECT_EQ(result, &to);
  EXPECT_EQ(text(to), "xy");
  EXPECT_EQ(to.charset(), &my_charset_utf8mb4_bin);
  EXPECT_EQ(copy_if_not_alloced(nullptr, &from_borrowed, 3), &from_borrowed);
  EXPECT_TRUE(from_borrowed.is_alloced());
  EXPECT_EQ(text(from_borrowed), "xyz");
}

TEST(SqlStringTest, Comparisons) {
  String a("abc", &my_charset_latin1);
  String b("abd", &my_charset_latin1);
  String prefix("ab", &my_charset_latin1);
  // stringcmp compares bytes, and a text that extends another ranks after it. sortcmp follows the
  // collation, which treats trailing spaces as if absent.
  EXPECT_LT(stringcmp(&a, &b), 0);
  EXPECT_GT(stringcmp(&a, &prefix), 0);
  EXPECT_EQ(stringcmp(&a, &a), 0);
  String padded("abc  ", &my_charset_latin1);
  EXPECT_EQ(sortcmp(&a, &padded, &my_charset_latin1), 0);
  EXPECT_LT(sortcmp(&a, &b, &my_charset_latin1), 0);
}

TEST(SqlStringTest, SetAsciiAndAlignedForms) {
  String s;
  // set_ascii and set_or_copy_aligned borrow the caller's bytes here, with no copy.
  ASSERT_FALSE(s.set_ascii("hi", 2));
  EXPECT_EQ(text(s), "hi");
  EXPECT_FALSE(s.is_alloced());
  ASSERT_FALSE(s.set_or_copy_aligned("xy", 2, &my_charset_utf8mb4_bin));
  EXPECT_FALSE(s.is_alloced());
  EXPECT_EQ(text(s), "xy");
}

// Sets whose shortest character has two bytes: binary text that is not a
// whole number of characters is left-padded with zeros, and plain byte
// appends are taken as latin1.
TEST(SqlStringTest, WideCharacterSets) {
  const CHARSET_INFO *utf16 = &my_charset_utf16_bin;
  String s;
  uint errors = 99;
  // In utf16, 3 binary bytes are not a whole number of characters, so one zero byte is added in
  // front. 2 bytes are kept as they are.
  ASSERT_FALSE(s.copy("abc", 3, &my_charset_bin, utf16, &errors));
  EXPECT_EQ(text(s), std::string("\0abc", 4));
  EXPECT_EQ(errors, 0u);
  ASSERT_FALSE(s.copy("ab", 2, &my_charset_bin, utf16, &errors));
  EXPECT_EQ(text(s), "ab");

  size_t offset = 0;
  // offset 1 is the one padding byte that 3 bytes need to fill whole 2-byte characters.
  EXPECT_TRUE(String::needs_conversion(3, &my_charset_bin, utf16, &offset));
  EXPECT_EQ(offset, 1u);
  EXPECT_TRUE(String::needs_conversion_on_storage(4, &my_charset_bin, utf16));

  String w("", 0, utf16);
  // Without a character set, each byte is read as latin1 and widened to a zero byte followed by
  // the byte. The é from utf8mb4 and the binary "x" come out the same way.
  ASSERT_FALSE(w.append("h\xe9", 2));
  EXPECT_EQ(text(w), std::string("\0h\0\xe9", 4));
  ASSERT_FALSE(w.append("\xc3\xa9", 2, &my_charset_utf8mb4_bin));
  ASSERT_FALSE(w.append("x", 1, &my_charset_bin));
  EXPECT_EQ(text(w), std::string("\0h\0\xe9\0\xe9\0x", 8));

  String a("", 0, utf16);
  // set_ascii and set_int convert their ASCII into utf16 on this String, two bytes per character.
  ASSERT_FALSE(a.set_ascii("ok", 2));
  EXPECT_EQ(text(a), std::string("\0o\0k", 4));
  ASSERT_FALSE(a.set_int(-12, false, utf16));
  EXPECT_EQ(text(a), std::string("\0-\0001\0002", 6));

  String aligned;
  // Odd-length text cannot be used in place, so it is copied and padded, and the String then owns
  // it.
  ASSERT_FALSE(aligned.set_or_copy_aligned("xyz", 3, utf16));
  EXPECT_TRUE(aligned.is_alloced());
  EXPECT_EQ(text(aligned), std::string("\0xyz", 4));

  char to[8];
  const char *wf, *cc, *end;
  const std::string odd("\x61\x00\x62", 3);
  // The 3 bytes are padded to 4, one well-formed character pair, and reading ends at the end of
  // the source.
  EXPECT_EQ(well_formed_copy_nchars(utf16, to, sizeof(to), &my_charset_bin,
                                    odd.data(), odd.size(), 10, &wf, &cc,
                                    &end),
            4u);
  EXPECT_EQ(std::string(to, 4), std::string("\0\x61\x00\x62", 4));
  EXPECT_EQ(wf, nullptr);
  EXPECT_EQ(end, odd.data() + 3);
  // Padded to U+110000, the first character is no character at all.
  const std::string beyond("\x11\x00\x00", 3);
  // Nothing is written, and both the error pointer and the end stay at the start of the source.
  EXPECT_EQ(well_formed_copy_nchars(&my_charset_utf32_bin, to, sizeof(to),
                                    &my_charset_bin, beyond.data(),
                                    beyond.size(), 10, &wf, &cc, &end),
            0u);
  EXPECT_EQ(wf, beyond.data());
  EXPECT_EQ(end, beyond.data());
  // A 1-byte target cannot hold one 2-byte character, so nothing is written.
  EXPECT_EQ(well_formed_copy_nchars(utf16, to, 1, &my_charset_bin, "ab", 2,
                                    10, &wf, &cc, &end),
            0u);
}

}  // namespace
