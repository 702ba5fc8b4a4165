// Lexer and parser of the tailoring rule language.

#include <cstdio>
#include <cstring>

#include "coll_rules.h"
#include "m_ctype.h"
#include "strings/coll_rules_inline.h"
#include "strings/uca_scanner.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// -1 marks a non-hex character; callers test for >= 0 both to accept a digit and to stop.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\uXXXX..." takes every hexadecimal digit that follows; the value stops
// growing past any code point so that a long run cannot overflow.
const char *scan_escape(const char *beg, const char *end, int *code) {
  long value = 0;
  for (; beg < end && hex_value(*beg) >= 0; ++beg) {
    if (value <= 0x7FFFFFF) value = value * 16 + hex_value(*beg);
  }
  *code = static_cast<int>(value);
  return beg;
}

// The position after the "]" that closes the bracket at beg (nested
// brackets counted), or null when none does.
const char *scan_option(const char *beg, const char *end) {
  // The first character is the "[", so depth reaches 1 at once; an unclosed "[" returns null and
  // the lexer reports an error.
  int depth = 0;
  for (; beg < end; ++beg) {
    if (*beg == '[') ++depth;
    if (*beg == ']' && --depth == 0) return beg + 1;
  }
  return nullptr;
}

// Rule texts are UTF-8 limited to three bytes, as utf8mb3 decodes them.
int decode_utf8mb3(const char *beg, const char *end, int *code) {
  // Lead bytes 0xF0 and above start four-byte sequences, which are refused with 0 like any bad
  // sequence.
  if (static_cast<uchar>(*beg) >= 0xF0) return 0;
  my_wc_t wc = 0;
  int len = Mb_wc_utf8mb4()(&wc, reinterpret_cast<const uchar *>(beg),
                            reinterpret_cast<const uchar *>(end));
  if (len <= 0) return 0;
  *code = static_cast<int>(wc);
  return len;
}

}  // namespace

my_coll_lexem_num_en my_coll_lexem_next(MY_COLL_LEXEM *lexem) {
  const char *beg = lexem->beg;
  const char *end = lexem->end;
  // Anything not matched below stays an error, and beg is not moved past it, e.g. a control
  // character, 0x7F or an undecodable byte.
  my_coll_lexem_num_en rc = MY_COLL_LEXEM_ERROR;
  while (beg < end && is_blank(*beg)) ++beg;
  if (beg >= end) {
    rc = MY_COLL_LEXEM_EOF;
  } else if (*beg == '&') {
    ++beg;
    rc = MY_COLL_LEXEM_RESET;
  } else if (*beg == '=') {
    ++beg;
    lexem->diff = 0;
    rc = MY_COLL_LEXEM_SHIFT;
  } else if (*beg == '<') {
    // Counts at most four "<", so "<<<<<" gives diff 4 and leaves the fifth "<" for the next
    // token.
    for (lexem->diff = 0; beg < end && *beg == '<' && lexem->diff < 4; ++beg)
      ++lexem->diff;
    rc = MY_COLL_LEXEM_SHIFT;
  } else if (*beg == '/') {
    ++beg;
    rc = MY_COLL_LEXEM_EXTEND;
  } else if (*beg == '|') {
    ++beg;
    rc = MY_COLL_LEXEM_CONTEXT;
  } else if (*beg == '[') {
    const char *after = scan_option(beg, end);
    if (after != nullptr) {
      beg = after;
      rc = MY_COLL_LEXEM_OPTION;
    }
  } else if (*beg == '\\' && beg + 2 < end && beg[1] == 'u' &&
             hex_value(beg[2]) >= 0) {
    beg = scan_escape(beg + 2, end, &lexem->code);
    rc = MY_COLL_LEXEM_CHAR;
  } else if (*beg >= '!' && *beg <= '~') {
    lexem->code = static_cast<uchar>(*beg++);
    rc = MY_COLL_LEXEM_CHAR;
  } else if (static_cast<uchar>(*beg) >= 0x80) {
    int len = decode_utf8mb3(beg, end, &lexem->code);
    if (len > 0) {
      beg += len;
      rc = MY_COLL_LEXEM_CHAR;
    }
  }
  // prev keeps the position before the skipped blanks, so prev..beg spans the token together with
  // its leading blanks, which option_is reads.
  lexem->prev = lexem->beg;
  lexem->beg = beg;
  lexem->term = rc;
  return rc;
}

