// Times `binlog_print -v LOG` (every row decoded) against `read_events LOG`
// (the same reader without printing), both with their output thrown away
// and the log in the page cache, and reports the ratio of the best times
// and the printer's peak resident size.
//
// print_vs_read BINLOG_PRINT READ_EVENTS LOG ROUNDS

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/common/timed_run.h"

int main(int argc, char **argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s BINLOG_PRINT READ_EVENTS LOG ROUNDS\n", argv[0]);
    return 2;
  }
  const int rounds = std::max(1, atoi(argv[4]));
  double best_print = 1e30, best_read = 1e30;
  long peak_print = 0, peak_read = 0;
  for (int i = 0; i < rounds; i++) {
    // Alternated, so that neither side always runs on a warmer cache.
    const Timed_run read = timed_run({argv[2], argv[3]});
    const Timed_run print = timed_run({argv[1], "-v", argv[3]});
    if (read.status != 0 || print.status != 0) {
      fprintf(stderr, "a run failed: read %d, print %d\n", read.status,
              print.status);
      return 1;
    }
    best_read = std::min(best_read, read.seconds);
    best_print = std::min(best_print, print.seconds);
    peak_read = std::max(peak_read, read.peak_rss_kib);
    peak_print = std::max(peak_print, print.peak_rss_kib);
  }
  printf("read alone:   %.3f s (peak RSS %ld KiB)\n", best_read, peak_read);
  printf("print -v:     %.3f s (peak RSS %ld KiB)\n", best_print, peak_print);
  printf("ratio print/read: %.2f\n", best_print / best_read);
  return 0;
}
