// The per-event yardstick, as plain as a fast checking reader gets: reads
// the whole log into one buffer, then walks its events, taking each 19-byte
// header in place and verifying each event's CRC-32 (libdeflate) when the
// log's format description says CRC-32. No window to refill, no copy and no
// call per event besides the checksum.
//
// event_walker FILE

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr size_t HEADER_LEN = 19;
constexpr unsigned char FORMAT_DESCRIPTION = 15;

uint32_t le32(const unsigned char *p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

// Reads all `size` bytes of `fd` into `buffer`. True on failure.
bool read_all(int fd, unsigned char *buffer, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t n = read(fd, buffer + done, size - done);
    if (n <= 0) return true;
    done += n;
  }
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  int fd = open(argv[1], O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    perror(argv[1]);
    return 1;
  }
  size_t size = st.st_size;
  std::unique_ptr<unsigned char[]> log(new unsigned char[size]);
  if (read_all(fd, log.get(), size)) {
    perror(argv[1]);
    return 1;
  }
  close(fd);

  bool checksummed = false;
  unsigned long events = 0;
  for (size_t at = 4; at + HEADER_LEN <= size;) {
    unsigned char *event = log.get() + at;
    uint32_t length = le32(event + 9);
    if (length < HEADER_LEN || length > size - at) break;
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
    at += length;
    events++;
  }
  printf("%lu events\n", events);
  return 0;
}
