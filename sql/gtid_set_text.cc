// The text form of a Gtid_set: uuids each followed by ':'-separated gnos or
// "a-b" ranges, uuids separated by commas, blanks allowed between the parts.

#include <cstring>

#include "sql/checkable_rwlock.h"
#include "sql/gtid_reporter.h"
#include "sql/gtid_set.h"
#include "sql/sid_map.h"

// Uuids print with gnos after ':' and ranges as "a-b", uuids joined by a comma and newline; an
// empty set prints as nothing. append copies each string for exactly its paired length, so the
// trailing numbers must stay equal to the lengths of the strings.
const Gtid_set::String_format Gtid_set::default_string_format = {
    "", "", ":", "-", ":", ",\n", "", 0, 0, 1, 1, 1, 2, 0};

// Each uuid with its gnos is wrapped in single quotes, and an empty set prints as two quotes.
const Gtid_set::String_format Gtid_set::sql_string_format = {
    "'", "'", ":", "-", ":", "',\n'", "''", 1, 1, 1, 1, 1, 4, 2};

// Every line starts with "# " so the text reads as a comment, and an empty set says so explicitly.
const Gtid_set::String_format Gtid_set::commented_string_format = {
    "# ", "", ":", "-", ":", ",\n# ", "# [empty]", 2, 0, 1, 1, 1, 4, 9};

namespace {

const char ANONYMOUS_WORD[] = "ANONYMOUS";
// The terminator is left out, so strncmp matches the word as a prefix: "ANONYMOUSX" passes here
// and is rejected later because 'X' is neither ',' nor the end.
const size_t ANONYMOUS_LENGTH = sizeof(ANONYMOUS_WORD) - 1;

size_t count_char(const char *text, char c) {
  size_t count = 0;
  for (; *text != '\0'; text++)
    if (*text == c) count++;
  return count;
}

bool starts_with_uuid(const char *text) {
  // strnlen stops at TEXT_LENGTH, so a shorter string is rejected before is_valid reads past its
  // terminator.
  return strnlen(text, rpl_sid::TEXT_LENGTH) == rpl_sid::TEXT_LENGTH &&
         rpl_sid::is_valid(text, rpl_sid::TEXT_LENGTH);
}

// Reads the ranges after a uuid: each ':' gno, optionally '-' gno. Calls
// add(start, end) for every non-empty range [start, end). False on
// malformed text; *text is left after the last range read.
template <typename Add>
bool read_ranges(const char **text, Add add) {
  const char *p = *text;
  while (*p == ':') {
    p++;
    rpl_gno start = parse_gno(&p);
    if (start <= 0) return false;
    skip_gtid_blanks(&p);
    // A lone "5" gives [5, 6); "3-7" gives [3, 8).
    rpl_gno end = start + 1;
    if (*p == '-') {
      p++;
      rpl_gno last = parse_gno(&p);
      // A last gno of 0 is accepted: "1-0" gives end 1, which is not above start, so nothing is
      // added.
      if (last < 0) return false;
      end = last + 1;
      skip_gtid_blanks(&p);
    }
    // A range written backwards ("5-3") holds no gno.
    if (end > start) add(start, end);
  }
  *text = p;
  // Succeeds even when no ':' follows, so the caller must check what comes next.
  return true;
}

}  // namespace

