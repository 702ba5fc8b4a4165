#ifndef MY_SYS_H
#define MY_SYS_H

// The runtime: start-up and shut-down, process globals and hooks, the
// my_malloc family and the once-allocator, file operations and the
// open-file registry.
//
// Calls take a trailing flags word (MyFlags, the MF_* names below) and
// report failure by their result; every failure also sets the calling
// thread's my_errno().

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>

#include "my_inttypes.h"
#include "my_thread.h"

#ifndef FN_REFLEN
#define FN_REFLEN 512  // capacity of a file-name buffer, terminator included
#endif

// ---- MyFlags ------------------------------------------------------------

// Reads and writes: a short transfer fails (success returns 0); reported.
#define MF_ALL_OR_REPORT 2
// Reads and writes: a short transfer fails (success returns 0).
#define MF_ALL_OR_FAIL 4
// Report failures; an allocation failure also ends the process (status 1).
#define MF_FATAL 8
// Report failures.
#define MF_REPORT 16
// Writes: wait for space on a full disk; my_sync: a descriptor that cannot
// be synced is not an error.
#define MF_WAIT_ON_FULL 32
// Allocations: fill the new memory with zero bytes (same bit as above).
#define MF_ZEROFILL 32
// Writes: announce the wait for disk space through the stage hook.
#define MF_SHOW_WAIT 64
// init_io_cache: do not learn the file's size (a file being written, or one
// that is not seekable); the cache's end of file is then unbounded.
#define MF_DONT_CHECK_FILESIZE 128
// my_read: keep reading after a partial read; my_dir: do not sort.
#define MF_UNTIL_DONE 512
// my_dir: stat every entry.
#define MF_WANT_STAT 1024

// Result of a failed transfer.
#define MY_FILE_ERROR ((size_t)-1)

// Bits of my_end()'s argument.
#define MY_CHECK_ERROR 1  // warn about files left open
#define MY_GIVE_INFO 2    // print the resource-usage report

// ---- Start-up, shut-down, process globals -------------------------------

// False on success (and at once when already started).
bool my_init();
void my_end(int infoflag);

extern bool my_init_done;
extern int my_umask;      // mode given to open() for new files
extern int my_umask_dir;  // mode for new directories
extern char *home_dir;    // HOME in internal form, or null
extern char home_dir_buff[FN_REFLEN];
extern char curr_dir[FN_REFLEN];  // known working directory, "" if unknown
extern const char *my_progname;   // argv[0]; messages use its base name

extern mysql_mutex_t THR_LOCK_malloc, THR_LOCK_open, THR_LOCK_charset,
    THR_LOCK_lock, THR_LOCK_myisam, THR_LOCK_myisam_mmap, THR_LOCK_heap,
    THR_LOCK_net;

// Octal when the first non-blank is '0', else decimal; 0 without digits.
int atoi_octal(const char *str);

// The calling thread's error number.
int my_errno();
void set_my_errno(int err);

// Hooks a host program may replace. The runtime passes a null thread
// context; the defaults do nothing (is_killed_hook answers "not killed").
extern int (*is_killed_hook)(const void *thd);
extern void (*enter_stage_hook)(void *thd, const PSI_stage_info *new_stage,
                                PSI_stage_info *old_stage,
                                const char *calling_func,
                                const char *calling_file,
                                const unsigned int calling_line);
extern void (*set_waiting_for_disk_space_hook)(void *thd, bool waiting);
extern void (*enter_cond_hook)(void *thd, mysql_cond_t *cond,
                               mysql_mutex_t *mutex,
                               const PSI_stage_info *stage,
                               PSI_stage_info *old_stage,
                               const char *src_function, const char *src_file,
                               int src_line);
extern void (*exit_cond_hook)(void *thd, const PSI_stage_info *stage,
                              const char *src_function, const char *src_file,
                              int src_line);
extern void (*my_abort_func)();

// Calls my_abort_func, then abort() should it return.
[[noreturn]] void my_abort();
void set_my_abort(void (*new_my_abort_func)());

// The runtime's instrumentation keys ("mysys").
void my_init_mysys_psi_keys();
extern PSI_mutex_key key_BITMAP_mutex, key_IO_CACHE_append_buffer_lock,
    key_IO_CACHE_SHARE_mutex, key_KEY_CACHE_cache_lock, key_THR_LOCK_charset,
    key_THR_LOCK_heap, key_THR_LOCK_lock, key_THR_LOCK_malloc,
    key_THR_LOCK_myisam, key_THR_LOCK_myisam_mmap, key_THR_LOCK_net,
    key_THR_LOCK_open, key_THR_LOCK_threads, key_TMPDIR_mutex;
