// Runs the whole road of one file: the input is written as a binary log
// file and truncate_binlog handles it once in every mode, the file written
// anew before each run. Besides the sanitizers, every run must leave the
// file either unchanged or as an unchanged prefix of the input, ending at an
// event boundary, followed by exactly one Rotate event that names the cut;
// anything else is a cut in a wrong place, and the fuzzer stops on it.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "client/gtid_client.h"
#include "client/trimwell.h"
#include "client/truncate_binlog.h"
#include "my_byteorder.h"
#include "my_sys.h"
#include "sql/format_description_log_event.h"
#include "sql/log_event.h"

namespace {

constexpr my_time_t NO_CUT_OFF = 32536771199LL;
const char BASE_NAME[] = "fuzz-bin.000001";

std::string *log_path;

struct Mode {
  const char *name;
  bool trim;
  bool force;
  bool datetime;
};

const Mode modes[] = {
    {"read only", false, false, false},
    {"trim", true, false, false},
    {"append", false, true, false},
    {"datetime", false, false, true},
    {"datetime and trim", true, false, true},
};

void remove_log() {
  unlink(log_path->c_str());
  rmdir(log_path->substr(0, log_path->rfind('/')).c_str());
}

bool write_log(const uint8_t *data, size_t size) {
  int fd = open(log_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return true;
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += n;
  }
  return close(fd) != 0 || done != size;
}

bool read_log(std::string *bytes) {
  FILE *file = fopen(log_path->c_str(), "rb");
  if (file == nullptr) return true;
  bytes->clear();
  char block[8192];
  size_t n;
  while ((n = fread(block, 1, sizeof(block), file)) > 0) bytes->append(block, n);
  fclose(file);
  return false;
}

[[noreturn]] void wrong_result(const Mode &mode, const char *what) {
  fprintf(stderr, "truncate_road_fuzzer: mode %s: %s\n", mode.name, what);
  abort();
}

// Whether `after` is the first `cut` bytes of `before` followed by one
// Rotate event naming the file and `cut`, with or without a checksum.
bool is_cut_with_rotate(const std::string &before, const std::string &after,
                        uint64_t *cut) {
  const size_t body = 8 + sizeof(BASE_NAME) - 1;
  for (size_t checksum : {size_t(0), size_t(4)}) {
    size_t length = 19 + body + checksum;
    if (after.size() < length) continue;
    size_t at = after.size() - length;
    const unsigned char *event =
        reinterpret_cast<const unsigned char *>(after.data()) + at;
    if (event[4] != 4 || uint4korr(event + 9) != length) continue;
    if (uint8korr(event + 19) != at) continue;
    if (memcmp(event + 27, BASE_NAME, sizeof(BASE_NAME) - 1) != 0) continue;
    if (at < 4 || at > before.size()) continue;
    if (before.compare(0, at, after, 0, at) != 0) continue;
    *cut = at;
    return true;
  }
  return false;
}

// Whether `cut` lies where an event of the input begins or where the magic
// ends, following the length fields from offset 4 as the reader does.
bool is_event_boundary(const std::string &log, uint64_t cut) {
  const unsigned char *bytes =
      reinterpret_cast<const unsigned char *>(log.data());
  uint64_t at = 4;
  while (at < cut && at + 19 <= log.size()) {
    uint64_t length = uint4korr(bytes + at + 9);
    if (length < 19) break;
    at += length;
  }
  return at == cut;
}

void check_result(const Mode &mode, const std::string &before,
                  const std::string &after) {
  if (after == before) return;
  if (!mode.trim && !mode.force && !mode.datetime)
    wrong_result(mode, "the file changed although no mode was given");
  uint64_t cut = 0;
  if (!is_cut_with_rotate(before, after, &cut))
    wrong_result(mode, "the file is not a prefix of the input and a Rotate "
                       "event naming the cut");
  // Zeros alone after the last event (a pre-allocated file, or one a crash
  // extended) hold nothing to keep: append-only mode cuts them.
  if (mode.force && before.find_first_not_of('\0', cut) != std::string::npos)
    wrong_result(mode, "appending overwrote bytes of the input");
  if (!is_event_boundary(before, cut))
    wrong_result(mode, "the cut is not at an event boundary");
}

// Whether an event header in the input claims far more bytes than the input
// holds. The reader allocates every event's claimed length (up to 1 GiB)
// before it finds the body missing; that is cheap in a plain build, but
// under the address checker each such buffer costs about a second, which
// would leave the fuzzer running a handful of inputs a minute. Lengths that
// run a little past the end still get through, so the cut-off tail paths
// stay covered.
bool claims_huge_event(const uint8_t *data, size_t size) {
  const uint64_t slack = 64 * 1024;
  uint64_t at = 4;
  while (at + 19 <= size) {
    uint64_t length = uint4korr(data + at + 9);
    if (length > size + slack) return true;
    if (length < 19) return false;
    at += length;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  my_init();
  gtid_client_init();
  const char *top = getenv("TMPDIR");
  std::string pattern = std::string(top && *top ? top : "/tmp") +
                        "/trimwell-fuzz-XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr) {
    perror("mkdtemp");
    exit(1);
  }
  log_path = new std::string(pattern + "/" + BASE_NAME);
  atexit(remove_log);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (claims_huge_event(data, size)) return -1;
  std::string before(reinterpret_cast<const char *>(data), size);
  // A cut-off just after the first event's second: where timestamps rise,
  // the datetime runs cut somewhere inside the file.
  my_time_t cut_off =
      size >= 8 ? (my_time_t)uint4korr(data + 4) + 1 : NO_CUT_OFF;

  for (const Mode &mode : modes) {
    if (write_log(data, size)) {
      perror("writing the fuzzed log");
      abort();
    }
    trim_tail_incomplete_trx = mode.trim;
    force_append_rotate_event = mode.force;
    truncate_datetime = mode.datetime ? cut_off : NO_CUT_OFF;
    truncate_binlog(log_path->c_str());
    fflush(stdout);
    // As trimwell does at exit: a description left over from one input to
    // the next looks like a leak to the fuzzer, which then runs its slow
    // leak check on every input.
    delete glob_description_event;
    glob_description_event = nullptr;

    std::string after;
    if (read_log(&after)) {
      perror("reading the fuzzed log back");
      abort();
    }
    check_result(mode, before, after);
  }
  trim_tail_incomplete_trx = false;
  force_append_rotate_event = false;
  truncate_datetime = NO_CUT_OFF;
  return 0;
}
