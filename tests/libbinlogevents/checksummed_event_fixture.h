#ifndef TESTS_LIBBINLOGEVENTS_CHECKSUMMED_EVENT_FIXTURE_H
#define TESTS_LIBBINLOGEVENTS_CHECKSUMMED_EVENT_FIXTURE_H

// The common ground of the decoder tests: the description of an 8.0 log
// whose events end in a CRC-32 footer, and single events built against it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "libbinlogevents/format_description_event.h"
#include "tests/libbinlogevents/event_layout.h"

class Checksummed_event_test : public ::testing::Test {
 protected:
  Checksummed_event_test() : fde(4, "8.0.31") {
    fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_CRC32;
  }
  // A decoded event points into `bytes`, so each new event replaces the
  // previous one's bytes: decode it before building the next.
  const char *event(uint8_t type, const std::string &body,
                    const event_layout::Header_fields &fields =
                        event_layout::Header_fields()) {
    bytes = event_layout::make_event(type, body, true, fields);
    return bytes.data();
  }
  binary_log::Format_description_event fde;
  std::string bytes;
};

#endif  // TESTS_LIBBINLOGEVENTS_CHECKSUMMED_EVENT_FIXTURE_H
