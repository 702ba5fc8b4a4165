// Builds a large checksummed binary log from a real one: its format
// description and the events before the first transaction, then its
// transactions (from the first GTID event to the end of the last XID event)
// repeated until the log reaches the asked size, then the first half of one
// more transaction, so that the log ends inside a transaction as an active
// or crashed log does. End positions and checksums are rewritten for the new
// offsets.
//
// make_big_binlog SOURCE_LOG OUTPUT_LOG SIZE_IN_MIB

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "my_byteorder.h"

namespace {

constexpr size_t MAGIC_LEN = 4;
constexpr size_t HEADER_LEN = 19;
constexpr size_t CHECKSUM_LEN = 4;
constexpr unsigned char FORMAT_DESCRIPTION = 15;
constexpr unsigned char XID = 16;
constexpr unsigned char GTID = 33;
constexpr unsigned char ANONYMOUS_GTID = 34;

struct Event {
  unsigned char type;
  std::string bytes;
};

bool split_events(const std::string &log, std::vector<Event> *events) {
  if (log.size() < MAGIC_LEN || log.compare(0, MAGIC_LEN, "\xfe\x62\x69\x6e"))
    return true;
  size_t at = MAGIC_LEN;
  while (at + HEADER_LEN <= log.size()) {
    const unsigned char *header =
        reinterpret_cast<const unsigned char *>(log.data()) + at;
    size_t length = uint4korr(header + 9);
    if (length < HEADER_LEN || at + length > log.size()) return true;
    events->push_back({header[4], log.substr(at, length)});
    at += length;
  }
  return at != log.size();
}

class Writer {
 public:
  Writer(FILE *out, bool checksum) : m_out(out), m_checksum(checksum) {}

  // Writes `event` at the current end with its end position and checksum
  // made right for that offset. An event already in its place is written as
  // it is: a description with the in-use flag set has its checksum computed
  // with the flag clear, which a plain recomputation would break.
  bool put(std::string event) {
    unsigned char *bytes = reinterpret_cast<unsigned char *>(&event[0]);
    m_offset += event.size();
    if (uint4korr(bytes + 13) == (uint32_t)m_offset)
      return fwrite(event.data(), 1, event.size(), m_out) != event.size();
    int4store(bytes + 13, (uint32_t)m_offset);
    if (m_checksum) {
      size_t covered = event.size() - CHECKSUM_LEN;
      int4store(bytes + covered,
                (uint32_t)crc32_z(0, bytes, covered));
    }
    return fwrite(event.data(), 1, event.size(), m_out) != event.size();
  }
  uint64_t offset() const { return m_offset; }

 private:
  FILE *m_out;
  bool m_checksum;
  uint64_t m_offset = MAGIC_LEN;
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s SOURCE_LOG OUTPUT_LOG SIZE_IN_MIB\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string log((std::istreambuf_iterator<char>(in)),
                  std::istreambuf_iterator<char>());
  std::vector<Event> events;
  if (!in || split_events(log, &events) || events.empty() ||
      events[0].type != FORMAT_DESCRIPTION) {
    fprintf(stderr, "%s: not a binary log whose events tile the file\n",
            argv[1]);
    return 1;
  }
  // The algorithm byte sits just before the description's own checksum.
  const std::string &description = events[0].bytes;
  bool checksum = description[description.size() - CHECKSUM_LEN - 1] == 1;
  if (!checksum) {
    fprintf(stderr, "%s: the log has no CRC-32 checksums\n", argv[1]);
    return 1;
  }

  size_t first = 0, last = 0;
  for (size_t i = 0; i < events.size(); i++) {
    bool opens = events[i].type == GTID || events[i].type == ANONYMOUS_GTID;
    if (opens && first == 0) first = i;
    if (events[i].type == XID) last = i;
  }
  if (first == 0 || last < first) {
    fprintf(stderr, "%s: no transaction ending in an XID event\n", argv[1]);
    return 1;
  }
  size_t first_xid = first;
  while (events[first_xid].type != XID) first_xid++;

  uint64_t target = strtoull(argv[3], nullptr, 10) << 20;
  FILE *out = fopen(argv[2], "wb");
  if (out == nullptr) {
    perror(argv[2]);
    return 1;
  }
  Writer writer(out, checksum);
  bool failed = fwrite("\xfe\x62\x69\x6e", 1, MAGIC_LEN, out) != MAGIC_LEN;
  for (size_t i = 0; i < first && !failed; i++) failed = writer.put(events[i].bytes);
  while (!failed && writer.offset() < target)
    for (size_t i = first; i <= last && !failed; i++)
      failed = writer.put(events[i].bytes);
  // The crash: the next transaction is cut before its XID event.
  for (size_t i = first; i < first_xid && !failed; i++)
    failed = writer.put(events[i].bytes);
  if (fclose(out) != 0 || failed) {
    perror(argv[2]);
    return 1;
  }
  printf("%s: %llu bytes\n", argv[2], (unsigned long long)writer.offset());
  return 0;
}
