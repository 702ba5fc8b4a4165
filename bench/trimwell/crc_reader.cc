// The yardstick: reads a file in 8 KiB blocks and runs CRC-32 over it, the
// least that any tool verifying a whole binary log must do.
//
// crc_reader FILE

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>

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
  unsigned char block[8192];
  uLong crc = crc32_z(0, nullptr, 0);
  ssize_t n;
  while ((n = read(fd, block, sizeof(block))) > 0) crc = crc32_z(crc, block, n);
  close(fd);
  if (n < 0) {
    perror(argv[1]);
    return 1;
  }
  printf("%08lx\n", crc);
  return 0;
}
