// The per-event yardstick, as plain as a fast checking reader gets: reads
// the log through one large buffer, reused, and walks its events, taking each
// 19-byte header in place and verifying each event's CRC-32 (libdeflate) when
// the log's format description says CRC-32. No copy and no call per event
// besides the checksum; an event cut by the buffer's end is moved to its
// front before the next read. The buffer is reused rather than the whole
// log read at once: first touches of fresh memory would otherwise cost more
// than the walk itself on some machines.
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

constexpr size_t BUFFER_SIZE = 4 << 20;

// The window over the file: bytes [at, end) of `data` are read and not yet
// walked.
struct Window {
  std::vector<unsigned char> data = std::vector<unsigned char>(BUFFER_SIZE);
  size_t at = 0;
  size_t end = 0;
};

// Makes at least `wanted` bytes available at `w->at`, moving what is left to
// the front and reading behind it. False at the end of the file or on error.
bool fill(int fd, Window *w, size_t wanted) {
  if (w->end - w->at >= wanted) return true;
  memmove(w->data.data(), w->data.data() + w->at, w->end - w->at);
  w->end -= w->at;
  w->at = 0;
  if (wanted > w->data.size()) w->data.resize(wanted);
  while (w->end < wanted) {
    ssize_t n = read(fd, w->data.data() + w->end, w->data.size() - w->end);
    if (n <= 0) return false;
    w->end += n;
  }
  return true;
}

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
  Window w;
  if (!fill(fd, &w, 4)) return 1;
  w.at = 4;

  bool checksummed = false;
  unsigned long events = 0;
  while (fill(fd, &w, HEADER_LEN)) {
    uint32_t length = le32(w.data.data() + w.at + 9);
    if (length < HEADER_LEN || !fill(fd, &w, length)) break;
    unsigned char *event = w.data.data() + w.at;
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
    w.at += length;
    events++;
  }
  close(fd);
  printf("%lu events\n", events);
  return 0;
}
