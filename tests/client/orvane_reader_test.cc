/*
 * Checks the low-level event-data stream and the file reader on small logs built in memory and
 * written to a temporary directory. read_types drives the stream directly, past the file's magic,
 * to show how a magic inside the stream and the event size limit decide where reading stops and
 * which error is left. The last test drives the file reader and follows which format description
 * it reports before reading, after the file's own description event, and after close.
 */
#include "client/orvane_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "my_sys.h"
#include "sql/binlog_event_allocator.h"
#include "tests/support/binlog_builder.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::Binlog_builder;

class Orvane_reader_test : public testing::Test {
 protected:
  // my_init runs once for the whole suite, before any IO_CACHE is opened by the tests.
  static void SetUpTestSuite() { my_init(); }
  test_support::Temp_dir m_dir;
};

// Reads raw events from `path` (after its magic) until the stream fails;
// returns the type codes and leaves the final error in *error.
std::string read_types(const std::string &path, bool multi_magic,
                       unsigned int max_event_size, Binlog_read_error *error) {
  IO_CACHE_istream istream;
  EXPECT_FALSE(istream.open(0, 0, path.c_str(), MF_ALL_OR_FAIL | MF_REPORT, 8192));
  unsigned char magic[4];
  // The 4-byte magic is consumed here, so the data stream starts at the first event header.
  EXPECT_EQ(4, istream.read(magic, 4));
  Orvane_event_data_istream data(error, &istream, max_event_size);
  if (multi_magic) data.set_multi_binlog_magic();
  Default_binlog_event_allocator allocator;
  std::string types;
  unsigned char *buffer = nullptr;
  unsigned int length = 0;
  // The loop ends at the first true return, which is either a clean end of file or a failure;
  // *error tells which.
  while (!data.read_event_data(&buffer, &length, &allocator, true,
                               binary_log::BINLOG_CHECKSUM_ALG_CRC32)) {
    // Byte 4 of the common header, after the 4-byte timestamp, is the type code: 2 for a Query
    // event, 16 for an XID event.
    types += std::to_string(buffer[4]) + " ";
    allocator.deallocate(buffer);
  }
  return types;
}

TEST_F(Orvane_reader_test, MagicInsideTheStreamIsSkippedOnlyWhenAsked) {
  Binlog_builder first;
  first.query(1, "BEGIN");
  Binlog_builder second;
  second.xid(2);
  // Two logs one after the other, the second with its own magic.
  std::string path = m_dir.file("joined");
  ASSERT_TRUE(test_support::write_file(path, first.bytes() + second.bytes()));

  Binlog_read_error error;
  // With multi-magic on, the second log's magic is skipped, so the Query and then the XID are read
  // and reading ends at a clean end of file.
  EXPECT_EQ("2 16 ", read_types(path, true, 1073741824, &error));
  EXPECT_EQ(Binlog_read_error::READ_EOF, error.get_type());

  Binlog_read_error plain;
  // Without it, the second magic is taken as the start of an event header, so reading fails
  // fatally after the Query alone.
  EXPECT_EQ("2 ", read_types(path, false, 1073741824, &plain));
  EXPECT_TRUE(plain.has_fatal_error());
}

TEST_F(Orvane_reader_test, EventLengthLimits) {
  Binlog_builder b;
  b.query(1, "BEGIN");
  // The file holds only magic and one event, so this is that event's full length; a limit equal to
  // it is accepted, one byte lower refuses the event before its type is recorded.
  uint64_t length = b.size() - 4;
  std::string path = m_dir.file("one");
  ASSERT_TRUE(b.write(path));

  Binlog_read_error at_limit;
  EXPECT_EQ("2 ", read_types(path, false, length, &at_limit));
  EXPECT_EQ(Binlog_read_error::READ_EOF, at_limit.get_type());

  Binlog_read_error above;
  EXPECT_EQ("", read_types(path, false, length - 1, &above));
  EXPECT_EQ(Binlog_read_error::EVENT_TOO_LARGE, above.get_type());
}

TEST_F(Orvane_reader_test, ReaderFollowsTheFilesDescription) {
  Binlog_builder b;
  b.format_description(1);
  b.query(2, "BEGIN");
  std::string path = m_dir.file("log");
  ASSERT_TRUE(b.write(path));
  Orvane_file_reader reader(true, 1073741824);
  ASSERT_FALSE(reader.open(path.c_str()));
  // Before any event is read, no description from the file is in force, so the checksum algorithm
  // is undefined.
  EXPECT_EQ(binary_log::BINLOG_CHECKSUM_ALG_UNDEF,
            reader.format_description_event().footer()->checksum_alg);
  Log_event *fd = reader.read_event_object();
  ASSERT_NE(nullptr, fd);
  delete fd;
  // Reading the file's own description event puts it in force, with CRC-32 for the events that
  // follow.
  EXPECT_EQ(binary_log::BINLOG_CHECKSUM_ALG_CRC32,
            reader.format_description_event().footer()->checksum_alg);
  // The description event began right after the 4-byte magic.
  EXPECT_EQ(4u, reader.event_start_pos());
  Log_event *query = reader.read_event_object();
  ASSERT_NE(nullptr, query);
  delete query;
  EXPECT_EQ(nullptr, reader.read_event_object());
  EXPECT_EQ(Binlog_read_error::READ_EOF, reader.get_error_type());
  reader.close();
  // Closing drops the file's description, returning to the undefined checksum algorithm.
  EXPECT_EQ(binary_log::BINLOG_CHECKSUM_ALG_UNDEF,
            reader.format_description_event().footer()->checksum_alg);
}

}  // namespace