int my_coll_rules_add(MY_COLL_RULES *rules, const MY_COLL_RULE *rule) {
  if (rules->nrules >= rules->mrules) {
    // Grows by 129 slots at a time, from 0 to 129 and then to 258. On failure rule, nrules and
    // mrules are left as they were and -1 is returned.
    size_t new_size = rules->mrules + 128 + 1;
    void *grown = rules->loader->mem_realloc(rules->rule,
                                             new_size * sizeof(MY_COLL_RULE));
    if (grown == nullptr) return -1;
    rules->rule = static_cast<MY_COLL_RULE *>(grown);
    rules->mrules = new_size;
  }
  rules->rule[rules->nrules++] = *rule;
  return 0;
}

void my_coll_rules_free(MY_COLL_RULES *rules) {
  if (rules->rule != nullptr) rules->loader->mem_free(rules->rule);
  rules->rule = nullptr;
  // The null pointer and zero counts make a second call free nothing and let the set be filled
  // again.
  rules->nrules = rules->mrules = 0;
}

namespace {

// The parser's steps; each returns false after storing its error text.
class Rule_parser {
 public:
  Rule_parser(MY_COLL_RULE_PARSER *p, MY_COLL_RULES *rules, const char *str,
              const char *str_end)
      : p_(p) {
    // Zeroing the parser clears errstr and the working rule before any step runs.
    memset(p_, 0, sizeof(*p_));
    p_->rules = rules;
    p_->tok[0].beg = str;
    p_->tok[0].end = str_end;
    my_coll_lexem_next(&p_->tok[0]);
    // tok[1] starts as a copy so that its lexing continues where the first token ended, giving one
    // token of lookahead.
    p_->tok[1] = p_->tok[0];
    my_coll_lexem_next(&p_->tok[1]);
  }

  bool parse() {
    // Settings options may come only first; each later rule must begin with "&", and anything left
    // over fails with "EOF expected".
    if (!scan_settings()) return false;
    while (curr().term == MY_COLL_LEXEM_RESET) {
      if (!scan_rule()) return false;
    }
    return expect(MY_COLL_LEXEM_EOF, "EOF");
  }

 private:
  const MY_COLL_LEXEM &curr() const { return p_->tok[0]; }
  const MY_COLL_LEXEM &lookahead() const { return p_->tok[1]; }
  // At the end of the text each further token is EOF again, so advancing past the end is harmless.
  void next() {
    p_->tok[0] = p_->tok[1];
    my_coll_lexem_next(&p_->tok[1]);
  }

  bool fail(const char *text) {
    snprintf(p_->errstr, sizeof(p_->errstr), "%s", text);
    return false;
  }
  bool fail(const char *format, const char *name) {
    snprintf(p_->errstr, sizeof(p_->errstr), format, name);
    return false;
  }
  bool expect(my_coll_lexem_num_en term, const char *name) {
    if (curr().term == term) return true;
    // A lexer error is reported as a syntax error instead of naming the expected token.
    if (curr().term == MY_COLL_LEXEM_ERROR) return fail("Syntax error");
    return fail("%s expected", name);
  }

  // The option token's text, blanks before the "[" included, begins with
  // word (ignoring case).
  bool option_is(const char *word) const {
    // length counts the blanks before "[" too; requiring it to cover the word keeps strncasecmp
    // within the token text.
    size_t length = curr().beg - curr().prev;
    size_t word_length = strlen(word);
    return curr().term == MY_COLL_LEXEM_OPTION && length >= word_length &&
           strncasecmp(curr().prev, word, word_length) == 0;
  }