// Ranges added before a malformed part stay in the set, since each is added as soon as it is read.
enum_return_status Gtid_set::add_gtid_text(const char *text, bool *anonymous,
                                           bool *starts_with_plus) {
  const char *p = text;
  if (anonymous != nullptr) *anonymous = false;
  if (starts_with_plus != nullptr) {
    skip_gtid_blanks(&p);
    *starts_with_plus = *p == '+';
    if (*p == '+') p++;
  }
  skip_gtid_blanks(&p);
  // Blank text succeeds without allocating any chunk.
  if (*p == '\0') return RETURN_STATUS_OK;

  if (chunks == nullptr) {
    // Each ':' starts at most one interval, so "uuid1:1-3:5,uuid2:7" reserves a first chunk of 3
    // intervals.
    size_t colons = count_char(p, ':');
    if (colons > 0) {
      Free_intervals_lock lock(this);
      lock.lock_if_not_locked();
      create_new_chunk((int)colons);
    }
  }

  while (true) {
    // A single leading or separating comma is consumed here; a doubled ",," fails the uuid check
    // on the second comma.
    if (*p == ',') {
      p++;
      skip_gtid_blanks(&p);
    }
    if (*p == '\0') return RETURN_STATUS_OK;

    // The word is recognized only when the caller asks for it; otherwise it fails as a uuid.
    if (anonymous != nullptr &&
        strncmp(p, ANONYMOUS_WORD, ANONYMOUS_LENGTH) == 0) {
      *anonymous = true;
      p += ANONYMOUS_LENGTH;
    } else {
      if (!starts_with_uuid(p)) break;
      rpl_sid sid;
      sid.parse(p, rpl_sid::TEXT_LENGTH);
      p += rpl_sid::TEXT_LENGTH;
      rpl_sidno sidno = sid_map->add_sid(sid);
      // This failure returns without the malformed-text message.
      if (sidno <= 0) return RETURN_STATUS_REPORTED_ERROR;
      if (ensure_sidno(sidno) != RETURN_STATUS_OK)
        return RETURN_STATUS_REPORTED_ERROR;
      skip_gtid_blanks(&p);
      Free_intervals_lock lock(this);
      Interval_iterator ivit(this, sidno);
      // Zero is below every valid start, so the first range never resets the iterator.
      rpl_gno previous_start = 0;
      bool well_formed = read_ranges(&p, [&](rpl_gno start, rpl_gno end) {
        // The iterator only serves ranges in ascending order: a range that
        // starts lower may touch an interval behind it, so walk from the
        // head again.
        if (start < previous_start) ivit = Interval_iterator(this, sidno);
        previous_start = start;
        add_gno_interval(&ivit, start, end, &lock);
      });
      if (!well_formed) break;
    }
    // read_ranges skips blanks after each gno, so "uuid:1 , uuid2:2" is accepted.
    if (*p != ',' && *p != '\0') break;
  }
  // At most 200 characters of the input are quoted.
  gtid_report_error("Malformed Gtid_set specification '%.200s'.", text);
  return RETURN_STATUS_REPORTED_ERROR;
}

// Checks the same grammar as add_gtid_text without touching any map, but accepts neither a leading
// '+' nor the anonymous word; blank text is valid.
bool Gtid_set::is_valid(const char *text) {
  const char *p = text;
  skip_gtid_blanks(&p);
  while (true) {
    if (*p == ',') {
      p++;
      skip_gtid_blanks(&p);
    }
    if (*p == '\0') return true;
    if (!starts_with_uuid(p)) return false;
    p += rpl_sid::TEXT_LENGTH;
    skip_gtid_blanks(&p);
    if (!read_ranges(&p, [](rpl_gno, rpl_gno) {})) return false;
    if (*p != ',' && *p != '\0') return false;
  }
}

namespace {

size_t count_digits(rpl_gno gno) {
  size_t digits = 1;
  // Zero counts as one digit; 12345 gives 5.
  while (gno >= 10) {
    gno /= 10;
    digits++;
  }
  return digits;
}

// No terminator is written; write_string adds the final one.
char *append(char *p, const char *text, int length) {
  memcpy(p, text, (size_t)length);
  return p + length;
}

}  // namespace

// The result excludes the terminator. One uuid with [1,4) and [7,8) gives 1 uuid, 2 intervals, 1
// range and 3 digits, so the default format yields TEXT_LENGTH + 1 + 1 + 1 + 3, the length of
// "uuid:1-3:7".
size_t Gtid_set::compute_string_length(const String_format *format) const {
  size_t uuids = 0, intervals = 0, ranges = 0, digits = 0;
  for (rpl_sidno sidno = 1; sidno <= get_max_sidno(); sidno++) {
    if (is_interval_list_empty(sidno)) continue;
    uuids++;
    for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
         ivit.next()) {
      const Interval *iv = ivit.get();
      intervals++;
      digits += count_digits(iv->start);
      // [7, 8) holds one gno and prints as "7", with no range separator or second number.
      if (iv->end - 1 > iv->start) {
        ranges++;
        digits += count_digits(iv->end - 1);
      }
    }
  }
  if (uuids == 0) {
    return format->empty_set_string != nullptr
               ? (size_t)format->empty_set_string_length
               : (size_t)(format->begin_length + format->end_length);
  }
  // Intervals beyond each uuid's first need a gno separator, and uuids beyond the first need a
  // uuid separator.
  return format->begin_length + format->end_length +
         uuids * (format->sid_gno_separator_length + rpl_sid::TEXT_LENGTH) +
         ranges * format->gno_start_end_separator_length +
         (uuids - 1) * format->gno_sid_separator_length +
         (intervals - uuids) * format->gno_gno_separator_length + digits;
}

