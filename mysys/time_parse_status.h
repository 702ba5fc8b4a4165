#ifndef MYSYS_TIME_PARSE_STATUS_H
#define MYSYS_TIME_PARSE_STATUS_H

// Shared by the two temporal text parsers: how they note deprecated syntax
// and how they classify characters.

#include <cctype>
#include <cstddef>

#include "my_time.h"

namespace mysys_time_parse {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The platform's classes in the C locale; a cast keeps bytes above 0x7F from
// turning into negative arguments, which isspace does not accept.
inline bool is_space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}
inline bool is_punct(char c) {
  return std::ispunct(static_cast<unsigned char>(c)) != 0;
}

// Notes a deprecated piece of syntax unless one is noted already: the first
// finding is what a caller reports, so later ones never replace it.
inline void record_deprecation(MYSQL_TIME_STATUS *status,
                               MYSQL_TIME_STATUS::DEPRECATION::DEPR_KIND kind,
                               char delim, bool colon, const char *text,
                               std::size_t length, const char *at) {
  MYSQL_TIME_STATUS::DEPRECATION &d = status->m_deprecation;
  if (d.m_kind != MYSQL_TIME_STATUS::DEPRECATION::DP_NONE) return;
  d.m_kind = kind;
  d.m_delim_seen = delim;
  d.m_colon = colon;
  d.m_position = static_cast<int32>(at - text);
  std::size_t n = length < sizeof(d.m_arg) - 1 ? length : sizeof(d.m_arg) - 1;
  for (std::size_t i = 0; i < n; i++) d.m_arg[i] = text[i];
  d.m_arg[n] = 0;
}

}  // namespace mysys_time_parse

#endif  // MYSYS_TIME_PARSE_STATUS_H
