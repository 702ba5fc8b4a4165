/*
 * Parses and formats global transaction identifiers. Text is checked by one grammar walker:
 * blanks, a 36-character uuid, ':' and a positive gno, then blanks up to the end. That walker
 * serves both validation and parsing, and parsing also numbers the uuid in a Sid_map. Formatting
 * turns a sidno back into its uuid through the map, taking the map's read lock only when asked and
 * when the map has one.
 */
#include "sql/gtid.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "sql/checkable_rwlock.h"
#include "sql/gtid_reporter.h"
#include "sql/sid_map.h"

rpl_gno parse_gno(const char **text) {
  char *end = nullptr;
  errno = 0;
  // Base 0 lets the C library detect hex and octal prefixes; errno is cleared first so that ERANGE
  // belongs to this call.
  long long value = strtoll(*text, &end, 0);
  // No digit at all ("uuid:" or "1-") is not a gno: taking it as 0 would
  // let a cut-off range through as if it were written out.
  if (end == *text) return -1;
  // On rejection *text is left where it was.
  if (value < 0 || value >= GNO_END || errno == ERANGE) return -1;
  *text = end;
  return value;
}

int format_gno(char *buffer, rpl_gno gno) {
  // A gno below GNO_END has at most 19 digits, so the terminator falls within the 20 bytes.
  std::to_chars_result result =
      std::to_chars(buffer, buffer + 20, (long long)gno);
  *result.ptr = '\0';
  return (int)(result.ptr - buffer);
}

namespace {

// Walks the grammar of one identifier; on success *sid and *gno hold the
// parts. False for malformed text.
bool read_gtid_text(const char *text, rpl_sid *sid, rpl_gno *gno) {
  const char *p = text;
  skip_gtid_blanks(&p);
  // The uuid needs 36 characters; a shorter text ends inside them.
  if (strnlen(p, rpl_sid::TEXT_LENGTH) < rpl_sid::TEXT_LENGTH) return false;
  if (sid->parse(p, rpl_sid::TEXT_LENGTH) != 0) return false;
  p += rpl_sid::TEXT_LENGTH;
  skip_gtid_blanks(&p);
  if (*p != ':') return false;
  p++;
  skip_gtid_blanks(&p);
  rpl_gno value = parse_gno(&p);
  // Rejects -1, a parse failure, and 0, so only gnos from 1 upward are accepted.
  if (value <= 0) return false;
  skip_gtid_blanks(&p);
  // Trailing text fails the parse: "uuid:5x" is rejected even though 5 was read.
  if (*p != '\0') return false;
  *gno = value;
  return true;
}

}  // namespace

enum_return_status Gtid::parse(Sid_map *sid_map, const char *text) {
  rpl_sid sid;
  rpl_gno parsed_gno = 0;
  if (!read_gtid_text(text, &sid, &parsed_gno)) {
    gtid_report_error("Malformed GTID specification: %.200s", text);
    return RETURN_STATUS_REPORTED_ERROR;
  }
  rpl_sidno parsed_sidno = sid_map->add_sid(sid);
  // sidno and gno are assigned only after both steps succeed, so a failed parse leaves the
  // identifier unchanged.
  if (parsed_sidno <= 0) return RETURN_STATUS_REPORTED_ERROR;
  sidno = parsed_sidno;
  gno = parsed_gno;
  return RETURN_STATUS_OK;
}

bool Gtid::is_valid(const char *text) {
  rpl_sid sid;
  rpl_gno gno = 0;
  return read_gtid_text(text, &sid, &gno);
}

int Gtid::to_string(const rpl_sid &sid, char *buffer) const {
  // The uuid text is followed by ':' and the digits; format_gno writes the terminator.
  char *p = buffer + sid.to_string(buffer);
  *p++ = ':';
  p += format_gno(p, gno);
  return (int)(p - buffer);
}

int Gtid::to_string(const Sid_map *sid_map, char *buffer,
                    bool need_lock) const {
  Checkable_rwlock *lock = sid_map->get_sid_lock();
  bool take_lock = need_lock && lock != nullptr;
  if (take_lock) lock->rdlock();
  // Copied under the lock: the map's node may move once it is released.
  rpl_sid sid = sid_map->sidno_to_sid(sidno);
  if (take_lock) lock->unlock();
  return to_string(sid, buffer);
}

int Gtid_specification::to_string(const rpl_sid *sid, char *buffer) const {
  const char *name = nullptr;
  switch (type) {
    case AUTOMATIC_GTID:
      name = "AUTOMATIC";
      break;
    case ANONYMOUS_GTID:
      name = "ANONYMOUS";
      break;
    case NOT_YET_DETERMINED_GTID:
      name = "NOT_YET_DETERMINED";
      break;
    case PRE_GENERATE_GTID:
      name = "PRE_GENERATE_GTID";
      break;
    case ASSIGNED_GTID:
    case UNDEFINED_GTID:
      return gtid.to_string(*sid, buffer);
  }
  // Reached only for a type outside the enumeration, because every listed case either names a type
  // or returns.
  if (name == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  size_t length = strlen(name);
  // Copies the terminator together with the name.
  memcpy(buffer, name, length + 1);
  return (int)length;
}

int Gtid_specification::to_string(const Sid_map *sid_map, char *buffer,
                                  bool need_lock) const {
  if (type == ASSIGNED_GTID || type == UNDEFINED_GTID) {
    Checkable_rwlock *lock = sid_map->get_sid_lock();
    bool take_lock = need_lock && lock != nullptr;
    if (take_lock) lock->rdlock();
    rpl_sid sid = sid_map->sidno_to_sid(gtid.sidno);
    if (take_lock) lock->unlock();
    return to_string(&sid, buffer);
  }
  // The named types never read the sid, so no map lookup or lock is needed.
  return to_string(static_cast<const rpl_sid *>(nullptr), buffer);
}
