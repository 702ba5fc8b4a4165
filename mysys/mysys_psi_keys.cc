// The runtime's instrumentation keys, registered under "mysys".

#include "my_sys.h"
#include "mysql/psi/psi_thread.h"

// Zero-initialized globals. Their addresses are stored in the info tables below, so the register
// call of whichever service is installed can set them. The no-op register functions ignore those
// addresses, so under them every key stays 0.
PSI_mutex_key key_BITMAP_mutex, key_IO_CACHE_append_buffer_lock,
    key_IO_CACHE_SHARE_mutex, key_KEY_CACHE_cache_lock, key_THR_LOCK_charset,
    key_THR_LOCK_heap, key_THR_LOCK_lock, key_THR_LOCK_malloc,
    key_THR_LOCK_myisam, key_THR_LOCK_myisam_mmap, key_THR_LOCK_net,
    key_THR_LOCK_open, key_THR_LOCK_threads, key_TMPDIR_mutex;
// The only rwlock key here; all_mysys_rwlocks carries its address.
PSI_rwlock_key key_SAFE_HASH_lock;
// all_mysys_conds carries the address of each of these condition keys.
PSI_cond_key key_IO_CACHE_SHARE_cond, key_IO_CACHE_SHARE_cond_writer,
    key_THR_COND_threads;
// all_mysys_files registers these file keys under the short names "charset", "cnf" and
// "proc_meminfo".
PSI_file_key key_file_charset, key_file_cnf, key_file_proc_meminfo;
// all_mysys_memory lists each memory key, in this same order, with a name close to the variable's.
PSI_memory_key key_memory_charset_file, key_memory_charset_loader,
    key_memory_lf_node, key_memory_lf_dynarray, key_memory_lf_slist,
    key_memory_LIST, key_memory_IO_CACHE, key_memory_KEY_CACHE,
    key_memory_SAFE_HASH_ENTRY, key_memory_MY_TMPDIR_full_list,
    key_memory_MY_BITMAP_bitmap, key_memory_my_compress_alloc,
    key_memory_my_err_head, key_memory_my_file_info, key_memory_MY_DIR,
    key_memory_MY_STAT, key_memory_QUEUE, key_memory_DYNAMIC_STRING;
// The key field starts at 0. all_mysys_stages holds a pointer to this object rather than a copy,
// so the stage service receives this very instance.
PSI_stage_info stage_waiting_for_disk_space = {0, "Waiting for disk space", 0,
                                               PSI_DOCUMENT_ME};

