// Definition-file text of any shape through the XML parser and the loader:
// no input may crash, overrun or leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "m_ctype.h"
#include "my_xml.h"

namespace {

// Looks at what each collation defines without registering it.
class Checking_loader : public Registry_charset_loader {
 public:
  int add_collation(CHARSET_INFO *cs) override {
    if (cs->tailoring) checksum += std::string(cs->tailoring).size();
    if (cs->m_coll_name) checksum += std::string(cs->m_coll_name).size();
    cs->tailoring = nullptr;
    return 0;
  }
  size_t checksum = 0;
};

int ignore(MY_XML_PARSER *, const char *, size_t) { return MY_XML_OK; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  Checking_loader loader;
  my_parse_charset_xml(&loader, text, size);

  MY_XML_PARSER parser;
  my_xml_parser_create(&parser);
  parser.flags =
      MY_XML_FLAG_RELATIVE_NAMES | MY_XML_FLAG_SKIP_TEXT_NORMALIZATION;
  my_xml_set_enter_handler(&parser, ignore);
  my_xml_set_value_handler(&parser, ignore);
  my_xml_set_leave_handler(&parser, ignore);
  if (my_xml_parse(&parser, text, size) != MY_XML_OK) {
    my_xml_error_lineno(&parser);
    my_xml_error_pos(&parser);
  }
  my_xml_parser_free(&parser);
  return 0;
}