extern PSI_rwlock_key key_SAFE_HASH_lock;
extern PSI_cond_key key_IO_CACHE_SHARE_cond, key_IO_CACHE_SHARE_cond_writer,
    key_THR_COND_threads;
extern PSI_file_key key_file_charset, key_file_cnf, key_file_proc_meminfo;
extern PSI_memory_key key_memory_charset_file, key_memory_charset_loader,
    key_memory_lf_node, key_memory_lf_dynarray, key_memory_lf_slist,
    key_memory_LIST, key_memory_IO_CACHE, key_memory_KEY_CACHE,
    key_memory_SAFE_HASH_ENTRY, key_memory_MY_TMPDIR_full_list,
    key_memory_MY_BITMAP_bitmap, key_memory_my_compress_alloc,
    key_memory_my_err_head, key_memory_my_file_info, key_memory_MY_DIR,
    key_memory_MY_STAT, key_memory_QUEUE, key_memory_DYNAMIC_STRING;
extern PSI_stage_info stage_waiting_for_disk_space;

// ---- Memory -------------------------------------------------------------

// Every my_malloc block carries this header in the 32 bytes in front of the
// address handed out, so my_free needs no size.
struct my_memory_header {
  PSI_memory_key m_key;
  unsigned int m_magic;  // 1234 while live, 0xDEAD once freed
  size_t m_size;         // the size asked for
  PSI_thread *m_owner;
};
#define MY_MEMORY_HEADER_SIZE 32

// Flags: MF_FATAL, MF_REPORT, MF_ZEROFILL. Null on failure.
void *my_malloc(PSI_memory_key key, size_t size, myf flags);
// A null block acts like my_malloc; on failure the old block is untouched.
void *my_realloc(PSI_memory_key key, void *ptr, size_t size, myf flags);
void my_free(void *ptr);
void *my_memdup(PSI_memory_key key, const void *from, size_t length, myf flags);
char *my_strdup(PSI_memory_key key, const char *from, myf flags);
// Copies length bytes and adds a terminator.
char *my_strndup(PSI_memory_key key, const char *from, size_t length,
                 myf flags);
// Charges the block to the calling thread.
void my_claim(const void *ptr, bool claim);
// Writes c into min(dest_max, n) bytes; never dropped as a dead store.
void memset_s(void *dest, size_t dest_max, int c, size_t n);
// my_multi_malloc(key, flags, &p1, (uint)len1, &p2, (uint)len2, ..., nullptr):
// one block holding the pieces in order, each length rounded up to 8.
// Returns the block (the first piece) or null.
void *my_multi_malloc(PSI_memory_key key, myf flags, ...);

// Once-allocator: memory that lives until my_once_free() (called by
// my_end).
struct USED_MEM {
  USED_MEM *next;
  unsigned int left;  // bytes still free
  unsigned int size;  // chunk size, header included
};
extern USED_MEM *my_once_root_block;
extern unsigned int my_once_extra;  // normal chunk size, 4088

void *my_once_alloc(size_t size, myf MyFlags);
char *my_once_strdup(const char *src, myf myflags);
void *my_once_memdup(const void *src, size_t len, myf myflags);
void my_once_free();

// ---- Files --------------------------------------------------------------

typedef struct stat MY_STAT;

// Identity of a file, to recognise the same file under another name.
struct ST_FILE_ID {
  dev_t st_dev;
  ino_t st_ino;
};

// Opens with mode my_umask for new files; registers the name. -1 on failure
// (message 29 under MF_FATAL or MF_REPORT).
File my_open(const char *filename, int flags, myf MyFlags);
// my_open with O_CREAT and the caller's mode masked by my_umask
// (message 1).
File my_create(const char *filename, int create_flags, int access_flags,
               myf MyFlags);
// Removes the registry entry, then closes; close()'s result.
int my_close(File fd, myf MyFlags);
// Transfers return the byte count, 0 for a complete transfer under
// MF_ALL_OR_REPORT / MF_ALL_OR_FAIL, or MY_FILE_ERROR.
size_t my_read(File fd, uchar *buffer, size_t count, myf MyFlags);
size_t my_pread(File fd, uchar *buffer, size_t count, my_off_t offset,
                myf MyFlags);
