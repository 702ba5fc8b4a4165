/*
 * Implements the host a loaded keyring plug-in talks to. Log builtins gather items into Log_record
 * entries, and a registry hands out the two log service tables and counts what is held. A memory
 * service puts a header before each block so frees can be checked and totals kept, and PSI
 * services register keys and count read-write lock events. The my_* runtime functions run over
 * POSIX calls and keep a per-thread error. Tests read all of this through the fake_host functions;
 * reset() restores the defaults but leaves the memory, registry and key state alone.
 */
#include "tests/plugin/fake_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "plugin/keyring_xaj/host_interface/host_runtime.h"
#include "plugin/keyring_xaj/host_interface/log_builtins.h"
#include "plugin/keyring_xaj/host_interface/psi_services.h"

// ---- Log builtins ---------------------------------------------------------

struct log_item_data {
  // Only item_set_int sets is_int; text is filled by the cstring and lexstring setters.
  log_item_type type;
  bool is_int = false;
  long long int_value = 0;
  std::string text;
};

// The line owns its items, and line_exit deletes them.
struct log_line {
  std::vector<log_item_data *> items;
};

namespace fake_host {
namespace {

// Guards records; line_submit appends to it and log_lines copies it.
std::mutex log_mutex;
std::vector<Log_record> records;

// Buffers from string_malloc not yet passed to string_free; blocks_outstanding adds this count, so
// a message buffer the plug-in never hands back shows up in the test teardown.
std::atomic<long long> string_blocks{0};

void *string_malloc(size_t length) {
  string_blocks++;
  return malloc(length);
}

// A null pointer is ignored and leaves the count unchanged.
void string_free(void *ptr) {
  if (ptr == nullptr) return;
  string_blocks--;
  free(ptr);
}

// Returns the length vsnprintf wanted, which can exceed size when the output was truncated; an
// encoding error gives 0.
size_t string_substitutev(char *to, size_t size, const char *format,
                          va_list args) {
  int n = vsnprintf(to, size, format, args);
  return n < 0 ? 0 : static_cast<size_t>(n);
}

log_line *line_init() { return new log_line(); }

void line_exit(log_line *ll) {
  for (log_item_data *item : ll->items) delete item;
  delete ll;
}

// Items are appended in the order they are set, so when two items share a type, line_submit keeps
// the later one.
log_item_data *line_item_set(log_line *ll, log_item_type type) {
  log_item_data *item = new log_item_data();
  item->type = type;
  ll->items.push_back(item);
  return item;
}

log_item_data *item_set_int(log_item_data *item, long long value) {
  item->is_int = true;
  item->int_value = value;
  return item;
}

log_item_data *item_set_cstring(log_item_data *item, const char *text) {
  item->text = text;
  return item;
}

// The text is copied before the buffer is freed. A message buffer must come from string_malloc, or
// string_blocks no longer balances.
log_item_data *item_set_lexstring(log_item_data *item, const char *text,
                                  size_t length) {
  item->text.assign(text, length);
  // The message item owns its buffer.
  if (item->type == LOG_ITEM_LOG_MESSAGE) string_free(const_cast<char *>(text));
  return item;
}

// Each item type is ORed in as a bit, so the result holds only those bits of mask whose types
// appear in the line.
log_item_type_mask line_item_types_seen(log_line *ll, log_item_type_mask mask) {
  log_item_type_mask seen = 0;
  for (log_item_data *item : ll->items) seen |= item->type;
  return seen & mask;
}

// Gives the format string for each error code the plug-in uses, and nullptr for any other code.
const char *errmsg_by_errcode(int errcode) {
  switch (errcode) {
    case 21: return "Can't create directory (OS errno %d - %s)";
    case 10935: return "Failed to allocate %zu bytes";
    case 11197: return "%s";
    case 11367: return "Could not truncate file '%s' (%s)";
    case 11368: return "Unknown runtime error %d";
    case 11369: return "key_id_file_dir must name a directory";
    case 11370: return "%s";
    case 11371: return "";
    default: return nullptr;
  }
}

// Fields with no matching item keep the Log_record defaults of -1 or empty. The line is not freed
// here; the plug-in still calls line_exit.
int line_submit(log_line *ll) {
  Log_record record;
  for (log_item_data *item : ll->items) {
    switch (item->type) {
      case LOG_ITEM_LOG_PRIO: record.prio = item->int_value; break;
      case LOG_ITEM_SQL_ERRCODE: record.errcode = item->int_value; break;
      case LOG_ITEM_SRV_SUBSYS: record.subsys = item->text; break;
      case LOG_ITEM_SRV_COMPONENT: record.component = item->text; break;
      case LOG_ITEM_SRC_FILE: record.src_file = item->text; break;
      case LOG_ITEM_SRC_LINE: record.src_line = item->int_value; break;
      case LOG_ITEM_SRC_FUNC: record.src_func = item->text; break;
      case LOG_ITEM_LOG_MESSAGE: record.message = item->text; break;
      default: break;
    }
  }
  // Only the append needs the lock; the record was built from thread-local data.
  std::lock_guard<std::mutex> guard(log_mutex);
  records.push_back(record);
  return 0;
}

// Aggregate initialisation is positional, so this order must match the fields of
// s_mysql_log_builtins.
s_mysql_log_builtins log_builtins_table = {
    line_init,        line_exit,        line_item_set,
    item_set_int,     item_set_cstring, item_set_lexstring,
    line_item_types_seen, errmsg_by_errcode, line_submit};

s_mysql_log_builtins_string log_string_table = {string_malloc, string_free,
                                                string_substitutev};

// ---- Registry ---------------------------------------------------------------

std::atomic<bool> offer_log{true};
// Set by offer_services, so a test can make the plug-in find one or both log services missing.
std::atomic<bool> offer_log_string{true};
// Handles from plugin_registry_acquire and services from registry_acquire that have not been
// released; the teardown expects both to be 0.
std::atomic<int> registry_count{0};
std::atomic<int> service_count{0};

// A name that is not offered returns 1, leaves *service untouched and does not change
// service_count.
int registry_acquire(const char *name, my_h_service *service) {
  void *found = nullptr;
  if (strcmp(name, "log_builtins.mysql_server") == 0 && offer_log)
    found = &log_builtins_table;
  else if (strcmp(name, "log_builtins_string.mysql_server") == 0 &&
           offer_log_string)
    found = &log_string_table;
  if (found == nullptr) return 1;
  *service = found;
  service_count++;
  return 0;
}

// Decrements without checking the handle, so a second release of the same service shows up as a
// negative count.
int registry_release(my_h_service) {
  service_count--;
  return 0;
}

s_mysql_registry registry_table = {registry_acquire, registry_release};

const s_mysql_registry *plugin_registry_acquire() {
  registry_count++;
  return &registry_table;
}

int plugin_registry_release(const s_mysql_registry *) {
  registry_count--;
  return 0;
}

plugin_registry_service_st registry_service_table = {plugin_registry_acquire,
                                                     plugin_registry_release};

// ---- Memory -----------------------------------------------------------------

std::atomic<long long> blocks{0};
std::atomic<long long> bytes{0};
std::atomic<int> last_flags{0};
std::atomic<unsigned> last_key{0};
// A value n greater than 0 makes the n-th host_malloc from now return null; 0 disables this.
std::atomic<long> fail_countdown{0};

struct Block_head {
  size_t size;
  size_t magic;
};
const size_t kMagic = 0x6b657972696e67;

// The flags and key are recorded even when the allocation then fails.
void *host_malloc(PSI_memory_key key, size_t size, myf_t flags) {
  last_flags = flags;
  last_key = key;
  // The loop decrements the countdown only while it is positive. compare_exchange_weak reloads
  // countdown on failure, so the test at 262 sees the value this call consumed. For example, after
  // fail_allocation_after(2) the first call takes 2 and succeeds, the second takes 1 and returns
  // null, and later calls see 0.
  long countdown = fail_countdown.load();
  while (countdown > 0 &&
         !fail_countdown.compare_exchange_weak(countdown, countdown - 1)) {
  }
  if (countdown == 1) return nullptr;
  // The header sits just before the pointer handed out, so host_free can step back one Block_head
  // to find the size and the magic value.
  Block_head *head = static_cast<Block_head *>(malloc(sizeof(Block_head) + size));
  if (head == nullptr) return nullptr;
  head->size = size;
  head->magic = kMagic;
  blocks++;
  bytes += static_cast<long long>(size);
  return head + 1;
}

// A pointer that did not come from host_malloc has no matching magic value, and the process aborts
// instead of freeing it.
void host_free(void *ptr) {
  if (ptr == nullptr) return;
  Block_head *head = static_cast<Block_head *>(ptr) - 1;
  if (head->magic != kMagic) abort();  // not from this service
  // Cleared before the block is released, so the header no longer carries the mark.
  head->magic = 0;
  blocks--;
  bytes -= static_cast<long long>(head->size);
  free(head);
}

mysql_malloc_service_st memory_service_table = {host_malloc, host_free};

// ---- Instrumentation --------------------------------------------------------

std::mutex key_mutex;
// Maps "category/name" to a key; next_key starts at 1, so registered_key can use 0 to mean not
// registered.
std::map<std::string, unsigned> keys;
unsigned next_key = 1;

// Writes each new key through m_key and records it. Keys are numbered across all categories, and
// registering a name again replaces its map entry with a fresh key.
template <class Info>
void register_keys(const char *category, Info *info, int count) {
  std::lock_guard<std::mutex> guard(key_mutex);
  for (int i = 0; i < count; i++) {
    *info[i].m_key = next_key;
    keys[std::string(category) + "/" + info[i].m_name] = next_key++;
  }
}

void register_memory(const char *category, PSI_memory_info *info, int count) {
  register_keys(category, info, count);
}
void register_rwlock(const char *category, PSI_rwlock_info *info, int count) {
  register_keys(category, info, count);
}
void register_file(const char *category, PSI_file_info *info, int count) {
  register_keys(category, info, count);
}

// Every rwlock and locker handle the plug-in gets points at one of these two objects; they are
// non-null but carry no state.
struct Fake_psi_object {
  int tag;
};
Fake_psi_object the_rwlock{1};
Fake_psi_object the_locker{2};

std::atomic<long long> read_waits{0};
std::atomic<long long> write_waits{0};
std::atomic<long long> unlocks{0};

PSI_rwlock *init_rwlock(PSI_rwlock_key, const void *) {
  return reinterpret_cast<PSI_rwlock *>(&the_rwlock);
}
void destroy_rwlock(PSI_rwlock *) {}
// Each instrumented read or write wait is counted, and the same locker is returned for both.
PSI_rwlock_locker *start_rdwait(PSI_rwlock_locker_state *, PSI_rwlock *,
                                PSI_rwlock_operation, const char *, unsigned) {
  read_waits++;
  return reinterpret_cast<PSI_rwlock_locker *>(&the_locker);
}
PSI_rwlock_locker *start_wrwait(PSI_rwlock_locker_state *, PSI_rwlock *,
                                PSI_rwlock_operation, const char *, unsigned) {
  write_waits++;
  return reinterpret_cast<PSI_rwlock_locker *>(&the_locker);
}
void end_wait(PSI_rwlock_locker *, int) {}
void unlock_rwlock(PSI_rwlock *) { unlocks++; }

// Returning a locker makes the plug-in take its instrumented path for name-based file operations.
PSI_file_locker *file_name_locker(PSI_file_locker_state *, PSI_file_key,
                                  PSI_file_operation, const char *,
                                  const void *) {
  return reinterpret_cast<PSI_file_locker *>(&the_locker);
}
// Descriptor waits are left uninstrumented, so both paths of the plug-in run.
PSI_file_locker *file_descriptor_locker(PSI_file_locker_state *, int,
                                        PSI_file_operation) {
  return nullptr;
}
void start_open(PSI_file_locker *, const char *, unsigned) {}
void end_open(PSI_file_locker *, int) {}
void start_wait(PSI_file_locker *, size_t, const char *, unsigned) {}
void end_wait_file(PSI_file_locker *, size_t) {}
void start_close(PSI_file_locker *, const char *, unsigned) {}
void end_close(PSI_file_locker *, int) {}

psi_memory_service_t memory_psi = {register_memory};
// end_wait fills both the read-wait and write-wait end slots.
psi_rwlock_service_t rwlock_psi = {register_rwlock, init_rwlock,  destroy_rwlock,
                                   start_rdwait,    end_wait,     start_wrwait,
                                   end_wait,        unlock_rwlock};
psi_file_service_t file_psi = {register_file, file_name_locker,
                               file_descriptor_locker, start_open,
                               end_open,      start_wait,
                               end_wait_file, start_close,
                               end_close};

// set_data_home points mysql_real_data_home_ptr into this string's buffer.
std::string data_home = "/nonexistent-data-home";

}  // namespace

// Returns a copy taken under the lock, so the caller iterates without holding it.
std::vector<Log_record> log_lines() {
  std::lock_guard<std::mutex> guard(log_mutex);
  return records;
}

std::vector<std::string> log_messages() {
  std::vector<std::string> out;
  for (const Log_record &r : log_lines()) out.push_back(r.message);
  return out;
}

void clear_log() {
  std::lock_guard<std::mutex> guard(log_mutex);
  records.clear();
}

mysql_malloc_service_st *memory_service() { return &memory_service_table; }
plugin_registry_service_st *registry_service() { return &registry_service_table; }

void offer_services(bool log_builtins, bool log_builtins_string) {
  offer_log = log_builtins;
  offer_log_string = log_builtins_string;
}

int registries_held() { return registry_count; }
int services_held() { return service_count; }
// Counts both memory-service blocks and log string buffers.
long long blocks_outstanding() { return blocks + string_blocks; }
long long bytes_outstanding() { return bytes; }
int last_malloc_flags() { return last_flags; }
unsigned last_malloc_key() { return last_key; }
void fail_allocation_after(long n) { fail_countdown = n; }

unsigned registered_key(const std::string &category, const std::string &name) {
  std::lock_guard<std::mutex> guard(key_mutex);
  auto it = keys.find(category + "/" + name);
  return it == keys.end() ? 0 : it->second;
}

long long rwlock_read_waits() { return read_waits; }
long long rwlock_write_waits() { return write_waits; }
long long rwlock_unlocks() { return unlocks; }

// Reassigning the string can move its buffer, so the global pointer is taken again after the
// assignment.
void set_data_home(const std::string &dir) {
  data_home = dir;
  mysql_real_data_home_ptr = &data_home[0];
}

// Leaves alone the block, byte and string counts, the registry and service counts, the last flags
// and key, the registered keys and the data home.
void reset() {
  clear_log();
  offer_services(true, true);
  fail_allocation_after(0);
  read_waits = 0;
  write_waits = 0;
  unlocks = 0;
}

}  // namespace fake_host

