#ifndef MY_XML_H
#define MY_XML_H

// A small XML parser for the character-set definition files: it reports
// each element and attribute by its path ("charsets/charset/name") and
// each text or attribute value through callbacks.

#include <cstddef>

#include "my_inttypes.h"

#define MY_XML_OK 0
#define MY_XML_ERROR 1

// Callbacks receive the element's own name instead of the whole path.
#define MY_XML_FLAG_RELATIVE_NAMES 1
// Text and quoted strings are passed on untrimmed.
#define MY_XML_FLAG_SKIP_TEXT_NORMALIZATION 2

enum my_xml_node_type {
  MY_XML_NODE_TAG = 0,
  MY_XML_NODE_ATTR = 1,
  MY_XML_NODE_TEXT = 2
};

struct MY_XML_PARSER;
typedef int (*my_xml_callback)(MY_XML_PARSER *, const char *, size_t);

// The current path: in the built-in buffer until it outgrows it.
struct xml_attr {
  char static_buffer[128];
  char *buffer;  // heap buffer, or null
  size_t buffer_size;
  char *start;
  char *end;
};

struct MY_XML_PARSER {
  int flags;
  enum my_xml_node_type current_node_type;
  char errstr[128];
  xml_attr attr;
  const char *beg;
  const char *cur;
  const char *end;
  void *user_data;
  my_xml_callback enter;
  my_xml_callback value;
  my_xml_callback leave_xml;
};

// One token of the input.
struct MY_XML_ATTR {
  const char *beg;
  const char *end;
};

void my_xml_parser_create(MY_XML_PARSER *parser);
void my_xml_parser_free(MY_XML_PARSER *parser);
// MY_XML_OK, or MY_XML_ERROR with the reason in my_xml_error_string().
int my_xml_parse(MY_XML_PARSER *parser, const char *str, size_t len);

void my_xml_set_enter_handler(MY_XML_PARSER *parser, my_xml_callback action);
void my_xml_set_value_handler(MY_XML_PARSER *parser, my_xml_callback action);
void my_xml_set_leave_handler(MY_XML_PARSER *parser, my_xml_callback action);
void my_xml_set_user_data(MY_XML_PARSER *parser, void *user_data);

const char *my_xml_error_string(MY_XML_PARSER *parser);
// Newlines before the scan position (0-based line).
uint my_xml_error_lineno(MY_XML_PARSER *parser);
// Bytes from the last newline before the scan position (or the input's
// start) to the scan position.
size_t my_xml_error_pos(MY_XML_PARSER *parser);

#endif  // MY_XML_H
