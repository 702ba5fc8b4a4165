#ifndef KEYRING_XAJ_HOST_INTERFACE_HOST_RUNTIME_H
#define KEYRING_XAJ_HOST_INTERFACE_HOST_RUNTIME_H

// Runtime functions and data the plug-in takes from the process that loads
// it. They are resolved when the object is loaded, so the host's own file
// registry, error texts and accounting see every call the plug-in makes.

#include <sys/stat.h>
#include <cstddef>
#include <cstdint>

#include "my_inttypes.h"

#define KEYRING_HOST_API __attribute__((visibility("default")))

typedef struct stat MY_STAT;

#define MF_REPORT 16
#define MF_UNTIL_DONE 512
#define MY_FILE_ERROR ((size_t)-1)

KEYRING_HOST_API File my_open(const char *filename, int flags, myf MyFlags);
KEYRING_HOST_API int my_close(File fd, myf MyFlags);
KEYRING_HOST_API size_t my_read(File fd, uchar *buffer, size_t count,
                                myf MyFlags);
KEYRING_HOST_API size_t my_write(File fd, const uchar *buffer, size_t count,
                                 myf MyFlags);
KEYRING_HOST_API my_off_t my_seek(File fd, my_off_t pos, int whence,
                                  myf MyFlags);
KEYRING_HOST_API my_off_t my_tell(File fd, myf MyFlags);
KEYRING_HOST_API int my_sync(File fd, myf MyFlags);
KEYRING_HOST_API MY_STAT *my_stat(const char *path, MY_STAT *stat_area,
                                  myf MyFlags);
KEYRING_HOST_API int my_mkdir(const char *dir, int flags, myf MyFlags);
KEYRING_HOST_API const char *my_filename(File fd);
KEYRING_HOST_API int my_errno();
KEYRING_HOST_API char *my_strerror(char *buf, size_t len, int nr);
KEYRING_HOST_API const char *my_get_err_msg(int nr);
KEYRING_HOST_API size_t dirname_part(char *to, const char *name,
                                     size_t *to_res_length);

// The published MurmurHash3 x86 32-bit hash.
KEYRING_HOST_API uint32_t murmur3_32(const uchar *key, size_t len,
                                     uint32_t seed);

// The host's data directory.
extern KEYRING_HOST_API char *mysql_real_data_home_ptr;

#endif  // KEYRING_XAJ_HOST_INTERFACE_HOST_RUNTIME_H
