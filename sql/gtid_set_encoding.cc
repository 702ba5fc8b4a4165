// The binary encoding of a Gtid_set, as carried by Previous_gtids events:
// an 8-byte uuid count, then per uuid its 16 bytes, an 8-byte interval count
// and that many (start, end) pairs of 8 bytes each, end exclusive; all
// integers little-endian.

#include "my_byteorder.h"
#include "sql/gtid_reporter.h"
#include "sql/gtid_set.h"
#include "sql/sid_map.h"

namespace {
constexpr size_t COUNT_LENGTH = 8;
constexpr size_t UUID_HEADER_LENGTH = rpl_sid::BYTE_LENGTH + COUNT_LENGTH;
constexpr size_t INTERVAL_LENGTH = 16;
}  // namespace

enum_return_status Gtid_set::add_gtid_encoding(const uchar *encoded,
                                               size_t length,
                                               size_t *actual_length) {
  size_t pos = 0;
  bool malformed = true;
  do {
    if (length < COUNT_LENGTH) break;
    ulonglong n_sids = uint8korr(encoded);
    pos = COUNT_LENGTH;
    bool sids_ok = true;
    for (ulonglong i = 0; i < n_sids && sids_ok; i++) {
      sids_ok = false;
      if (length - pos < UUID_HEADER_LENGTH) break;
      rpl_sid sid;
      sid.copy_from(encoded + pos);
      ulonglong n_intervals = uint8korr(encoded + pos + rpl_sid::BYTE_LENGTH);
      pos += UUID_HEADER_LENGTH;
      rpl_sidno sidno = sid_map->add_sid(sid);
      if (sidno <= 0) return RETURN_STATUS_REPORTED_ERROR;
      if (ensure_sidno(sidno) != RETURN_STATUS_OK)
        return RETURN_STATUS_REPORTED_ERROR;
      // Checked before the loop so that a lying count cannot make it run
      // past the end of the buffer.
      if (n_intervals > (length - pos) / INTERVAL_LENGTH) break;

      Free_intervals_lock lock(this);
      Interval_iterator ivit(this, sidno);
      rpl_gno previous_end = 0;
      bool intervals_ok = true;
      for (ulonglong j = 0; j < n_intervals; j++) {
        rpl_gno start = sint8korr(encoded + pos);
        rpl_gno end = sint8korr(encoded + pos + 8);
        pos += INTERVAL_LENGTH;
        // The writer never emits touching or overlapping intervals, nor a
        // gno below 1: such bytes are damage, not a set.
        if (start <= previous_end || start >= end) {
          intervals_ok = false;
          break;
        }
        add_gno_interval(&ivit, start, end, &lock);
        previous_end = end;
      }
      sids_ok = intervals_ok;
    }
    if (!sids_ok) break;
    if (actual_length != nullptr)
      *actual_length = pos;
    else if (pos != length)
      break;
    malformed = false;
  } while (false);

  if (malformed) {
    gtid_report_error("Malformed GTID_set encoding.");
    return RETURN_STATUS_REPORTED_ERROR;
  }
  return RETURN_STATUS_OK;
}

size_t Gtid_set::get_encoded_length() const {
  size_t length = COUNT_LENGTH;
  for (rpl_sidno sidno = 1; sidno <= get_max_sidno(); sidno++) {
    if (is_interval_list_empty(sidno)) continue;
    length += UUID_HEADER_LENGTH;
    for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
         ivit.next())
      length += INTERVAL_LENGTH;
  }
  return length;
}

void Gtid_set::encode(uchar *buffer) const {
  uchar *p = buffer + COUNT_LENGTH;
  ulonglong n_sids = 0;
  rpl_sidno map_max = sid_map->get_max_sidno();
  for (rpl_sidno i = 0; i < map_max; i++) {
    rpl_sidno sidno = sid_map->get_sorted_sidno(i);
    if (is_interval_list_empty(sidno)) continue;
    n_sids++;
    sid_map->sidno_to_sid(sidno).copy_to(p);
    uchar *count_position = p + rpl_sid::BYTE_LENGTH;
    p += UUID_HEADER_LENGTH;
    ulonglong n_intervals = 0;
    for (Const_interval_iterator ivit(this, sidno); ivit.get() != nullptr;
         ivit.next()) {
      int8store(p, (ulonglong)ivit.get()->start);
      int8store(p + 8, (ulonglong)ivit.get()->end);
      p += INTERVAL_LENGTH;
      n_intervals++;
    }
    int8store(count_position, n_intervals);
  }
  int8store(buffer, n_sids);
}
