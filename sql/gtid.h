#ifndef SQL_GTID_H
#define SQL_GTID_H

// One global transaction identifier (sidno, gno) with its text form
// "uuid:gno", and the value of a transaction's identifier setting.

#include <cstddef>

#include "sql/gtid_types.h"

class Sid_map;

// Reads a gno at *text with the C library's base detection ("0x" hex, a
// leading 0 octal), skipping leading white space, and advances *text past
// it. -1 for a negative number, for 2^63 - 1 and above, and when no digit
// is there at all.
rpl_gno parse_gno(const char **text);
// Writes gno in decimal with a terminating zero; returns the digits written.
int format_gno(char *buffer, rpl_gno gno);

// True for the characters that may stand around the parts of identifier
// texts: the space class of the utf8mb3 general collation, which in the
// ASCII range is the blank and tab to carriage return.
inline bool is_gtid_blank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
// Advances *text past such characters.
inline void skip_gtid_blanks(const char **text) {
  while (is_gtid_blank(**text)) (*text)++;
}

struct Gtid {
  // 36 uuid characters, ':' and up to 19 digits.
  static constexpr size_t MAX_TEXT_LENGTH = rpl_sid::TEXT_LENGTH + 1 + 19;

  rpl_sidno sidno;
  rpl_gno gno;

  void clear() {
    sidno = 0;
    gno = 0;
  }
  void set(rpl_sidno sidno_arg, rpl_gno gno_arg) {
    sidno = sidno_arg;
    gno = gno_arg;
  }
  bool equals(const Gtid &other) const {
    return sidno == other.sidno && gno == other.gno;
  }

  // Reads "uuid:gno" (blanks allowed around the parts) and numbers the uuid
  // in `sid_map`. RETURN_STATUS_REPORTED_ERROR when the text is malformed
  // (reported) or the uuid could not be added.
  enum_return_status parse(Sid_map *sid_map, const char *text);
  static bool is_valid(const char *text);

  // Writes "uuid:gno" and a terminating zero; returns the length.
  int to_string(const rpl_sid &sid, char *buffer) const;
  // Looks the uuid of `sidno` up in `sid_map` (which must be given), under
  // its read lock when `need_lock` is set and the map has a lock.
  int to_string(const Sid_map *sid_map, char *buffer,
                bool need_lock = false) const;
};

enum enum_gtid_type {
  AUTOMATIC_GTID = 0,
  ASSIGNED_GTID = 1,
  ANONYMOUS_GTID = 2,
  UNDEFINED_GTID = 3,
  NOT_YET_DETERMINED_GTID = 4,
  PRE_GENERATE_GTID = 5
};

struct Gtid_specification {
  static constexpr size_t MAX_TEXT_LENGTH = Gtid::MAX_TEXT_LENGTH;

  enum_gtid_type type;
  Gtid gtid;

  void set(rpl_sidno sidno, rpl_gno gno) {
    type = ASSIGNED_GTID;
    gtid.set(sidno, gno);
  }
  void set_anonymous() {
    type = ANONYMOUS_GTID;
    gtid.clear();
  }

  // The name of the type, or the identifier text for an assigned or
  // undefined one; nothing (0) for a value outside the enumeration.
  int to_string(const rpl_sid *sid, char *buffer) const;
  int to_string(const Sid_map *sid_map, char *buffer,
                bool need_lock = false) const;
};

#endif  // SQL_GTID_H