size_t my_write(File fd, const uchar *buffer, size_t count, myf MyFlags);
size_t my_pwrite(File fd, const uchar *buffer, size_t count, my_off_t offset,
                 myf MyFlags);
// The new position, or MY_FILEPOS_ERROR (message 33 under MF_REPORT).
my_off_t my_seek(File fd, my_off_t pos, int whence, myf MyFlags);
my_off_t my_tell(File fd, myf MyFlags);
// fdatasync(); 0 or -1.
int my_sync(File fd, myf MyFlags);
// Functions called before and after every my_sync (null: none).
void thr_set_sync_wait_callback(void (*before_sync)(), void (*after_sync)());
// Makes the file newlength bytes long, cutting it or appending filler.
// True on failure. Moves the file position: to the old end, or past the
// filler written.
bool my_chsize(File fd, my_off_t newlength, int filler, myf MyFlags);
int my_fstat(File fd, MY_STAT *stat_area);
// The area, or null (message 13 under MF_FATAL or MF_REPORT).
MY_STAT *my_stat(const char *path, MY_STAT *stat_area, myf MyFlags);
// unlink(); 0 or -1 (message 6 under MF_FATAL or MF_REPORT).
int my_delete(const char *name, myf MyFlags);
// mkdir() with mode masked by my_umask_dir; 0 or -1 (message 21 under
// MF_FATAL or MF_REPORT).
int my_mkdir(const char *dir, int flags, myf MyFlags);
// Raises the limit of open descriptors to at least files; the limit in
// force.
uint my_set_max_open_files(uint files);

// Directory listing.
struct fileinfo {
  char *name;
  MY_STAT *mystat;  // only with MF_WANT_STAT
};
struct MY_DIR {
  fileinfo *dir_entry;
  uint number_off_files;
};
MY_DIR *my_dir(const char *path, myf MyFlags);
void my_dirend(MY_DIR *buffer);

// Links and names. my_readlink: 0, 1 when not a link (the name is copied),
// -1 on failure.
int my_readlink(char *to, const char *filename, myf MyFlags);
int my_symlink(const char *content, const char *linkname, myf MyFlags);
// True for a symbolic link; otherwise fills file_id (when not null).
bool my_is_symlink(const char *filename, ST_FILE_ID *file_id);
int my_realpath(char *to, const char *filename, myf MyFlags);
bool my_is_same_file(File file, const ST_FILE_ID *file_id);
int my_getwd(char *buf, size_t size, myf MyFlags);
int my_setwd(const char *dir, myf MyFlags);
bool test_if_hard_path(const char *dir_name);
bool has_path(const char *name);

// Streams, registered like descriptors.
FILE *my_fopen(const char *filename, int flags, myf MyFlags);
FILE *my_fdopen(File fd, const char *filename, int flags, myf MyFlags);
FILE *my_freopen(const char *path, const char *mode, FILE *stream);
int my_fclose(FILE *stream, myf MyFlags);
size_t my_fread(FILE *stream, uchar *buffer, size_t count, myf MyFlags);
size_t my_fwrite(FILE *stream, const uchar *buffer, size_t count, myf MyFlags);
my_off_t my_fseek(FILE *stream, my_off_t pos, int whence);
my_off_t my_ftell(FILE *stream);
File my_fileno(FILE *stream);

// ---- Open-file registry -------------------------------------------------

// Name under which fd was opened; "<fd out of range>" or "<unopen fd>"
// otherwise. Valid until the entry is replaced or removed.
const char *my_filename(File fd);

extern ulong my_file_opened;        // open descriptors of the file kinds
extern ulong my_stream_opened;      // open streams
extern ulong my_file_total_opened;  // both

namespace file_info {

enum class OpenType : char {
  UNOPEN = 0,
  FILE_BY_OPEN,
  FILE_BY_CREATE,
  STREAM_BY_FOPEN,
  STREAM_BY_FDOPEN,
  FILE_BY_MKSTEMP,
  FILE_BY_O_TMPFILE
};

// Remembers a copy of name for fd (replacing an earlier entry) and counts
// it.
void RegisterFilename(File fd, const char *name, OpenType type_of_file);
void UnregisterFilename(File fd);
void CountFileOpen(OpenType pt, OpenType ct);
void CountFileClose(OpenType ct);

}  // namespace file_info

void MyFileInit();
void MyFileEnd();

#endif  // MY_SYS_H
