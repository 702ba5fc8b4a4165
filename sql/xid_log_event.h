/*
 * Wraps the parsed Xid and XA prepare events in the Log_event interface. Both derive through
 * Xid_apply_log_event, which marks either event as ending its group. Its protected constructor
 * lets only these subclasses build it.
 */
#ifndef SQL_XID_LOG_EVENT_H
#define SQL_XID_LOG_EVENT_H

#include "libbinlogevents/xid_event.h"
#include "sql/log_event.h"

// The part of Xid and XA_prepare events that commits: either ends the
// transaction it belongs to.
class Xid_apply_log_event : public Log_event {
 public:
  bool ends_group() const override { return true; }

 protected:
  Xid_apply_log_event(binary_log::Log_event_header *header,
                      binary_log::Log_event_footer *footer)
      : Log_event(header, footer) {}
  ~Xid_apply_log_event() override = default;
};

class Xid_log_event : public binary_log::Xid_event,
                      public Xid_apply_log_event {
 public:
  // The binary_log base is listed first, so it is built first and header() and footer() are ready
  // to pass on.
  Xid_log_event(const char *buf,
                const binary_log::Format_description_event *fde)
      : binary_log::Xid_event(buf, fde),
        Xid_apply_log_event(header(), footer()) {}
  ~Xid_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  size_t get_data_size() override { return 8; }
};

class XA_prepare_log_event : public binary_log::XA_prepare_event,
                             public Xid_apply_log_event {
 public:
  XA_prepare_log_event(const char *buf,
                       const binary_log::Format_description_event *fde)
      : binary_log::XA_prepare_event(buf, fde),
        Xid_apply_log_event(header(), footer()) {}
  ~XA_prepare_log_event() override = default;
  void print(FILE *file, PRINT_EVENT_INFO *print_event_info) const override;

  // Twelve fixed bytes plus the gtrid and bqual lengths, so a 3-byte gtrid and an empty bqual give
  // 15.
  size_t get_data_size() override {
    return (size_t)(my_xid.gtrid_length + my_xid.bqual_length + 12);
  }
};

#endif  // SQL_XID_LOG_EVENT_H
