#ifndef COLL_RULES_H
#define COLL_RULES_H

// The tailoring rule language of the UCA collations ("& N < \u00F1 <<<
// \u00D1"): tokens, the parsed rule list, and the building of a tailored
// weight table from a base table and the rules.

#include <cstddef>

#include "m_ctype.h"
#include "m_ctype_uca.h"

enum my_coll_lexem_num_en {
  MY_COLL_LEXEM_EOF = 0,
  MY_COLL_LEXEM_SHIFT = 1,
  MY_COLL_LEXEM_RESET = 4,
  MY_COLL_LEXEM_CHAR = 5,
  MY_COLL_LEXEM_ERROR = 6,
  MY_COLL_LEXEM_OPTION = 7,
  MY_COLL_LEXEM_EXTEND = 8,
  MY_COLL_LEXEM_CONTEXT = 9
};

// One token of a rule text.
struct MY_COLL_LEXEM {
  my_coll_lexem_num_en term;
  const char *beg;   // after the token: where the next scan starts
  const char *end;   // end of the rule text
  const char *prev;  // where the scan for this token began (blanks included)
  int diff;          // shift strength: 1..4 for "<".."<<<<", 0 for "="
  int code;          // code point of a character token
};

// One rule: curr is placed after (or before) base by diff.
struct MY_COLL_RULE {
  my_wc_t base[MY_UCA_MAX_CONTRACTION];  // reset sequence, zero-padded
  my_wc_t curr[MY_UCA_MAX_CONTRACTION];  // shifted sequence, zero-padded
  int diff[4];        // shifts of strength 1..4 between base and curr
  int before_level;   // 0, or 1..4 for [before 1]..[before 4]
  bool with_context;  // curr is a previous-context pair
};

enum enum_shift_method { my_shift_method_simple = 0, my_shift_method_expand };

struct MY_COLL_RULES {
  MY_UCA_INFO *uca;  // the table the rules refer to; [version] replaces it
  size_t nrules;     // rules in use
  size_t mrules;     // rules allocated
  MY_COLL_RULE *rule;
  MY_CHARSET_LOADER *loader;  // memory and error reporting
  enum_shift_method shift_after_method;
};

struct MY_COLL_RULE_PARSER {
  MY_COLL_LEXEM tok[2];  // current token and look-ahead
  MY_COLL_RULE rule;     // the rule being built
  MY_COLL_RULES *rules;
  char errstr[128];  // the specific error text ("Shift expected")
};

// Scans the token that starts at lexem->beg; returns its kind.
my_coll_lexem_num_en my_coll_lexem_next(MY_COLL_LEXEM *lexem);

// Parses a whole rule text into rules (which must have uca, loader and
// shift_after_method set). True on failure: parser->errstr holds the text
// and parser->tok[0].prev the position. The rule array belongs to rules and
// is released with my_coll_rules_free.
bool my_coll_rule_parse(MY_COLL_RULE_PARSER *parser, MY_COLL_RULES *rules,
                        const char *str, const char *str_end);
// Appends a rule, growing the array through the loader: -1 out of memory.
int my_coll_rules_add(MY_COLL_RULES *rules, const MY_COLL_RULE *rule);
void my_coll_rules_free(MY_COLL_RULES *rules);

// Builds cs's tailored table from its tailoring text: 0, or 1 with the
// loader's errcode and errarg set and the error reported.
int create_tailoring(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader);

// Fills the tailored table dst from the base table src and the rules.
// 0 on success.
int init_weight_level(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                      MY_COLL_RULES *rules, MY_UCA_INFO *dst,
                      const MY_UCA_INFO *src, bool lengths_are_temporary);

// Writes the weights of a rule's reset sequence (base_len characters) at
// `to`, values to_stride apart, at most to_length of them; 4.0.0/5.2.0:
// returns the weights written; 9.0.0: collation elements (also stored,
// at most 8, in *to_num_ce).
size_t my_char_weight_put(MY_UCA_INFO *dst, uint16 *to, size_t to_stride,
                          size_t to_length, uint16 *to_num_ce,
                          const MY_COLL_RULE *rule, size_t base_len,
                          enum_uca_ver uca_ver);

// ---- steps only the 9.0.0 tables take, defined beside their data ----
// After parsing: inherited rules and the collation's parameter block.
bool uca900_prepare_tailoring(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                              MY_COLL_RULES *rules);
// Temporary per-page lengths for the page copying (the caller frees them
// through the loader); null on failure.
uchar *synthesize_lengths_900(MY_CHARSET_LOADER *loader,
                              const MY_UCA_INFO *src);
// The Chinese and Japanese page steps; true on failure.
bool uca900_prepare_pages(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                          const MY_UCA_INFO *src, MY_UCA_INFO *dst);
// Weights, case-first handling and shift of one rule; true on failure.
bool uca900_apply_rule(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                       MY_COLL_RULES *rules, const MY_COLL_RULE *rule,
                       MY_UCA_INFO *dst);

#endif  // COLL_RULES_H
