// Bad input never crashes: every operation of every multi-byte and Unicode
// record runs over random and deliberately broken byte strings, each in a
// buffer of exactly its size so that the address sanitizer sees any read
// past the end.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "m_ctype_unicode.h"

extern CHARSET_INFO *const compiled_mb_collations[];

namespace {

// A heap copy of exactly the string's size.
struct Exact {
  explicit Exact(const std::string &s) : size(s.size()), buf(new char[s.size() + 1]) {
    memcpy(buf.get(), s.data(), s.size());
    buf[s.size()] = 0;
  }
  char *begin() const { return buf.get(); }
  char *end() const { return buf.get() + size; }
  const uchar *ubegin() const { return reinterpret_cast<const uchar *>(begin()); }
  const uchar *uend() const { return reinterpret_cast<const uchar *>(end()); }
  size_t size;
  std::unique_ptr<char[]> buf;
};

void exercise_encoding(const CHARSET_INFO *cs, const std::string &text) {
  Exact in(text);
  int error;
  const MY_CHARSET_HANDLER *h = cs->cset;
  for (const uchar *p = in.ubegin(); p < in.uend();) {
    my_wc_t wc;
    int res = h->mb_wc(cs, &wc, p, in.uend());
    int ctype;
    h->ctype(cs, &ctype, p, in.uend());
    if (h->ismbchar) h->ismbchar(cs, reinterpret_cast<const char *>(p), in.end());
    h->mbcharlen(cs, *p);
    if (res > 0) {
      uchar out[8];
      for (size_t room = 0; room <= 5; room++) h->wc_mb(cs, wc, out, out + room);
    }
    p += res > 0 ? res : 1;
  }
  h->numchars(cs, in.begin(), in.end());
  for (size_t n = 0; n < 6; n++) h->charpos(cs, in.begin(), in.end(), n);
  h->well_formed_len(cs, in.begin(), in.end(), 99, &error);
  h->lengthsp(cs, in.begin(), in.size);
  h->numcells(cs, in.begin(), in.end());
  h->scan(cs, in.begin(), in.end(), MY_SEQ_SPACES);

  // Case conversion: into a buffer sized as callers size it, and in place.
  size_t mult = cs->caseup_multiply > cs->casedn_multiply ? cs->caseup_multiply
                                                          : cs->casedn_multiply;
  Exact src(text);
  std::unique_ptr<char[]> dst(new char[text.size() * mult + 1]);
  h->caseup(cs, src.begin(), src.size, dst.get(), text.size() * mult);
  h->casedn(cs, src.begin(), src.size, dst.get(), text.size() * mult);
  if (cs->mbminlen == 1) {
    Exact str(text.substr(0, text.find('\0')));
    h->caseup_str(cs, str.begin());
    h->casedn_str(cs, str.begin());
  }

  const char *end = in.end();
  h->strntol(cs, in.begin(), in.size, 10, &end, &error);
  h->strntoull(cs, in.begin(), in.size, 16, &end, &error);
  h->strntod(cs, in.begin(), in.size, &end, &error);
  end = in.end();
  h->strtoll10(cs, in.begin(), &end, &error);
  h->strntoull10rnd(cs, in.begin(), in.size, 0, &end, &error);
}

void exercise_collation(const CHARSET_INFO *cs, const std::string &a,
                        const std::string &b) {
  Exact x(a), y(b);
  const MY_COLLATION_HANDLER *c = cs->coll;
  c->strnncoll(cs, x.ubegin(), x.size, y.ubegin(), y.size, false);
  c->strnncoll(cs, x.ubegin(), x.size, y.ubegin(), y.size, true);
  c->strnncollsp(cs, x.ubegin(), x.size, y.ubegin(), y.size);
  size_t keylen = c->strnxfrmlen(cs, x.size * cs->mbmaxlen);
  for (size_t room : {keylen, size_t{0}, size_t{1}, size_t{3}, size_t{7}}) {
    std::unique_ptr<uchar[]> key(new uchar[room + 1]);
    c->strnxfrm(cs, key.get(), room, static_cast<uint>(x.size), x.ubegin(),
                x.size, 0);
    c->strnxfrm(cs, key.get(), room, 2, x.ubegin(), x.size,
                MY_STRXFRM_PAD_TO_MAXLEN);
  }
  uint64 n1 = 1, n2 = 4;
  c->hash_sort(cs, x.ubegin(), x.size, &n1, &n2);
  c->wildcmp(cs, x.begin(), x.end(), y.begin(), y.end(), '\\', '_', '%');
  for (size_t res_length : {size_t{0}, size_t{1}, size_t{5}, size_t{16}}) {
    std::unique_ptr<char[]> min(new char[res_length + 1]);
    std::unique_ptr<char[]> max(new char[res_length + 1]);
    size_t min_len, max_len;
    c->like_range(cs, y.begin(), y.size, '\\', '_', '%', res_length,
                  min.get(), max.get(), &min_len, &max_len);
    EXPECT_LE(min_len, res_length);
    EXPECT_LE(max_len, res_length);
  }
  my_match_t match[2];
  c->strstr(cs, x.begin(), x.size, y.begin(), y.size, match, 2);
  std::string za = a.substr(0, a.find('\0')), zb = b.substr(0, b.find('\0'));
  c->strcasecmp(cs, za.c_str(), zb.c_str());
}

std::vector<std::string> broken_inputs() {
  return {
      "",
      "\xC3",                         // cut two-byte UTF-8
      "\xE2\x82",                     // cut three-byte
      "\xF0\x9F\x98",                 // cut four-byte
      "\xC0\x80",                     // overlong NUL
      "\xED\xA0\x80",                 // UTF-8 surrogate
      "\xF4\x90\x80\x80",             // above U+10FFFF
      "\xF8\x88\x80\x80\x80",         // five-byte form
      std::string("\xD8\x3D", 2),     // lone high surrogate (UTF-16)
      std::string("\xDC\x00\x00", 3), // lone low surrogate, odd length
      std::string("\x00\x11\x00\x00", 4),  // UTF-32 above U+10FFFF
      std::string("\xFF\xFF\xFF\xFF", 4),
      "\x8F\xA2",                     // cut EUC-JP three-byte
      "\x8E",                         // cut katakana prefix
      "@",                            // cut filename escape
      "@00",
      "a%\\",                         // pattern ending in the escape
      "%_%_",
      std::string("  \0 ", 4),
  };
}

TEST(CharsetRobustness, EveryOperationSurvivesBadInput) {
  std::mt19937 rng(20261214);
  std::vector<std::string> inputs = broken_inputs();
  for (int i = 0; i < 300; i++) {
    std::string s(rng() % 13, '\0');
    for (char &c : s) c = static_cast<char>(rng());
    inputs.push_back(s);
  }
  for (CHARSET_INFO *const *cs = compiled_mb_collations; *cs; cs++) {
    for (size_t i = 0; i < inputs.size(); i++) {
      exercise_encoding(*cs, inputs[i]);
      exercise_collation(*cs, inputs[i], inputs[(i * 7 + 3) % inputs.size()]);
    }
    // Code points far outside Unicode.
    uchar out[8];
    for (my_wc_t wc : {0x110000UL, 0x1FFFFFUL, 0x200000UL, 0xFFFFFFFFUL})
      (*cs)->cset->wc_mb(*cs, wc, out, out + sizeof(out));
  }
}

}  // namespace
