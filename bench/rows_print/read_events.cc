// The baseline of the row printing benchmark: reads every event of a log
// into its event object with the reader the printer uses, and prints
// nothing but the count.
//
// read_events FILE

#include <cstdio>
#include <memory>

#include "client/orvane_reader.h"
#include "my_sys.h"
#include "sql/log_event.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  if (my_init()) return 1;
  Orvane_file_reader reader(true, 1073741824);
  if (reader.open(argv[1])) {
    fprintf(stderr, "%s: %s\n", argv[1], reader.get_error_str());
    return 1;
  }
  unsigned long long events = 0;
  for (;;) {
    std::unique_ptr<Log_event> ev(reader.read_event_object());
    if (ev == nullptr) break;
    events++;
  }
  printf("%llu events\n", events);
  const int result = reader.error().has_fatal_error() ? 1 : 0;
  my_end(0);
  return result;
}
