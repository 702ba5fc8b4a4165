#ifndef LIBBINLOGEVENTS_XID_EVENT_H
#define LIBBINLOGEVENTS_XID_EVENT_H

// The Xid event (type 16), which commits a transaction, and the XA_prepare
// event (type 38), which prepares an XA transaction.

#include <cstdint>

#include "libbinlogevents/binlog_event.h"

namespace binary_log {

class Xid_event : public Binary_log_event {
 public:
  uint64_t xid;

  Xid_event(const char *buf, const Format_description_event *fde);
  ~Xid_event() override = default;
};

class XA_prepare_event : public Binary_log_event {
 public:
  // Largest global transaction id and branch qualifier of an XA id.
  static constexpr int MY_XIDDATASIZE = 128;
  static constexpr int MAXGTRIDSIZE = 64;
  static constexpr int MAXBQUALSIZE = 64;

  struct MY_XID {
    long long formatID;
    long long gtrid_length;
    long long bqual_length;
    char data[MY_XIDDATASIZE];
  };

  MY_XID my_xid;
  // The server's XID object; never set when decoding.
  void *xid;
  bool one_phase;

  XA_prepare_event(const char *buf, const Format_description_event *fde);
  ~XA_prepare_event() override = default;

  bool is_one_phase() const { return one_phase; }
  const MY_XID *get_xid() const { return &my_xid; }
};

}  // namespace binary_log

#endif  // LIBBINLOGEVENTS_XID_EVENT_H
