// Times `trimwell --trim-tail-incomplete-trx` on a fresh copy of a log
// against event_walker (per event: header, body, CRC-32) and crc_reader
// (8 KiB blocks, CRC-32) on the same copy, all reading from the page cache,
// and reports the ratios of the best times and trimwell's peak resident
// size.
//
// trimwell_vs_crc TRIMWELL CRC_READER EVENT_WALKER LOG ROUNDS

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/common/timed_run.h"

namespace {

bool copy_file(const std::string &from, const std::string &to) {
  int in = open(from.c_str(), O_RDONLY);
  if (in < 0) return true;
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    close(in);
    return true;
  }
  struct stat st;
  bool failed = fstat(in, &st) != 0;
  off_t left = failed ? 0 : st.st_size;
  while (left > 0) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, left, 0);
    if (n <= 0) {
      failed = true;
      break;
    }
    left -= n;
  }
  failed |= close(out) != 0;
  close(in);
  return failed;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s TRIMWELL CRC_READER EVENT_WALKER LOG ROUNDS\n",
            argv[0]);
    return 2;
  }
  const char *trimwell = argv[1], *crc_reader = argv[2], *walker = argv[3];
  std::string log = argv[4];
  std::string copy = log + ".work";
  int rounds = std::max(1, atoi(argv[5]));

  struct stat st;
  if (stat(log.c_str(), &st) != 0) {
    perror(log.c_str());
    return 1;
  }
  double best_trimwell = 1e30, best_crc = 1e30, best_walker = 1e30;
  double cpu_trimwell = 1e30, cpu_walker = 1e30;
  long peak_rss_kib = 0;
  for (int round = 1; round <= rounds; round++) {
    if (copy_file(log, copy)) {
      perror(copy.c_str());
      return 1;
    }
    // The yardsticks first: they also bring the copy into the page cache.
    Timed_run crc = timed_run({crc_reader, copy.c_str()});
    Timed_run walk = timed_run({walker, copy.c_str()});
    Timed_run trim = timed_run({trimwell, "--trim-tail-incomplete-trx", copy.c_str()});
    if (crc.status != 0 || walk.status != 0 || trim.status != 0) {
      fprintf(stderr,
              "round %d: crc_reader status %d, event_walker status %d, "
              "trimwell status %d\n",
              round, crc.status, walk.status, trim.status);
      return 1;
    }
    // The log ends inside a transaction, so a trimwell that read it to the
    // end has cut it; an unchanged size means it stopped early and its time
    // says nothing.
    struct stat after;
    if (stat(copy.c_str(), &after) != 0 || after.st_size == st.st_size) {
      fprintf(stderr, "round %d: trimwell left %s unchanged\n", round,
              copy.c_str());
      return 1;
    }
    printf("round %d: crc_reader %.3f s, event_walker %.3f s, trimwell %.3f "
           "s, trimwell peak RSS %.1f MiB\n",
           round, crc.seconds, walk.seconds, trim.seconds,
           trim.peak_rss_kib / 1024.0);
    best_crc = std::min(best_crc, crc.seconds);
    best_walker = std::min(best_walker, walk.seconds);
    best_trimwell = std::min(best_trimwell, trim.seconds);
    cpu_walker = std::min(cpu_walker, walk.cpu_seconds);
    cpu_trimwell = std::min(cpu_trimwell, trim.cpu_seconds);
    peak_rss_kib = std::max(peak_rss_kib, trim.peak_rss_kib);
  }
  unlink(copy.c_str());

  double mib = st.st_size / 1048576.0;
  double ratio = best_trimwell / best_walker;
  double rss_mib = peak_rss_kib / 1024.0;
  printf("log %.1f MiB: best crc_reader %.3f s (%.0f MiB/s), event_walker "
         "%.3f s (%.0f MiB/s), trimwell %.3f s (%.0f MiB/s)\n",
         mib, best_crc, mib / best_crc, best_walker, mib / best_walker,
         best_trimwell, mib / best_trimwell);
  printf("trimwell/event_walker %.2f (target at most 3): %s; "
         "trimwell/crc_reader %.2f\n",
         ratio, ratio <= 3 ? "met" : "MISSED", best_trimwell / best_crc);
  printf("CPU time: event_walker %.3f s, trimwell %.3f s, ratio %.2f\n",
         cpu_walker, cpu_trimwell, cpu_trimwell / cpu_walker);
  printf("trimwell peak RSS %.1f MiB (target at most 8 MiB): %s\n", rss_mib,
         rss_mib <= 8 ? "met" : "MISSED");
  return 0;
}
