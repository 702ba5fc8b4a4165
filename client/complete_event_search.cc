#include "client/complete_event_search.h"

#include <libdeflate.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <queue>
#include <vector>

#include "libbinlogevents/binlog_event.h"
#include "my_byteorder.h"

namespace {

constexpr size_t HEADER_LEN = binary_log::LOG_EVENT_HEADER_LEN;
constexpr size_t CHECKSUM_LEN = 4;
constexpr size_t CHUNK = 1 << 20;
// Candidates whose checksum is still ahead. Damaged bytes that keep more
// than this many open are kept rather than searched further.
constexpr size_t MAX_PENDING = 1 << 20;

// Reads `count` bytes at `offset`. True on failure.
bool read_at(File fd, unsigned char *buffer, size_t count, my_off_t offset) {
  while (count > 0) {
    ssize_t n = pread(fd, buffer, count, (off_t)offset);
    if (n <= 0) return true;
    buffer += n;
    count -= n;
    offset += n;
  }
  return false;
}

// The offset after the last byte in `from` to `file_size` that is not zero
// (`from` when there is none); *failed on a read error.
my_off_t end_of_data(File fd, my_off_t from, my_off_t file_size,
                     bool *failed) {
  std::vector<unsigned char> block(CHUNK);
  for (my_off_t end = file_size; end > from;) {
    size_t count = (size_t)std::min<my_off_t>(CHUNK, end - from);
    my_off_t start = end - count;
    if (read_at(fd, block.data(), count, start)) {
      *failed = true;
      return file_size;
    }
    for (size_t i = count; i > 0; i--)
      if (block[i - 1] != 0) return start + i;
    end = start;
  }
  return from;
}

// The length of the event whose header is at `header` (offset `at`) when the
// header is plausible: a known type and a length of at least `min_length`
// that stays within the file; 0 otherwise.
uint32_t plausible_length(const unsigned char *header, my_off_t at,
                          my_off_t file_size, size_t min_length) {
  unsigned char type = header[binary_log::EVENT_TYPE_OFFSET];
  if (type == binary_log::UNKNOWN_EVENT || type >= binary_log::ENUM_END_EVENT)
    return 0;
  uint32_t length = uint4korr(header + binary_log::EVENT_LEN_OFFSET);
  if (length < min_length || length > file_size - at) return 0;
  return length;
}

// An event whose checksum the walk has not reached yet, with the running
// CRC-32 of the searched bytes before it: the CRC-32 of the event alone is
// derived from the running one where its checksum starts, so every byte is
// checksummed once however many candidates overlap.
struct Candidate {
  my_off_t checksum_at;
  my_off_t start;
  uint32_t crc_before;
};

struct Checksum_later {
  bool operator()(const Candidate &a, const Candidate &b) const {
    return a.checksum_at > b.checksum_at;
  }
};

// The CRC-32 of the bytes `from` to `to` given the running CRC-32 `crc_to`
// of the bytes before `to` and `crc_from` of those before `from`.
uint32_t crc_between(uint32_t crc_from, uint32_t crc_to, my_off_t length) {
  return crc_to ^ (uint32_t)crc32_combine(crc_from, 0, (z_off_t)length);
}

class Search {
 public:
  Search(File fd, my_off_t from, my_off_t data_end, my_off_t file_size,
         bool checksummed)
      : m_fd(fd),
        m_from(from),
        m_data_end(data_end),
        m_file_size(file_size),
        m_checksummed(checksummed),
        m_buffer(CHUNK + HEADER_LEN),
        m_crc_at(from) {}

  // Whether a complete event was found, or the bytes could not be read.
  bool run() {
    for (m_base = m_from; m_base < m_file_size; m_base += CHUNK) {
      if (m_base >= m_data_end && m_pending.empty()) break;
      size_t count = (size_t)std::min<my_off_t>(CHUNK + HEADER_LEN,
                                                m_file_size - m_base);
      if (read_at(m_fd, m_buffer.data(), count, m_base)) return true;
      my_off_t stop = std::min<my_off_t>(m_base + CHUNK, m_file_size);
      for (my_off_t x = m_base; x < stop; x++)
        if (checksum_matches_at(x) || event_starts_at(x)) return true;
      advance_crc(stop);
    }
    return false;
  }

 private:
  const unsigned char *at(my_off_t offset) const {
    return m_buffer.data() + (offset - m_base);
  }

  void advance_crc(my_off_t to) {
    m_crc = libdeflate_crc32(m_crc, at(m_crc_at), to - m_crc_at);
    m_crc_at = to;
  }

  // Whether an event found earlier ends at `x` with a matching checksum.
  bool checksum_matches_at(my_off_t x) {
    while (!m_pending.empty() && m_pending.top().checksum_at == x) {
      advance_crc(x);
      const Candidate &c = m_pending.top();
      if (crc_between(c.crc_before, m_crc, x - c.start) == uint4korr(at(x)))
        return true;
      m_pending.pop();
    }
    return false;
  }

  // Whether the header at `x` starts a complete event (without checksums),
  // or keeps too many candidates open; queues its checksum otherwise.
  bool event_starts_at(my_off_t x) {
    if (x >= m_data_end || m_file_size - x < HEADER_LEN) return false;
    size_t min_length = HEADER_LEN + (m_checksummed ? CHECKSUM_LEN : 0);
    uint32_t length = plausible_length(at(x), x, m_file_size, min_length);
    if (length == 0) return false;
    // Without checksums, a chain of plausible headers reaching the end
    // exists exactly when its last link does: one header whose event ends
    // where only zeros remain is enough.
    if (!m_checksummed) return x + length >= m_data_end;
    advance_crc(x);
    m_pending.push({x + length - CHECKSUM_LEN, x, m_crc});
    return m_pending.size() > MAX_PENDING;
  }

  File m_fd;
  my_off_t m_from, m_data_end, m_file_size;
  bool m_checksummed;
  std::vector<unsigned char> m_buffer;
  my_off_t m_base = 0;  // file offset of m_buffer[0]
  uint32_t m_crc = 0;   // of the bytes from m_from to m_crc_at
  my_off_t m_crc_at;
  std::priority_queue<Candidate, std::vector<Candidate>, Checksum_later>
      m_pending;
};

}  // namespace

bool holds_complete_event(File fd, my_off_t from, my_off_t file_size,
                          bool checksummed) {
  if (from >= file_size) return false;
  bool failed = false;
  my_off_t data_end = end_of_data(fd, from, file_size, &failed);
  if (failed) return true;
  if (data_end == from) return false;
  return Search(fd, from, data_end, file_size, checksummed).run();
}
