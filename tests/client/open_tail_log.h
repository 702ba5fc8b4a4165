#ifndef TESTS_CLIENT_OPEN_TAIL_LOG_H
#define TESTS_CLIENT_OPEN_TAIL_LOG_H

#include "tests/support/binlog_builder.h"

namespace test_support {

// A log that ends inside its second transaction (stamped 120), after a
// complete first one (stamped 110): trim mode cuts it, and so does a date
// between the two.
inline Binlog_builder open_tail_log() {
  Binlog_builder b;
  b.format_description(100);
  b.previous_gtids(100);
  b.gtid(110, 1);
  b.query(110, "BEGIN");
  b.xid(110);
  b.gtid(120, 2);
  b.query(120, "BEGIN");
  return b;
}

}  // namespace test_support

#endif  // TESTS_CLIENT_OPEN_TAIL_LOG_H
