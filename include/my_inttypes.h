#ifndef MY_INTTYPES_H
#define MY_INTTYPES_H

// Base integer types of the runtime and the layers above it.

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

typedef unsigned char uchar;
typedef signed char int8;
typedef unsigned char uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;
typedef unsigned int uint;
typedef unsigned long ulong;
typedef long long longlong;
typedef unsigned long long ulonglong;
typedef long long intptr;

// The trailing flags word of runtime calls.
typedef int myf;
// A file descriptor as the runtime hands it out.
typedef int File;
// A file position or length.
typedef ulonglong my_off_t;
// Seconds since the epoch.
typedef longlong my_time_t;

#define MY_FILEPOS_ERROR (~(my_off_t)0)

#endif  // MY_INTTYPES_H
