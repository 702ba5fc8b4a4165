// The per-event yardstick: walks the events of a log through its own 1 MiB
// read buffer, taking each 19-byte header and the rest of the event in
// place, and verifies each event's CRC-32 (libdeflate) when the log's
// format description says CRC-32. The least a tool that checks every event
// of a binary log must do, with no copy and no call per event besides the
// checksum.
//
// event_walker FILE

#include <fcntl.h>
#include <libdeflate.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t HEADER_LEN = 19;
constexpr unsigned char FORMAT_DESCRIPTION = 15;

uint32_t le32(const unsigned char *p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

// A window on the file: `at` is the first unused byte, `end` the first byte
// not read yet.
class Window {
 public:
  explicit Window(int fd) : m_fd(fd), m_buffer(1 << 20) {}

  // Makes `count` bytes available at data(); false at the end of the file.
  bool want(size_t count) {
    while (m_end - m_at < count) {
      if (m_at > 0) {
        memmove(m_buffer.data(), m_buffer.data() + m_at, m_end - m_at);
        m_end -= m_at;
        m_at = 0;
      }
      if (count > m_buffer.size()) m_buffer.resize(count);
      ssize_t n = read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
      if (n <= 0) return false;
      m_end += n;
    }
    return true;
  }
  unsigned char *data() { return m_buffer.data() + m_at; }
  void consume(size_t count) { m_at += count; }

 private:
  int m_fd;
  std::vector<unsigned char> m_buffer;
  size_t m_at = 0;
  size_t m_end = 0;
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  Window window(fd);
  if (!window.want(4)) return 1;
  window.consume(4);

  bool checksummed = false;
  unsigned long events = 0;
  while (window.want(HEADER_LEN)) {
    uint32_t length = le32(window.data() + 9);
    if (length < HEADER_LEN || !window.want(length)) break;
    unsigned char *event = window.data();
    if (event[4] == FORMAT_DESCRIPTION) {
      // The algorithm byte stands before the checksum; the in-use flag is
      // taken as clear for a description's checksum.
      checksummed = length > 24 && event[length - 5] == 1;
      event[17] &= ~1;
    }
    if (checksummed && length >= HEADER_LEN + 4 &&
        libdeflate_crc32(0, event, length - 4) != le32(event + length - 4)) {
      fprintf(stderr, "checksum mismatch after %lu events\n", events);
      return 1;
    }
    window.consume(length);
    events++;
  }
  close(fd);
  printf("%lu events\n", events);
  return 0;
}