// ---- What the host exports to the plug-in -----------------------------------

psi_memory_service_t *psi_memory_service = &fake_host::memory_psi;
psi_rwlock_service_t *psi_rwlock_service = &fake_host::rwlock_psi;
psi_file_service_t *psi_file_service = &fake_host::file_psi;
char *mysql_real_data_home_ptr = const_cast<char *>("/nonexistent-data-home");

namespace {

// Set only by fail, so my_errno reports the last failure on this thread and is not cleared by a
// call that succeeds.
thread_local int thread_errno = 0;
std::mutex names_mutex;
// Descriptor to file name, filled by my_open and read by my_filename.
std::map<int, std::string> open_names;

int fail(int err) {
  thread_errno = err;
  return -1;
}

}  // namespace

int my_errno() { return thread_errno; }

// O_CLOEXEC keeps the descriptor out of any program a child process execs. The mode 0640 applies
// only when the file is created.
File my_open(const char *filename, int flags, myf) {
  int fd = open(filename, flags | O_CLOEXEC, 0640);
  if (fd < 0) return fail(errno);
  std::lock_guard<std::mutex> guard(names_mutex);
  open_names[fd] = filename;
  return fd;
}

// The name is dropped even if close then fails.
int my_close(File fd, myf) {
  {
    std::lock_guard<std::mutex> guard(names_mutex);
    open_names.erase(fd);
  }
  if (close(fd) != 0) return fail(errno);
  return 0;
}

