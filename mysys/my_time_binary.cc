// The column bytes in which binary logs store TIME, DATETIME and TIMESTAMP
// values with fraction digits: big-endian, with the integer part offset so
// that the bytes sort like the values.

#include "my_byteorder.h"
#include "my_time.h"

using mysys_my_time::DRV_my_packed_time_get_int_part;
using mysys_my_time::DRV_my_packed_time_make;
using mysys_my_time::DRV_my_packed_time_make_int;

namespace {

constexpr longlong TIMEF_INT_OFS = 0x800000LL;
constexpr longlong TIMEF_OFS = 0x800000000000LL;
constexpr longlong DATETIMEF_INT_OFS = 0x8000000000LL;

// The fraction as the signed remainder: negative for a negative value, which
// is what the readers below expect.
longlong frac_part(longlong nr) { return nr % (1LL << 24); }

// The value with its fraction cut to dec digits toward zero. Split after
// that, a negative value's integer part is the one the reader rebuilds; split
// before, a fraction too small for the column (-0.000001 with 2 digits)
// would leave the integer part one second further from zero.
longlong truncate_toward_zero(longlong nr, uint dec) {
  static const longlong kUnit[] = {1000000, 100000, 10000, 1000, 100, 10};
  if (dec >= 6) return nr;
  const longlong magnitude = nr < 0 ? -nr : nr;
  const longlong cut = magnitude - frac_part(magnitude) % kUnit[dec];
  return nr < 0 ? -cut : cut;
}

longlong signed_3_bytes_big_endian(const uchar *ptr) {
  const uint32 v = mi_uint3korr(ptr);
  return (v & 0x800000U) ? static_cast<longlong>(v) - 0x1000000LL
                         : static_cast<longlong>(v);
}

longlong signed_2_bytes_big_endian(const uchar *ptr) {
  return static_cast<int16>(mi_uint2korr(ptr));
}

longlong signed_byte(const uchar *ptr) { return static_cast<int8>(ptr[0]); }

}  // namespace

void my_time_packed_to_binary(longlong nr, uchar *ptr, uint dec) {
  nr = truncate_toward_zero(nr, dec);
  const longlong int_part = DRV_my_packed_time_get_int_part(nr);
  switch (dec) {
    case 1:
    case 2:
      mi_int3store(ptr, static_cast<uint32>(int_part + TIMEF_INT_OFS));
      ptr[3] = static_cast<uchar>(frac_part(nr) / 10000);
      break;
    case 3:
    case 4:
      mi_int3store(ptr, static_cast<uint32>(int_part + TIMEF_INT_OFS));
      mi_int2store(ptr + 3, static_cast<uint16>(frac_part(nr) / 100));
      break;
    case 5:
    case 6:
      mi_int6store(ptr, static_cast<ulonglong>(nr + TIMEF_OFS));
      break;
    default:
      mi_int3store(ptr, static_cast<uint32>(int_part + TIMEF_INT_OFS));
      break;
  }
}

longlong my_time_packed_from_binary(const uchar *ptr, uint dec) {
  longlong int_part = static_cast<longlong>(mi_uint3korr(ptr)) - TIMEF_INT_OFS;
  switch (dec) {
    case 1:
    case 2: {
      // A negative value with a fraction was written with its integer part
      // one further from zero and the fraction as a negative byte.
      longlong frac = ptr[3];
      if (int_part < 0 && frac != 0) {
        int_part++;
        frac -= 0x100;
      }
      return DRV_my_packed_time_make(int_part, frac * 10000);
    }
    case 3:
    case 4: {
      longlong frac = mi_uint2korr(ptr + 3);
      if (int_part < 0 && frac != 0) {
        int_part++;
        frac -= 0x10000;
      }
      return DRV_my_packed_time_make(int_part, frac * 100);
    }
    case 5:
    case 6:
      return static_cast<longlong>(mi_uint6korr(ptr)) - TIMEF_OFS;
    default:
      return DRV_my_packed_time_make_int(int_part);
  }
}

void my_datetime_packed_to_binary(longlong nr, uchar *ptr, uint dec) {
  const longlong int_part = DRV_my_packed_time_get_int_part(nr);
  mi_int5store(ptr, static_cast<ulonglong>(int_part + DATETIMEF_INT_OFS));
  switch (dec) {
    case 1:
    case 2:
      ptr[5] = static_cast<uchar>(frac_part(nr) / 10000);
      break;
    case 3:
    case 4:
      mi_int2store(ptr + 5, static_cast<uint16>(frac_part(nr) / 100));
      break;
    case 5:
    case 6:
      mi_int3store(ptr + 5, static_cast<uint32>(frac_part(nr)));
      break;
    default:
      break;
  }
}

longlong my_datetime_packed_from_binary(const uchar *ptr, uint dec) {
  const longlong int_part =
      static_cast<longlong>(mi_uint5korr(ptr)) - DATETIMEF_INT_OFS;
  longlong frac = 0;
  switch (dec) {
    case 1:
    case 2:
      frac = signed_byte(ptr + 5) * 10000;
      break;
    case 3:
    case 4:
      frac = signed_2_bytes_big_endian(ptr + 5) * 100;
      break;
    case 5:
    case 6:
      frac = signed_3_bytes_big_endian(ptr + 5);
      break;
    default:
      break;
  }
  return DRV_my_packed_time_make(int_part, frac);
}

void my_timestamp_to_binary(const my_timeval *tm, uchar *ptr, uint dec) {
  mi_int4store(ptr, static_cast<uint32>(tm->m_tv_sec));
  switch (dec) {
    case 1:
    case 2:
      ptr[4] = static_cast<uchar>(tm->m_tv_usec / 10000);
      break;
    case 3:
    case 4:
      mi_int2store(ptr + 4, static_cast<uint16>(tm->m_tv_usec / 100));
      break;
    case 5:
    case 6:
      mi_int3store(ptr + 4, static_cast<uint32>(tm->m_tv_usec));
      break;
    default:
      break;
  }
}

void my_timestamp_from_binary(my_timeval *tm, const uchar *ptr, uint dec) {
  tm->m_tv_sec = mi_uint4korr(ptr);
  switch (dec) {
    case 1:
    case 2:
      tm->m_tv_usec = signed_byte(ptr + 4) * 10000;
      break;
    case 3:
    case 4:
      tm->m_tv_usec = signed_2_bytes_big_endian(ptr + 4) * 100;
      break;
    case 5:
    case 6:
      tm->m_tv_usec = signed_3_bytes_big_endian(ptr + 4);
      break;
    default:
      tm->m_tv_usec = 0;
      break;
  }
}

void my_date_to_binary(const MYSQL_TIME *ltime, uchar *ptr) {
  int3store(ptr, ltime->day + ltime->month * 32 + ltime->year * 16 * 32);
}
