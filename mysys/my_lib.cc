// Directory listings.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "my_alloc.h"
#include "my_sys.h"
#include "mysys/file_error_report.h"
#include "mysys_err.h"

namespace {

// Slots in the first entries array; each time it fills the count doubles, 100 to 200 to 400.
const size_t ENTRIES_START = 100;
// Block size of the MEM_ROOT that holds entry names and MY_STAT records.
const size_t NAMES_BLOCK_SIZE = 32768;

// Everything a listing owns, in one my_malloc block: the MY_DIR handed out
// is the first member, so my_dirend can find the rest from it.
struct Dir_listing {
  MY_DIR dir;
  // A separate my_malloc array with capacity slots, of which dir.number_off_files are used.
  fileinfo *entries;
  size_t capacity;
  // Built by placement new in the my_malloc block, so it must be destroyed by hand.
  MEM_ROOT names;
};

// The entries array and the names go before the block that holds their pointers.
void free_listing(Dir_listing *listing) {
  my_free(listing->entries);
  listing->names.~MEM_ROOT();
  my_free(listing);
}

// The directory name with a trailing '/', for joining entry names to it.
void directory_prefix(char *to, const char *path) {
  // An empty path lists ".", joined as "./".
  const char *dir = path[0] != '\0' ? path : ".";
  size_t len = strnlen(dir, FN_REFLEN - 2);
  memcpy(to, dir, len);
  if (len == 0 || to[len - 1] != '/') to[len++] = '/';
  to[len] = '\0';
}

// Adds one entry; true on failure.
bool add_entry(Dir_listing *listing, const char *dirname,
               const char *entry_name, myf MyFlags) {
  fileinfo entry;
  entry.name = strdup_root(&listing->names, entry_name);
  entry.mystat = nullptr;
  if (entry.name == nullptr) return true;
  if ((MyFlags & MF_WANT_STAT) != 0) {
    entry.mystat =
        static_cast<MY_STAT *>(listing->names.Alloc(sizeof(MY_STAT)));
    if (entry.mystat == nullptr) return true;
    memset(entry.mystat, 0, sizeof(MY_STAT));
    char full_name[FN_REFLEN * 2];
    snprintf(full_name, sizeof(full_name), "%s%s", dirname, entry_name);
    // The memset means that a stat which writes nothing leaves mode 0, and the entry is dropped.
    my_stat(full_name, entry.mystat, MyFlags);
    // What the owner cannot read is left out of the listing.
    if ((entry.mystat->st_mode & S_IRUSR) == 0) return false;
  }
  // On failure my_realloc leaves the old array in place, still owned by the listing, so
  // free_listing releases it.
  if (listing->dir.number_off_files == listing->capacity) {
    size_t capacity = listing->capacity * 2;
    fileinfo *grown = static_cast<fileinfo *>(my_realloc(
        key_memory_MY_DIR, listing->entries, capacity * sizeof(fileinfo),
        MyFlags & (MF_FATAL | MF_REPORT)));
    if (grown == nullptr) return true;
    listing->entries = grown;
    listing->capacity = capacity;
  }
  listing->entries[listing->dir.number_off_files++] = entry;
  return false;
}

}  // namespace

MY_DIR *my_dir(const char *path, myf MyFlags) {
  char dirname[FN_REFLEN];
  directory_prefix(dirname, path);

  DIR *dirp = opendir(dirname);
  Dir_listing *listing = nullptr;
  if (dirp == nullptr) goto error;

  listing = static_cast<Dir_listing *>(
      my_malloc(key_memory_MY_DIR, sizeof(Dir_listing), MyFlags));
  if (listing == nullptr) goto error;
  // Built before anything can jump to error with listing set, because free_listing runs the
  // destructor.
  new (&listing->names) MEM_ROOT(key_memory_MY_DIR, NAMES_BLOCK_SIZE);
  listing->capacity = ENTRIES_START;
  listing->dir.number_off_files = 0;
  listing->entries = static_cast<fileinfo *>(
      my_malloc(key_memory_MY_DIR, ENTRIES_START * sizeof(fileinfo), MyFlags));
  if (listing->entries == nullptr) goto error;

  for (;;) {
    // Cleared so that a null from readdir can tell the end of the directory (errno still 0) from a
    // failure.
    errno = 0;
    struct dirent *dp = readdir(dirp);
    if (dp == nullptr) {
      if (errno != 0) goto error;
      break;
    }
    if (add_entry(listing, dirname, dp->d_name, MyFlags)) goto error;
  }
  closedir(dirp);
  dirp = nullptr;

  listing->dir.dir_entry = listing->entries;
  // With MF_UNTIL_DONE the entries stay in readdir order; otherwise they are sorted bytewise by
  // strcmp.
  if ((MyFlags & MF_UNTIL_DONE) == 0)
    std::sort(listing->entries,
              listing->entries + listing->dir.number_off_files,
              [](const fileinfo &a, const fileinfo &b) {
                return strcmp(a.name, b.name) < 0;
              });
  return &listing->dir;

error:
  set_my_errno(errno);
  if (dirp != nullptr) closedir(dirp);
  if (listing != nullptr) free_listing(listing);
  // The report is made only when the flags ask for it; nullptr is returned either way.
  if ((MyFlags & (MF_FATAL | MF_REPORT)) != 0) report_file_error(EE_DIR, path);
  return nullptr;
}

void my_dirend(MY_DIR *buffer) {
  // A null listing is ignored.
  if (buffer == nullptr) return;
  free_listing(reinterpret_cast<Dir_listing *>(buffer));
}