  bool scan_settings() {
    // The 9.0.0 scanner reads its own page layout; a 9.0.0 record switched
    // onto an older table would read outside it.
    const bool may_switch_version = p_->rules->uca->version != UCA_V900;
    // Options may repeat, and a later one of the same kind replaces an earlier one. An unknown
    // option fails the parse, and so does a version option when the table is 9.0.0.
    while (curr().term == MY_COLL_LEXEM_OPTION) {
      if (may_switch_version && option_is("[version 4.0.0]")) {
        p_->rules->uca = &my_uca_v400;
      } else if (may_switch_version && option_is("[version 5.2.0]")) {
        p_->rules->uca = &my_uca_v520;
      } else if (option_is("[shift-after-method expand]")) {
        p_->rules->shift_after_method = my_shift_method_expand;
      } else if (option_is("[shift-after-method simple]")) {
        p_->rules->shift_after_method = my_shift_method_simple;
      } else {
        return fail("Syntax error");
      }
      next();
    }
    return true;
  }

  // Consecutive characters into the first free places of list.
  bool scan_character_list(my_wc_t *list, size_t limit, const char *name) {
    if (!expect(MY_COLL_LEXEM_CHAR, "Character")) return false;
    // used skips entries already set, so a list is appended: after "&a < b / c", base holds a,
    // then c.
    size_t used = 0;
    while (used < limit && list[used] != 0) ++used;
    for (; curr().term == MY_COLL_LEXEM_CHAR; next()) {
      // More characters than limit fail with the name given, e.g. "Expansion is too long".
      if (used >= limit) return fail("%s is too long", name);
      list[used++] = curr().code;
    }
    return true;
  }

  bool scan_before_option() {
    static const struct {
      const char *word;
      int level;
    } befores[] = {{"[before primary]", 1},    {"[before 1]", 1},
                   {"[before secondary]", 2},  {"[before 2]", 2},
                   {"[before tertiary]", 3},   {"[before 3]", 3},
                   {"[before quaternary]", 4}, {"[before 4]", 4}};
    // No match returns false with no error set and no token consumed, so the caller can still try
    // the option as a logical position.
    for (const auto &before : befores) {
      if (option_is(before.word)) {
        p_->rule.before_level = before.level;
        next();
        return true;
      }
    }
    return false;
  }

  bool scan_logical_position() {
    const MY_UCA_INFO *uca = p_->rules->uca;
    // The table is built on each call because the positions come from whichever UCA version the
    // settings selected.
    const struct {
      const char *word;
      my_wc_t wc;
    } positions[] = {
        {"[first non-ignorable]", uca->first_non_ignorable},
        {"[last non-ignorable]", uca->last_non_ignorable},
        {"[first primary ignorable]", uca->first_primary_ignorable},
        {"[last primary ignorable]", uca->last_primary_ignorable},
        {"[first secondary ignorable]", uca->first_secondary_ignorable},
        {"[last secondary ignorable]", uca->last_secondary_ignorable},
        {"[first tertiary ignorable]", uca->first_tertiary_ignorable},
        {"[last tertiary ignorable]", uca->last_tertiary_ignorable},
        {"[first trailing]", uca->first_trailing},
        {"[last trailing]", uca->last_trailing},
        {"[first variable]", uca->first_variable},
        {"[last variable]", uca->last_variable}};
    for (const auto &position : positions) {
      if (option_is(position.word)) {
        // The logical position becomes the single base character.
        p_->rule.base[0] = position.wc;
        next();
        return true;
      }
    }
    return fail("Syntax error");
  }

