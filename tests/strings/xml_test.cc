// The definition-file XML parser: paths and values as the callbacks see
// them, and the exact error texts with their positions.

#include <string>

#include <gtest/gtest.h>

#include "my_xml.h"

namespace {

// Records every callback as one line: "+path", "=path=value", "-path".
struct Recorder {
  std::string log;

  // parse() stores the Recorder as user_data; each callback casts it back.
  static Recorder *of(MY_XML_PARSER *p) {
    return static_cast<Recorder *>(p->user_data);
  }
  // Returning MY_XML_OK lets parsing go on.
  static int enter(MY_XML_PARSER *p, const char *s, size_t n) {
    of(p)->log += "+" + std::string(s, n) + "\n";
    return MY_XML_OK;
  }
  static int value(MY_XML_PARSER *p, const char *s, size_t n) {
    // attr.start to attr.end holds the current full path, such as "a/x", and s holds the value.
    of(p)->log += "=" + std::string(p->attr.start, p->attr.end) + "=" +
                  std::string(s, n) + "\n";
    return MY_XML_OK;
  }
  static int leave(MY_XML_PARSER *p, const char *s, size_t n) {
    of(p)->log += "-" + std::string(s, n) + "\n";
    return MY_XML_OK;
  }
};

struct Parse_result {
  int rc;
  std::string error;
  std::string log;
  uint line;
  size_t pos;
};

// Flags are set before parsing and the handlers before the first call. The error text, line and
// position are copied out before my_xml_parser_free, and the error text is read only when rc is
// nonzero.
Parse_result parse(const std::string &text, int flags = 0) {
  MY_XML_PARSER p;
  Recorder recorder;
  my_xml_parser_create(&p);
  p.flags = flags;
  my_xml_set_enter_handler(&p, Recorder::enter);
  my_xml_set_value_handler(&p, Recorder::value);
  my_xml_set_leave_handler(&p, Recorder::leave);
  my_xml_set_user_data(&p, &recorder);
  int rc = my_xml_parse(&p, text.data(), text.size());
  Parse_result result{rc, rc ? my_xml_error_string(&p) : "", recorder.log,
                      my_xml_error_lineno(&p), my_xml_error_pos(&p)};
  my_xml_parser_free(&p);
  return result;
}

TEST(XmlParser, ReportsPathsValuesAndAttributes) {
  Parse_result r = parse(
      "<?xml version='1.0'?>\n<!-- note -->"
      "<a x=\"  1 \"><b>  text </b><c/><![CDATA[<raw>]]></a>");
  ASSERT_EQ(r.rc, MY_XML_OK) << r.error;
  // The declaration shows up as an element named xml with its attribute, the comment gives no
  // callback, attribute values and text are trimmed, CDATA is reported raw as a value of the
  // enclosing element, and an empty element gives just an enter and a leave.
  EXPECT_EQ(r.log,
            "+xml\n+xml/version\n=xml/version=1.0\n-xml/version\n-xml\n"
            "+a\n+a/x\n=a/x=1\n-a/x\n+a/b\n=a/b=text\n-a/b\n+a/c\n-a/c\n"
            "=a=<raw>\n-a\n");
}

TEST(XmlParser, RelativeNamesAndUntrimmedText) {
  Parse_result r = parse("<a><b> t </b></a>",
                         MY_XML_FLAG_RELATIVE_NAMES |
                             MY_XML_FLAG_SKIP_TEXT_NORMALIZATION);
  ASSERT_EQ(r.rc, MY_XML_OK);
  // With relative names, enter and leave get only the last name, while value still gets the full
  // path; the spaces around t are kept.
  EXPECT_EQ(r.log, "+a\n+b\n=a/b= t \n-b\n-a\n");
}

TEST(XmlParser, LongPathsGrowTheBuffer) {
  std::string open, close;
  // Sixty nested names make the final path 589 characters long: ten names of 8 characters, fifty
  // of 9, and 59 slashes.
  for (int i = 0; i < 60; i++) {
    open += "<element" + std::to_string(i) + ">";
    close = "</element" + std::to_string(i) + ">" + close;
  }
  Parse_result r = parse(open + "v" + close);
  ASSERT_EQ(r.rc, MY_XML_OK) << r.error;
  // Only the tail is checked: the whole path reached the value callback.
  EXPECT_NE(r.log.find("element58/element59=v"), std::string::npos);
}

TEST(XmlParser, ErrorTexts) {
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {"<a></b>", "'</b>' unexpected ('</a>' wanted)"},
      {"</a>", "'</a>' unexpected (END-OF-INPUT wanted)"},
      {"<a>", "unexpected END-OF-INPUT"},
      {"<a x=>", "'>' unexpected (ident or string wanted)"},
      {"<a></=>", "'=' unexpected (ident wanted)"},
      {"<=a>", "'=' unexpected (ident or '/' wanted)"},
      {"<?xml x='1'>", "'>' unexpected ('?' wanted)"},
      // b c is an attribute b without value; c goes with it.
      {"<a b c=1 d", "'=' unexpected ('>' wanted)"},
      {"<a #>", "unknown token unexpected ('>' wanted)"},
      {"<a><!-- open", "unexpected END-OF-INPUT"},
      {"<a x='1' y=\"2\" /", "END-OF-INPUT unexpected ('>' wanted)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Parse_result r = parse(c.text);
    EXPECT_EQ(r.rc, MY_XML_ERROR);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(XmlParser, ClosingNamesAreCutInMessages) {
  std::string name(40, 'n');
  Parse_result r = parse("<a></" + name + ">");
  // The closing name in the message is cut to 31 characters.
  EXPECT_EQ(r.error, "'</" + std::string(31, 'n') + ">' unexpected ('</a>' wanted)");
}

TEST(XmlParser, ErrorPositionCountsLinesAndColumns) {
  Parse_result r = parse("<a>\n<b>\n  </c>");
  EXPECT_EQ(r.rc, MY_XML_ERROR);
  EXPECT_EQ(r.line, 2u);
  EXPECT_EQ(r.pos, 6u);  // from the newline to after "</c"
}

TEST(XmlParser, TruncatedInputsFailCleanly) {
  const std::string text =
      "<charsets><charset name='x'><![CDATA[abc]]><b a=\"q\">t</b>"
      "<!-- c --></charset></charsets>";
  // Every strict prefix, from empty upward, is parsed; any prefix accepted as OK must have
  // produced no callbacks.
  for (size_t n = 0; n < text.size(); n++) {
    Parse_result r = parse(text.substr(0, n));
    if (r.rc == MY_XML_OK) EXPECT_TRUE(r.log.empty() || n == 0) << n;
  }
  EXPECT_EQ(parse(text).rc, MY_XML_OK);
}

}  // namespace
