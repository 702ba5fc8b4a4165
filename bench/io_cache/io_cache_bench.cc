/*
 * Measures the buffered file cache in three patterns: reading an 8 MiB scratch file in
 * header-plus-body pieces through a read cache, writing the same amount in 64-byte pieces through
 * a write cache, and formatting lines into a cached temporary file. The read and write benchmarks
 * each make their own scratch file, open and end a fresh cache on that descriptor in every
 * iteration, and close the descriptor only after the loop. The printf benchmark opens one cached
 * file once and rewinds it before each iteration.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "my_io_cache.h"
#include "my_path.h"
#include "my_sys.h"

namespace {

constexpr size_t FILE_SIZE = 8 << 20;

// A scratch file of FILE_SIZE bytes, removed at once (only the descriptor
// keeps it).
File scratch_file() {
  my_init();
  char name[FN_REFLEN];
  File fd = create_temp_file(name, nullptr, "bench", 0, UNLINK_FILE, MF_REPORT);
  if (fd < 0) std::abort();
  std::vector<uchar> block(1 << 20, 'x');
  // FILE_SIZE is a whole number of 1 MiB blocks, so this writes exactly eight of them.
  for (size_t done = 0; done < FILE_SIZE; done += block.size())
    if (my_write(fd, block.data(), block.size(), MF_ALL_OR_FAIL) != 0) std::abort();
  return fd;
}

// Reading event-sized pieces (a 19-byte header, then a body) through the
// 8192-byte read cache that binary-log input uses.
void BM_ReadEventSizedPieces(benchmark::State &state) {
  const File fd = scratch_file();
  const size_t body = static_cast<size_t>(state.range(0));
  std::vector<uchar> buffer(body);
  uchar header[19];
  for (auto _ : state) {
    IO_CACHE cache;
    if (init_io_cache(&cache, fd, 8192, READ_CACHE, 0, false, 0)) std::abort();
    // Each pass reads 19 + 40 = 59 bytes at the smallest argument, so 142179 passes fit in 8 MiB;
    // the loop stops at the first read that fails.
    while (my_b_read(&cache, header, sizeof(header)) == 0 &&
           my_b_read(&cache, buffer.data(), body) == 0) {
    }
    end_io_cache(&cache);
  }
  // Counts the whole file per iteration, whatever the piece size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILE_SIZE);
  my_close(fd, 0);
}
BENCHMARK(BM_ReadEventSizedPieces)->Arg(40)->Arg(1000)->Arg(20000);

void BM_WriteSmallPieces(benchmark::State &state) {
  const File fd = scratch_file();
  const uchar piece[64] = {0};
  for (auto _ : state) {
    IO_CACHE cache;
    if (init_io_cache(&cache, fd, 0, WRITE_CACHE, 0, false, 0)) std::abort();
    // 8 MiB / 64 = 131072 writes per iteration.
    for (size_t done = 0; done < FILE_SIZE; done += sizeof(piece))
      if (my_b_write(&cache, piece, sizeof(piece))) std::abort();
    // Ending the cache inside the loop keeps its final flush in the timed work.
    end_io_cache(&cache);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILE_SIZE);
  my_close(fd, 0);
}
BENCHMARK(BM_WriteSmallPieces);

void BM_Printf(benchmark::State &state) {
  IO_CACHE cache;
  if (open_cached_file(&cache, nullptr, "bench", 65536, 0)) std::abort();
  for (auto _ : state) {
    // Rewinding to offset 0 in every iteration keeps the file from growing with the iteration
    // count.
    if (reinit_io_cache(&cache, WRITE_CACHE, 0, false, true)) std::abort();
    for (int i = 0; i < 100; i++)
      benchmark::DoNotOptimize(
          my_b_printf(&cache, "#%d server id %lu end_log_pos %llu %s\n", i,
                      1UL, 123456789ULL, "Query"));
  }
  close_cached_file(&cache);
}
BENCHMARK(BM_Printf);

}  // namespace
