#ifndef TESTS_SQL_PRINT_FIXTURE_H
#define TESTS_SQL_PRINT_FIXTURE_H

// The common ground of the printing tests: single events laid out byte by
// byte (with a CRC-32 footer, as an 8.0 log has them), decoded into event
// objects that keep their raw bytes, and printed into one printing state
// whose caches are read back as text. Times are shown in UTC.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>

#include "libbinlogevents/format_description_event.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/binlog_event_deserialize.h"
#include "sql/log_event.h"
#include "sql/print_event_info.h"
#include "tests/libbinlogevents/event_layout.h"

// Everything a cache holds, as text; the cache is emptied for the next
// event.
inline std::string take_cache(IO_CACHE *cache) {
  char *buffer = nullptr;
  size_t length = 0;
  FILE *stream = open_memstream(&buffer, &length);
  if (my_b_tell(cache) != 0) my_b_copy_to_file(cache, stream);
  fclose(stream);
  std::string text(buffer, length);
  free(buffer);
  reinit_io_cache(cache, WRITE_CACHE, 0, false, true);
  return text;
}

class Print_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    my_init();
    setenv("TZ", "UTC", 1);
    tzset();
    // A printing program sees each event's whole server id.
    opt_server_id_mask = ~0UL;
  }
  static void TearDownTestSuite() { opt_server_id_mask = 0; }

  Print_test() : fde(4, "8.0.31") {
    fde.footer()->checksum_alg = binary_log::BINLOG_CHECKSUM_ALG_CRC32;
  }

  // The event object of one event, holding its raw bytes (kept alive by
  // the fixture); null when the bytes do not decode.
  std::unique_ptr<Log_event> decode(uint8_t type, const std::string &body,
                                    const event_layout::Header_fields &fields =
                                        event_layout::Header_fields()) {
    const bool crc =
        fde.footer()->checksum_alg == binary_log::BINLOG_CHECKSUM_ALG_CRC32;
    std::string bytes_built = event_layout::make_event(type, body, false, fields);
    if (crc) {
      event_layout::Header_fields summed = fields;
      // The in-use bit of a description is taken as clear for its checksum.
      if (type == binary_log::FORMAT_DESCRIPTION_EVENT)
        summed.flags &= ~binary_log::LOG_EVENT_BINLOG_IN_USE_F;
      summed.length = (uint32_t)bytes_built.size() + 4;
      bytes_built.replace(9, 4, event_layout::u32(summed.length));
      std::string for_crc = event_layout::make_event(type, body, false, summed);
      bytes_built += event_layout::u32(test_support::binlog_crc32(for_crc));
    }
    raw.push_back(bytes_built);
    const std::string &bytes = raw.back();
    Log_event *ev = nullptr;
    if (binlog_event_deserialize(
            reinterpret_cast<const unsigned char *>(bytes.data()),
            (unsigned int)bytes.size(), &fde, true,
            &ev) != Binlog_read_error::SUCCESS)
      return nullptr;
    ev->temp_buf = reinterpret_cast<uchar *>(const_cast<char *>(bytes.data()));
    ev->m_free_temp_buf_in_destructor = false;
    return std::unique_ptr<Log_event>(ev);
  }

  // Decodes and prints one event; returns what it wrote to the head cache
  // (the body cache keeps its text for body()).
  std::string print(uint8_t type, const std::string &body,
                    const event_layout::Header_fields &fields =
                        event_layout::Header_fields()) {
    std::unique_ptr<Log_event> ev = decode(type, body, fields);
    if (ev == nullptr) {
      ADD_FAILURE() << "event of type " << (int)type << " does not decode";
      return "";
    }
    ev->print(stdout, &info);
    return take_cache(&info.head_cache);
  }

  std::string body() { return take_cache(&info.body_cache); }

  // The header line of the last event built: its time as the default
  // fields give it (2023-11-14 22:13:20 UTC), server id 1, its checksum.
  std::string header(const std::string &server_and_pos =
                         "server id 1  end_log_pos 0") const {
    const std::string &bytes = raw.back();
    char text[128];
    snprintf(text, sizeof(text), "#231114 22:13:20 %s CRC32 0x%08x ",
             server_and_pos.c_str(),
             (unsigned)uint4korr(reinterpret_cast<const uchar *>(
                 bytes.data() + bytes.size() - 4)));
    return text;
  }

  binary_log::Format_description_event fde;
  std::deque<std::string> raw;
  PRINT_EVENT_INFO info;
};

#endif  // TESTS_SQL_PRINT_FIXTURE_H
