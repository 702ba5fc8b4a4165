// The per-event yardstick: reads each 19-byte event header and the rest of
// the event through a buffered stream, and verifies each event's CRC-32
// (libdeflate) when the log's format description says CRC-32. The least a
// tool that checks every event of a binary log must do.
//
// event_walker FILE

#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t HEADER_LEN = 19;
constexpr unsigned char FORMAT_DESCRIPTION = 15;

uint32_t le32(const unsigned char *p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  FILE *file = fopen(argv[1], "rb");
  if (file == nullptr) {
    perror(argv[1]);
    return 1;
  }
  static char stream_buffer[65536];
  setvbuf(file, stream_buffer, _IOFBF, sizeof(stream_buffer));
  unsigned char magic[4];
  if (fread(magic, 1, 4, file) != 4) return 1;

  std::vector<unsigned char> event(1 << 16);
  bool checksummed = false;
  unsigned long events = 0;
  for (;;) {
    if (fread(event.data(), 1, HEADER_LEN, file) != HEADER_LEN) break;
    uint32_t length = le32(event.data() + 9);
    if (length < HEADER_LEN) break;
    if (length > event.size()) event.resize(length);
    size_t rest = length - HEADER_LEN;
    if (fread(event.data() + HEADER_LEN, 1, rest, file) != rest) break;
    if (event[4] == FORMAT_DESCRIPTION) {
      // The algorithm byte stands before the checksum; the in-use flag is
      // taken as clear for a description's checksum.
      checksummed = length > 24 && event[length - 5] == 1;
      event[17] &= ~1;
    }
    if (checksummed && length >= HEADER_LEN + 4 &&
        libdeflate_crc32(0, event.data(), length - 4) !=
            le32(event.data() + length - 4)) {
      fprintf(stderr, "checksum mismatch after %lu events\n", events);
      return 1;
    }
    events++;
  }
  fclose(file);
  printf("%lu events\n", events);
  return 0;
}
