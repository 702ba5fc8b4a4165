// Every event of every real binary log in ../shared must decode: a decoder
// that wrongly refuses an event ends a scan early, and trim mode would then
// cut away committed transactions. The logs are walked by their headers
// alone, independently of the program's readers, and the counts are
// compared with the catalogue that comes with them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libbinlogevents/append_block_event.h"
#include "libbinlogevents/delete_file_event.h"
#include "libbinlogevents/execute_load_query_event.h"
#include "libbinlogevents/format_description_event.h"
#include "libbinlogevents/ignorable_event.h"
#include "libbinlogevents/incident_event.h"
#include "libbinlogevents/intvar_event.h"
#include "libbinlogevents/query_event.h"
#include "libbinlogevents/rand_event.h"
#include "libbinlogevents/stop_event.h"
#include "libbinlogevents/transaction_context_event.h"
#include "libbinlogevents/user_var_event.h"
#include "libbinlogevents/view_change_event.h"
#include "libbinlogevents/xid_event.h"
#include "tests/support/real_binlogs.h"
#include "tests/support/shared_data.h"

using namespace binary_log;

namespace {

// Decodes one event of this layer's types; returns the decoder's error text,
// "" when valid, or null for a type decoded elsewhere.
const char *decode(const char *buf, int type, bool ignorable,
                   const Format_description_event *fde) {
  // Holds whichever decoder the type selects; the validity check below runs on it after the
  // switch, and the early returns never reach it.
  std::unique_ptr<Binary_log_event> ev;
  switch (type) {
    case QUERY_EVENT: {
      auto query = std::make_unique<Query_event>(buf, fde, QUERY_EVENT);
      // The event object refuses an empty query text.
      if (query->header()->get_is_valid() && query->q_len == 0)
        return "empty query";
      ev = std::move(query);
      break;
    }
    case STOP_EVENT: ev = std::make_unique<Stop_event>(buf, fde); break;
    case INTVAR_EVENT: ev = std::make_unique<Intvar_event>(buf, fde); break;
    case APPEND_BLOCK_EVENT:
      ev = std::make_unique<Append_block_event>(buf, fde);
      break;
    case DELETE_FILE_EVENT:
      ev = std::make_unique<Delete_file_event>(buf, fde);
      break;
    case RAND_EVENT: ev = std::make_unique<Rand_event>(buf, fde); break;
    case USER_VAR_EVENT: ev = std::make_unique<User_var_event>(buf, fde); break;
    case XID_EVENT: ev = std::make_unique<Xid_event>(buf, fde); break;
    case BEGIN_LOAD_QUERY_EVENT:
      ev = std::make_unique<Begin_load_query_event>(buf, fde);
      break;
    case EXECUTE_LOAD_QUERY_EVENT: {
      auto elq = std::make_unique<Execute_load_query_event>(buf, fde);
      // The Execute_load_query decoder accepts file id 0, so the walk refuses it here and reports
      // it as an error text.
      if (elq->header()->get_is_valid() && elq->file_id == 0)
        return "file id 0";
      ev = std::move(elq);
      break;
    }
    case INCIDENT_EVENT: ev = std::make_unique<Incident_event>(buf, fde); break;
    case TRANSACTION_CONTEXT_EVENT:
      ev = std::make_unique<Transaction_context_event>(buf, fde);
      break;
    case VIEW_CHANGE_EVENT:
      ev = std::make_unique<View_change_event>(buf, fde);
      break;
    case XA_PREPARE_LOG_EVENT:
      ev = std::make_unique<XA_prepare_event>(buf, fde);
      break;
    default:
      // Only an unknown type flagged ignorable falls through to Ignorable_event; known types
      // without a case here, and unknown types without the flag, return null and go uncounted.
      if (test_support::is_known_type(type) || !ignorable) return nullptr;
      ev = std::make_unique<Ignorable_event>(buf, fde);
  }
  if (ev->header()->get_is_valid()) return "";
  const char *error = ev->reader().get_error();
  // The fallback text keeps an invalid event that has no reader error from passing as "".
  return error ? error : "invalid without a reader error";
}

// events and end come from where the reader stops, types counts every walked event by type, and
// decoded counts only the events checked here.
struct Walk_result {
  unsigned long events = 0;
  std::string end;
  std::map<int, unsigned long> types;
  unsigned long decoded = 0;
};

Walk_result walk(const std::string &log) {
  Walk_result result;
  const test_support::Binlog_walk walked = test_support::walk_binlog(log);
  const test_support::Reader_stop stop = test_support::reader_stop(walked, log.size());
  result.events = stop.events;
  result.end = stop.end;
  // Starts from a default version-4 description; each FORMAT_DESCRIPTION_EVENT replaces it, so
  // every event is decoded with the latest description before it.
  Format_description_event current(4, "");
  for (size_t i = 0; i < stop.events; i++) {
    const test_support::Walked_event &e = walked.events[i];
    const bool ignorable = e.flags & LOG_EVENT_IGNORABLE_F;
    std::string event = log.substr(e.offset, e.length);
    // The product's checksum test, next to the walker's own.
    enum_binlog_checksum_alg alg =
        e.type == FORMAT_DESCRIPTION_EVENT
            ? Log_event_footer::get_checksum_alg(event.data(), e.length)
            : current.footer()->checksum_alg;
    // A false result means the checksum matched. A description event takes its algorithm from its
    // own bytes; any other event takes it from the current description's footer.
    EXPECT_FALSE(Log_event_footer::event_checksum_test(
        reinterpret_cast<unsigned char *>(&event[0]), e.length, alg))
        << "checksum of the event at " << e.offset;

    if (e.type == FORMAT_DESCRIPTION_EVENT) {
      // Decoded against the previous description, then compared with the algorithm read from its
      // raw bytes before it becomes current.
      Format_description_event fde(event.data(), &current);
      EXPECT_TRUE(fde.header()->get_is_valid())
          << "description at " << e.offset << ": " << fde.reader().get_error();
      EXPECT_EQ(alg, fde.footer()->checksum_alg);
      current = fde;
      result.decoded++;
    } else {
      const char *error = decode(event.data(), e.type, ignorable, &current);
      // Null means the type is decoded elsewhere, so it is neither checked nor counted; any other
      // text, "" included, counts as decoded.
      if (error != nullptr) {
        EXPECT_STREQ("", error) << "type " << int(e.type) << " at " << e.offset;
        result.decoded++;
      }
    }
    // Counted for every event up to the stop, whether decoded here or not, to match the
    // catalogue's per-type totals.
    result.types[e.type]++;
  }
  return result;
}

TEST(RealBinlogsTest, EveryEventDecodesAndCountsMatchTheCatalogue) {
  SKIP_WITHOUT_SHARED();
  std::string dir = test_support::shared_path("fixtures/binlogs");
  std::vector<test_support::Catalogue_row> catalogue =
      test_support::read_catalogue(dir + "/CATALOGUE.md");
  // Fewer than 40 rows is taken to mean the catalogue file was absent or unparsed.
  ASSERT_GE(catalogue.size(), 40u) << "catalogue not found or unreadable";
  unsigned long decoded = 0;
  for (const test_support::Catalogue_row &entry : catalogue) {
    SCOPED_TRACE(entry.file);
    std::string log = test_support::read_log(dir + "/" + entry.file);
    ASSERT_FALSE(log.empty());
    Walk_result result = walk(log);
    // Each log's event count, stop point and per-type counts must equal its catalogue row.
    EXPECT_EQ(entry.events, result.events);
    EXPECT_EQ(entry.end, result.end);
    EXPECT_EQ(entry.types, result.types);
    decoded += result.decoded;
  }
  // Guards against a walk that silently decoded nothing.
  EXPECT_GT(decoded, 800u);
}

}  // namespace