// Retries on EINTR and stops at end of file with a short count that is not an error; for example,
// asking for 4 bytes of a 2-byte file returns 2 and leaves thread_errno unchanged. Without
// MF_UNTIL_DONE it returns after the first successful read.
size_t my_read(File fd, uchar *buffer, size_t count, myf MyFlags) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      return MY_FILE_ERROR;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    if (!(MyFlags & MF_UNTIL_DONE)) break;
  }
  return done;
}

// Retries on EINTR and keeps writing until count bytes are done or write fails.
size_t my_write(File fd, const uchar *buffer, size_t count, myf) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(fd, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      return MY_FILE_ERROR;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

my_off_t my_seek(File fd, my_off_t pos, int whence, myf) {
  off_t r = lseek(fd, static_cast<off_t>(pos), whence);
  if (r < 0) {
    fail(errno);
    return MY_FILEPOS_ERROR;
  }
  return static_cast<my_off_t>(r);
}

// Reports the position by seeking 0 bytes from the current one.
my_off_t my_tell(File fd, myf MyFlags) { return my_seek(fd, 0, SEEK_CUR, MyFlags); }

int my_sync(File fd, myf) { return fdatasync(fd) == 0 ? 0 : fail(errno); }

MY_STAT *my_stat(const char *path, MY_STAT *stat_area, myf) {
  if (stat(path, stat_area) != 0) {
    fail(errno);
    return nullptr;
  }
  return stat_area;
}

// flags is passed to mkdir as the permission mode.
int my_mkdir(const char *dir, int flags, myf) {
  return mkdir(dir, static_cast<mode_t>(flags)) == 0 ? 0 : fail(errno);
}

// Returns "UNOPENED" for a descriptor that my_open did not open or that my_close already closed.
const char *my_filename(File fd) {
  std::lock_guard<std::mutex> guard(names_mutex);
  auto it = open_names.find(fd);
  // The registry's strings live until the descriptor is closed.
  return it == open_names.end() ? "UNOPENED" : it->second.c_str();
}

// strerror_r is used in the form that returns a char pointer, which may point at a static string
// instead of buf; in that case the text is copied into buf so the caller always gets buf.
char *my_strerror(char *buf, size_t len, int nr) {
  const char *text = strerror_r(nr, buf, len);
  if (text != buf) snprintf(buf, len, "%s", text);
  return buf;
}

// Gives the runtime's format string for each error number used, and nullptr for any other.
const char *my_get_err_msg(int nr) {
  switch (nr) {
    case 2: return "Error reading file '%s' (OS errno %d - %s)";
    case 3: return "Error writing file '%s' (OS errno %d - %s)";
    case 4: return "Error on close of '%s' (OS errno %d - %s)";
    case 23: return "Out of resources when opening file '%s' (OS errno %d - %s)";
    case 27: return "Can't sync file '%s' to disk (OS errno %d - %s)";
    case 29: return "File '%s' not found (OS errno %d - %s)";
    case 33: return "Can't seek in file '%s' (OS errno %d - %s)";
    default: return nullptr;
  }
}

// Keeps everything up to and including the last slash; for example, "a/b/c" gives "a/b/" and
// length 4, and a name without a slash gives an empty string.
size_t dirname_part(char *to, const char *name, size_t *to_res_length) {
  const char *slash = strrchr(name, '/');
  size_t length = slash == nullptr ? 0 : static_cast<size_t>(slash - name) + 1;
  memcpy(to, name, length);
  to[length] = '\0';
  *to_res_length = length;
  return length;
}

// MurmurHash3 in its 32-bit form: it mixes 4-byte little-endian blocks, then the 1 to 3 leftover
// bytes, then the length, and finishes with the avalanche steps.
uint32_t murmur3_32(const uchar *key, size_t len, uint32_t seed) {
  const uint32_t c1 = 0xcc9e2d51, c2 = 0x1b873593;
  uint32_t h = seed;
  size_t blocks = len / 4;
  for (size_t i = 0; i < blocks; i++) {
    uint32_t k = static_cast<uint32_t>(key[4 * i]) |
                 static_cast<uint32_t>(key[4 * i + 1]) << 8 |
                 static_cast<uint32_t>(key[4 * i + 2]) << 16 |
                 static_cast<uint32_t>(key[4 * i + 3]) << 24;
    k *= c1;
    k = (k << 15) | (k >> 17);
    k *= c2;
    h ^= k;
    h = (h << 13) | (h >> 19);
    h = h * 5 + 0xe6546b64;
  }
  const uchar *tail = key + blocks * 4;
  uint32_t k = 0;
  // The cases fall through so a 3-byte tail also takes in its second and first bytes; a length
  // that is a multiple of 4 skips the tail entirely.
  switch (len & 3) {
    case 3: k ^= static_cast<uint32_t>(tail[2]) << 16; [[fallthrough]];
    case 2: k ^= static_cast<uint32_t>(tail[1]) << 8; [[fallthrough]];
    case 1:
      k ^= tail[0];
      k *= c1;
      k = (k << 15) | (k >> 17);
      k *= c2;
      h ^= k;
  }
  h ^= static_cast<uint32_t>(len);
  h ^= h >> 16;
  h *= 0x85ebca6b;
  h ^= h >> 13;
  h *= 0xc2b2ae35;
  h ^= h >> 16;
  return h;
}