  bool scan_reset_sequence() {
    if (curr().term == MY_COLL_LEXEM_OPTION) {
      // The result is ignored: a "before" option may be followed by a logical position, as in
      // "&[before 2][first trailing]", or by characters.
      scan_before_option();
      if (curr().term == MY_COLL_LEXEM_OPTION) {
        if (!scan_logical_position()) return false;
      } else if (!scan_character_list(p_->rule.base, MY_UCA_MAX_CONTRACTION,
                                      "Expansion")) {
        return false;
      }
    } else if (!scan_character_list(p_->rule.base, MY_UCA_MAX_CONTRACTION,
                                    "Expansion")) {
      return false;
    }
    const MY_COLL_RULES *rules = p_->rules;
    // For pre-9.0.0 tables, expand shifting or "before 1" appends last_non_ignorable to the base,
    // so "&[before 1]a" gives a base of a, last_non_ignorable. A base that is already full is
    // refused.
    if (rules->uca->version != UCA_V900 &&
        (rules->shift_after_method == my_shift_method_expand ||
         p_->rule.before_level == 1)) {
      my_wc_t *base = p_->rule.base;
      const size_t used = list_length(base);
      if (used >= MY_UCA_MAX_CONTRACTION)
        return fail("%s is too long", "Expansion");
      base[used] = rules->uca->last_non_ignorable;
    }
    return true;
  }

  void apply_shift(int diff) {
    int *counters = p_->rule.diff;
    // The counters hold the running shift per level. "&a < b << c < d" gives b {1,0,0,0}, c
    // {1,1,0,0} and d {2,0,0,0}: a shift zeroes the deeper counters, and "=" (diff 0) changes
    // nothing.
    switch (diff) {
      case 1:
        ++counters[0];
        counters[1] = counters[2] = counters[3] = 0;
        break;
      case 2:
        ++counters[1];
        counters[2] = counters[3] = 0;
        break;
      case 3:
        ++counters[2];
        counters[3] = 0;
        break;
      case 4:
        ++counters[3];
        break;
      default:
        break;
    }
  }

  bool scan_shift_sequence() {
    MY_COLL_RULE &rule = p_->rule;
    // curr is cleared for each shift, while base still holds the reset sequence.
    memset(rule.curr, 0, sizeof(rule.curr));
    if (!scan_character_list(rule.curr, MY_UCA_MAX_CONTRACTION, "Contraction"))
      return false;
    // Expansions and context belong to this one shift; the counters go on.
    const MY_COLL_RULE saved = rule;
    if (curr().term == MY_COLL_LEXEM_EXTEND) {
      next();
      if (!scan_character_list(rule.base, MY_UCA_MAX_CONTRACTION, "Expansion"))
        return false;
    } else if (curr().term == MY_COLL_LEXEM_CONTEXT) {
      next();
      rule.with_context = true;
      // The context follows the shifted characters in curr. Its limit counts from curr[1], so both
      // fit together within MY_UCA_MAX_CONTRACTION, and with_context marks the split.
      if (!scan_character_list(rule.curr + 1, MY_UCA_MAX_CONTRACTION - 1,
                               "context"))
        return false;
      if (curr().term == MY_COLL_LEXEM_EXTEND) {
        next();
        if (!scan_character_list(rule.base, MY_UCA_MAX_CONTRACTION,
                                 "Expansion"))
          return false;
      }
    }
    // The rule is stored by value, so restoring saved afterwards drops this shift's expansion and
    // context before the next shift. An allocation failure is reported with the syntax-error text.
    if (my_coll_rules_add(p_->rules, &rule) != 0) return fail("Syntax error");
    rule = saved;
    return true;
  }

  bool scan_rule() {
    // Consumes the "&" token. Zeroing the rule resets base, counters, before level and context for
    // each reset.
    next();
    memset(&p_->rule, 0, sizeof(p_->rule));
    if (!scan_reset_sequence()) return false;
    // A reset must be followed by at least one shift.
    if (!expect(MY_COLL_LEXEM_SHIFT, "Shift")) return false;
    while (curr().term == MY_COLL_LEXEM_SHIFT) {
      apply_shift(curr().diff);
      next();
      if (!scan_shift_sequence()) return false;
    }
    return true;
  }

  MY_COLL_RULE_PARSER *p_;
};

}  // namespace

bool my_coll_rule_parse(MY_COLL_RULE_PARSER *parser, MY_COLL_RULES *rules,
                        const char *str, const char *str_end) {
  // Inverts parse(): true means failure, with the message left in parser->errstr.
  return !Rule_parser(parser, rules, str, str_end).parse();
}