size_t Gtid_set::get_string_length(const String_format *format) const {
  if (format == nullptr) format = &default_string_format;
  // Formats are compared by address, not content, so an equal copy of a format forces a recount.
  if (!has_cached_string_length || cached_string_format != format) {
    cached_string_length = compute_string_length(format);
    cached_string_format = format;
    has_cached_string_length = true;
  }
  return cached_string_length;
}

// The buffer must hold get_string_length(format) + 1 bytes; format must not be null. Uuids come
// out in the map's sorted order, and the return value excludes the terminator.
size_t Gtid_set::write_string(char *buffer, const String_format *format) const {
  if (format->empty_set_string != nullptr && is_empty()) {
    memcpy(buffer, format->empty_set_string,
           (size_t)format->empty_set_string_length);
    buffer[format->empty_set_string_length] = '\0';
    return (size_t)format->empty_set_string_length;
  }
  char *p = append(buffer, format->begin, format->begin_length);
  bool first_uuid = true;
  // Without a map only begin and end are written.
  rpl_sidno map_max = sid_map != nullptr ? sid_map->get_max_sidno() : 0;
  for (rpl_sidno i = 0; i < map_max; i++) {
    rpl_sidno sidno = sid_map->get_sorted_sidno(i);
    if (is_interval_list_empty(sidno)) continue;
    if (!first_uuid)
      p = append(p, format->gno_sid_separator, format->gno_sid_separator_length);
    first_uuid = false;
    p += sid_map->sidno_to_sid(sidno).to_string(p);
    bool first_interval = true;
    for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
         ivit.next()) {
      const Interval *iv = ivit.get();
      if (first_interval)
        p = append(p, format->sid_gno_separator,
                   format->sid_gno_separator_length);
      else
        p = append(p, format->gno_gno_separator,
                   format->gno_gno_separator_length);
      first_interval = false;
      p += format_gno(p, iv->start);
      if (iv->end - 1 > iv->start) {
        p = append(p, format->gno_start_end_separator,
                   format->gno_start_end_separator_length);
        p += format_gno(p, iv->end - 1);
      }
    }
  }
  p = append(p, format->end, format->end_length);
  *p = '\0';
  return (size_t)(p - buffer);
}

size_t Gtid_set::to_string(char *buffer, bool need_lock,
                           const String_format *format) const {
  if (format == nullptr) format = &default_string_format;
  bool take_lock = need_lock && sid_lock != nullptr;
  // The lock is taken only when asked for and when the set has one.
  if (take_lock) sid_lock->wrlock();
  size_t length = write_string(buffer, format);
  if (take_lock) sid_lock->unlock();
  return length;
}

long Gtid_set::to_string(char **buffer, bool need_lock,
                         const String_format *format) const {
  if (format == nullptr) format = &default_string_format;
  bool take_lock = need_lock && sid_lock != nullptr;
  if (take_lock) sid_lock->wrlock();
  // Measuring under the same lock as writing keeps the allocation in step with what is written.
  size_t length = get_string_length(format);
  *buffer = static_cast<char *>(
      my_malloc(key_memory_Gtid_set_to_string, length + 1, MF_REPORT));
  long result = -1;
  // Returns -1 with *buffer null when allocation fails; otherwise the caller owns the my_malloc
  // buffer.
  if (*buffer != nullptr) result = (long)write_string(*buffer, format);
  if (take_lock) sid_lock->unlock();
  return result;
}
