#ifndef SQL_GTID_LOG_EVENT_H
#define SQL_GTID_LOG_EVENT_H

// The event object of GTID and anonymous GTID events (types 33 and 34).

#include "libbinlogevents/gtid_event.h"
#include "sql/gtid.h"
#include "sql/log_event.h"

class Gtid_log_event : public binary_log::Gtid_event, public Log_event {
 public:
  // "SET @@SESSION.GTID_NEXT= '", the start of the event's text form.
  static constexpr const char *SET_STRING_PREFIX = "SET @@SESSION.GTID_NEXT= '";
  static constexpr size_t SET_STRING_PREFIX_LENGTH = 26;
  static constexpr size_t MAX_SET_STRING_LENGTH =
      SET_STRING_PREFIX_LENGTH + Gtid_specification::MAX_TEXT_LENGTH + 1;

  // ASSIGNED_GTID for type 33, ANONYMOUS_GTID for type 34; the sidno is -1
  // until get_sidno numbers the uuid.
  Gtid_specification spec;
  // The uuid as decoded; all zero bytes when the event is invalid.
  rpl_sid sid;

  Gtid_log_event(const char *buf,
                 const binary_log::Format_description_event *fde);
  ~Gtid_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;
  // "SET @@SESSION.GTID_NEXT= '<gtid>'" into buf (MAX_SET_STRING_LENGTH + 1
  // bytes); returns its length.
  size_t to_string(char *buf) const;

  size_t get_data_size() override;

  enum_gtid_type get_type() const { return spec.type; }
  rpl_gno get_gno() const { return spec.gtid.gno; }
  // The uuid's number in the process-wide map, added on first use and
  // cached; negative when it could not be added. With need_lock the
  // process-wide lock is held shared around the lookup.
  rpl_sidno get_sidno(bool need_lock);

  // Sets transaction_length for a transaction whose other events take
  // `cache_size` bytes (`event_counter` events, each with a checksum when
  // checksums are on).
  void set_trx_length_by_cache_size(ulonglong cache_size,
                                    bool is_checksum_enabled = false,
                                    int event_counter = 0);
};

#endif  // SQL_GTID_LOG_EVENT_H
