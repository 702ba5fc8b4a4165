// Decodes every GTID, Previous_gtids, table map, rows, Rows_query and
// transaction payload event of the real binary logs in ../shared, walking
// each file by its event headers, and compares what a scan reads with the
// independent catalogue of those files. A valid event refused here would
// make the truncation cut away committed transactions.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libbinlogevents/format_description_event.h"
#include "sql/gtid_log_event.h"
#include "sql/gtid_set.h"
#include "sql/previous_gtids_log_event.h"
#include "sql/rows_log_event.h"
#include "sql/rows_query_log_event.h"
#include "sql/sid_map.h"
#include "sql/table_map_log_event.h"
#include "sql/transaction_payload_log_event.h"
#include "tests/sql/gtid_error_capture.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"

namespace {

using binary_log::Format_description_event;

// What one log's scan found: events and their types are compared with the catalogue row, `end`
// comes from where the reader stops, and `decoded` counts events decode_event accepted.
struct Scan {
  unsigned long events = 0;
  std::string end;
  std::map<int, unsigned long> types;
  std::vector<std::string> failures;
  int payloads = 0;
  int decoded = 0;
  // Previous_gtids events whose set is not in the 8.0 encoding.
  int foreign_sets = 0;
};

template <typename Event>
bool decode_valid(const char *buf, const Format_description_event *fde) {
  Event event(buf, fde);
  return event.is_valid();
}

// Decodes one event of the types handled here; false when it is refused.
bool decode_event(int type, const char *buf, size_t length,
                  const Format_description_event *fde, Sid_map *sid_map,
                  std::map<unsigned long long, unsigned long long> *columns,
                  Scan *scan, std::string *why) {
  // Gets every event of the scan except format descriptions; types without a case below are
  // accepted as they are.
  switch (type) {
    case binary_log::GTID_LOG_EVENT:
    case binary_log::ANONYMOUS_GTID_LOG_EVENT: {
      Gtid_log_event event(buf, fde);
      if (!event.is_valid()) return false;
      // Each GTID's uuid must get a number in the shared map; add_sid gives a value of 0 or less
      // when it does not.
      if (type == binary_log::GTID_LOG_EVENT &&
          sid_map->add_sid(event.sid) <= 0) {
        *why = "uuid not numbered";
        return false;
      }
      // A transaction length of 0 is let through; any other value must be at least the 19-byte
      // event header.
      if (event.transaction_length != 0 &&
          event.transaction_length < binary_log::LOG_EVENT_HEADER_LEN) {
        *why = "transaction length";
        return false;
      }
      return true;
    }
    case binary_log::PREVIOUS_GTIDS_LOG_EVENT: {
      Previous_gtids_log_event event(buf, fde);
      if (!event.is_valid()) return false;
      // The event is valid either way; only its set may be in a later
      // server's encoding (tagged identifiers), which this reader refuses.
      Gtid_set set(sid_map);
      // add_to_set returns true when it cannot read the set; such an event still counts as
      // accepted, and the message it raises is the one the capture collects.
      if (event.add_to_set(&set)) {
        scan->foreign_sets++;
        return true;
      }
      // Both external forms give the set back: text, then encoding.
      char *text = nullptr;
      // to_string gives a negative length when it fails.
      if (set.to_string(&text) < 0) return false;
      // The text is parsed into a second, empty map, so equals compares the two sets across
      // different uuid numberings.
      Sid_map other_map(nullptr);
      Gtid_set reparsed(&other_map);
      bool same = reparsed.add_gtid_text(text) == RETURN_STATUS_OK &&
                  reparsed.equals(&set);
      my_free(text);
      // The set parsed back from the text must encode to exactly the event's own set bytes.
      std::string encoded(reparsed.get_encoded_length(), '\0');
      reparsed.encode(reinterpret_cast<uchar *>(&encoded[0]));
      if (!same || encoded != std::string(reinterpret_cast<const char *>(event.buf),
                                          event.buf_size)) {
        *why = "set does not survive text and encoding";
        return false;
      }
      return true;
    }
    case binary_log::TABLE_MAP_EVENT: {
      Table_map_log_event event(buf, fde);
      if (!event.is_valid()) return false;
      (*columns)[event.m_table_id.id()] = event.m_colcnt;
      if (event.m_optional_metadata != nullptr) {
        binary_log::Table_map_event::Optional_metadata_fields fields(
            event.m_optional_metadata, event.m_optional_metadata_len);
        if (!fields.is_valid) {
          *why = "optional metadata";
          return false;
        }
      }
      return true;
    }
    case binary_log::WRITE_ROWS_EVENT_V1:
    case binary_log::WRITE_ROWS_EVENT:
    case binary_log::UPDATE_ROWS_EVENT_V1:
    case binary_log::UPDATE_ROWS_EVENT:
    case binary_log::PARTIAL_UPDATE_ROWS_EVENT:
    case binary_log::DELETE_ROWS_EVENT_V1:
    case binary_log::DELETE_ROWS_EVENT: {
      std::unique_ptr<Rows_log_event> event;
      // Types 23 and 30 are the write events, 25 and 32 the delete events; the update types,
      // partial update included, fall to the last branch.
      if (type == 23 || type == 30)
        event.reset(new Write_rows_log_event(buf, fde));
      else if (type == 25 || type == 32)
        event.reset(new Delete_rows_log_event(buf, fde));
      else
        event.reset(new Update_rows_log_event(buf, fde));
      if (!event->is_valid()) return false;
      auto table = columns->find(event->m_table_id.id());
      // A rows event needs an earlier table map with its id and the same column count.
      if (table == columns->end() || table->second != event->m_width) {
        *why = "width differs from the table map";
        return false;
      }
      if (event->m_rows_end <= event->m_rows_buf) {
        *why = "no row image";
        return false;
      }
      return true;
    }
    case binary_log::ROWS_QUERY_LOG_EVENT: {
      Rows_query_log_event event(buf, fde);
      return event.is_valid() && event.m_rows_query != nullptr;
    }
    case binary_log::TRANSACTION_PAYLOAD_EVENT: {
      Transaction_payload_log_event event(buf, fde);
      if (!event.is_valid()) return false;
      scan->payloads++;
      // Under CRC32 the last 4 bytes are the checksum, so the payload must end just before them.
      size_t checksum =
          fde->footer()->checksum_alg == binary_log::BINLOG_CHECKSUM_ALG_CRC32 ? 4 : 0;
      // In real logs the size field matches the bytes that follow it.
      if (event.get_payload() + event.get_payload_size() != buf + length - checksum) {
        *why = "payload size";
        return false;
      }
      // The logs' payloads are expected to be ZSTD-compressed and to declare a nonzero
      // uncompressed size.
      if (event.get_compression_type() !=
              binary_log::transaction::compression::ZSTD ||
          event.get_uncompressed_size() == 0) {
        *why = "compression fields";
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// Starts from a version-4 description with an empty server version, replaces it at each format
// description event, and decodes events only up to where the reader stops.
Scan scan_log(const std::string &bytes) {
  Scan scan;
  Sid_map sid_map(nullptr);
  std::map<unsigned long long, unsigned long long> columns;
  std::unique_ptr<Format_description_event> fde(
      new Format_description_event(4, ""));
  const test_support::Binlog_walk walked = test_support::walk_binlog(bytes);
  const test_support::Reader_stop stop = test_support::reader_stop(walked, bytes.size());
  scan.end = stop.end;
  for (size_t i = 0; i < stop.events; i++) {
    const test_support::Walked_event &e = walked.events[i];
    const int type = e.type;
    std::string event(bytes, e.offset, e.length);
    scan.events++;
    scan.types[type]++;
    if (type == binary_log::FORMAT_DESCRIPTION_EVENT) {
      std::unique_ptr<Format_description_event> next(
          new Format_description_event(event.data(), fde.get()));
      // An invalid description ends the scan, since the events after it would be decoded against
      // it.
      if (!next->header()->get_is_valid()) {
        scan.failures.push_back("format description at " + std::to_string(e.offset));
        break;
      }
      fde = std::move(next);
    } else {
      std::string why;
      if (!decode_event(type, event.data(), event.size(), fde.get(), &sid_map,
                        &columns, &scan, &why))
        scan.failures.push_back("type " + std::to_string(type) + " at " +
                                std::to_string(e.offset) + " " + why);
      else
        scan.decoded++;
    }
  }
  return scan;
}

TEST(EventsOfRealLogs, EveryEventOfTheCatalogueDecodes) {
  SKIP_WITHOUT_SHARED();
  std::string dir = test_support::shared_path("fixtures/binlogs/");
  std::vector<test_support::Catalogue_row> rows =
      test_support::read_catalogue(dir + "CATALOGUE.md");
  ASSERT_GE(rows.size(), 40u);
  // Collects the GTID error messages raised while scanning; they are checked at the end.
  Gtid_error_capture capture;
  int payloads = 0, decoded = 0;
  for (const test_support::Catalogue_row &row : rows) {
    SCOPED_TRACE(row.file);
    std::string bytes = test_support::read_log(dir + row.file);
    ASSERT_GT(bytes.size(), 4u);
    Scan scan = scan_log(bytes);
    EXPECT_EQ(row.events, scan.events);
    EXPECT_EQ(row.end, scan.end);
    EXPECT_EQ(row.types, scan.types);
    // The streamed message, and so failures[0], is evaluated only when the expectation fails, that
    // is, when the list is not empty.
    EXPECT_TRUE(scan.failures.empty())
        << scan.failures.size() << " refused, first: " << scan.failures[0];
    // MySQL 9.6 writes tagged identifier sets, which an 8.0 reader refuses.
    EXPECT_EQ(row.server.compare(0, 4, "9.6.") == 0 ? 1 : 0, scan.foreign_sets);
    payloads += scan.payloads;
    decoded += scan.decoded;
  }
  // The whole catalogue holds four transaction payload events.
  EXPECT_EQ(4, payloads);  // the compressed logs
  EXPECT_GT(decoded, 3000);
  ASSERT_FALSE(Gtid_error_capture::messages().empty());
  // The last message collected is the one raised by reading a tagged identifier set.
  EXPECT_EQ("Malformed GTID_set encoding.", Gtid_error_capture::messages().back());
}

}  // namespace