namespace {

// Has internal linkage, unlike the other keys: its only reference is all_mysys_thread.
PSI_thread_key key_thread_timer_notifier;

// Each entry pairs a key's address with the name it is registered under. The THR_LOCK_* entries
// carry PSI_FLAG_SINGLETON, and the rest have no flags.
PSI_mutex_info all_mysys_mutexes[] = {
    {&key_BITMAP_mutex, "BITMAP::mutex", 0, 0, PSI_DOCUMENT_ME},
    {&key_IO_CACHE_append_buffer_lock, "IO_CACHE::append_buffer_lock", 0, 0,
     PSI_DOCUMENT_ME},
    {&key_IO_CACHE_SHARE_mutex, "IO_CACHE::SHARE_mutex", 0, 0, PSI_DOCUMENT_ME},
    {&key_KEY_CACHE_cache_lock, "KEY_CACHE::cache_lock", 0, 0, PSI_DOCUMENT_ME},
    {&key_THR_LOCK_charset, "THR_LOCK_charset", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_heap, "THR_LOCK_heap", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_lock, "THR_LOCK_lock", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_malloc, "THR_LOCK_malloc", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_myisam, "THR_LOCK_myisam", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_myisam_mmap, "THR_LOCK_myisam_mmap", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_net, "THR_LOCK_net", PSI_FLAG_SINGLETON, 0, PSI_DOCUMENT_ME},
    {&key_THR_LOCK_open, "THR_LOCK_open", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_LOCK_threads, "THR_LOCK_threads", PSI_FLAG_SINGLETON, 0,
     PSI_DOCUMENT_ME},
    {&key_TMPDIR_mutex, "TMPDIR_mutex", 0, 0, PSI_DOCUMENT_ME}};

// A one-element table. count_of still gives the right count of 1 because it is deduced from the
// array type.
PSI_rwlock_info all_mysys_rwlocks[] = {
    {&key_SAFE_HASH_lock, "SAFE_HASH::lock", 0, 0, PSI_DOCUMENT_ME}};

// The two IO_CACHE_SHARE conditions and THR_COND_threads are registered together in one call.
PSI_cond_info all_mysys_conds[] = {
    {&key_IO_CACHE_SHARE_cond, "IO_CACHE_SHARE::cond", 0, 0, PSI_DOCUMENT_ME},
    {&key_IO_CACHE_SHARE_cond_writer, "IO_CACHE_SHARE::cond_writer", 0, 0,
     PSI_DOCUMENT_ME},
    {&key_THR_COND_threads, "THR_COND_threads", 0, 0, PSI_DOCUMENT_ME}};

// The names here are plain words without a class prefix, unlike the mutex names.
PSI_file_info all_mysys_files[] = {
    {&key_file_charset, "charset", 0, 0, PSI_DOCUMENT_ME},
    {&key_file_cnf, "cnf", 0, 0, PSI_DOCUMENT_ME},
    {&key_file_proc_meminfo, "proc_meminfo", 0, 0, PSI_DOCUMENT_ME}};

// An array of pointers, because register_stage takes PSI_stage_info ** rather than an array of
// values.
PSI_stage_info *all_mysys_stages[] = {&stage_waiting_for_disk_space};

// Eighteen entries, one for each key declared above.
PSI_memory_info all_mysys_memory[] = {
    {&key_memory_charset_file, "charset_file", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_charset_loader, "charset_loader", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_lf_node, "lf_node", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_lf_dynarray, "lf_dynarray", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_lf_slist, "lf_slist", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_LIST, "LIST", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_IO_CACHE, "IO_CACHE", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_KEY_CACHE, "KEY_CACHE", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_SAFE_HASH_ENTRY, "SAFE_HASH_ENTRY", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_MY_TMPDIR_full_list, "MY_TMPDIR::full_list", 0, 0,
     PSI_DOCUMENT_ME},
    {&key_memory_MY_BITMAP_bitmap, "MY_BITMAP::bitmap", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_my_compress_alloc, "my_compress_alloc", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_my_err_head, "my_err_head", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_my_file_info, "my_file_info", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_MY_DIR, "MY_DIR", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_MY_STAT, "MY_STAT", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_QUEUE, "QUEUE", 0, 0, PSI_DOCUMENT_ME},
    {&key_memory_DYNAMIC_STRING, "DYNAMIC_STRING", 0, 0, PSI_DOCUMENT_ME}};

// The thread entry has an extra name, "timer_notifier", before its flags. It is also marked
// PSI_FLAG_SINGLETON.
PSI_thread_info all_mysys_thread[] = {
    {&key_thread_timer_notifier, "thread_timer_notifier", "timer_notifier",
     PSI_FLAG_SINGLETON, 0, PSI_DOCUMENT_ME}};

// Deduces N from a reference to an array, so each count follows its table when entries are added
// or removed. Passing a plain pointer would not compile.
template <typename T, int N>
constexpr int count_of(T (&)[N]) {
  return N;
}

}  // namespace

// Registers all seven tables under "mysys" through whatever the psi_*_service pointers hold at the
// moment of the call. If this runs while the no-op services are installed, nothing is recorded and
// the keys stay 0. It therefore has to follow the set_psi_*_service calls for instrumentation to
// take effect.
void my_init_mysys_psi_keys() {
  const char *category = "mysys";
  psi_mutex_service->register_mutex(category, all_mysys_mutexes,
                                    count_of(all_mysys_mutexes));
  psi_rwlock_service->register_rwlock(category, all_mysys_rwlocks,
                                      count_of(all_mysys_rwlocks));
  psi_cond_service->register_cond(category, all_mysys_conds,
                                  count_of(all_mysys_conds));
  psi_file_service->register_file(category, all_mysys_files,
                                  count_of(all_mysys_files));
  // The stage service receives the array of pointers, with a count of 1.
  psi_stage_service->register_stage(category, all_mysys_stages,
                                    count_of(all_mysys_stages));
  psi_memory_service->register_memory(category, all_mysys_memory,
                                      count_of(all_mysys_memory));
  psi_thread_service->register_thread(category, all_mysys_thread,
                                      count_of(all_mysys_thread));
}
