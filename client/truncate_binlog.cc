#include "client/truncate_binlog.h"

#include <cstdio>

// Placeholder until the reading and cutting road is in place.
int truncate_binlog(const char *filename) {
  fprintf(stderr, "ERROR: %s: reading binary logs is not yet supported.\n", filename);
  return 1;
}
