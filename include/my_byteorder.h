/*
 * Reads and writes unsigned and signed integers of 2 to 8 bytes at any byte address, one byte at a
 * time, so neither host byte order nor alignment changes the result. Wider forms are built from
 * narrower ones: a 6-byte read joins a 4-byte and a 2-byte read, and a store splits the value the
 * same way. Stores keep only the low bytes of the value. Reads zero-fill the high bits; the signed
 * 2-, 4- and 8-byte reads take their sign from converting the unsigned result. No function keeps
 * state.
 */
#ifndef MY_BYTEORDER_H
#define MY_BYTEORDER_H

// Little-endian and big-endian reads and writes of fixed-width integers.
// Every byte layout of the project goes through these; nothing casts a
// struct over a buffer.

#include <cstring>

#include "my_inttypes.h"

// Bytes 0x34 0x12 give 0x1234; the uchar is promoted to int before the shift, so no bits are lost.
inline uint16 uint2korr(const uchar *p) { return (uint16)(p[0] | (p[1] << 8)); }
inline int16 sint2korr(const uchar *p) { return (int16)uint2korr(p); }
inline uint32 uint3korr(const uchar *p) {
  return (uint32)p[0] | ((uint32)p[1] << 8) | ((uint32)p[2] << 16);
}
// Sign extension by hand when bit 23 is set: bytes FF FF FF give -1, and 00 00 80 give -8388608.
inline int32 sint3korr(const uchar *p) {
  uint32 v = uint3korr(p);
  return (v & 0x800000) ? (int32)(v | 0xFF000000u) : (int32)v;
}
inline uint32 uint4korr(const uchar *p) {
  // Each byte is widened to uint32 before shifting, because p[3] << 24 on a promoted int would
  // overflow for bytes of 0x80 and above.
  return (uint32)p[0] | ((uint32)p[1] << 8) | ((uint32)p[2] << 16) | ((uint32)p[3] << 24);
}
inline int32 sint4korr(const uchar *p) { return (int32)uint4korr(p); }
inline ulonglong uint5korr(const uchar *p) {
  return (ulonglong)uint4korr(p) | ((ulonglong)p[4] << 32);
}
inline ulonglong uint6korr(const uchar *p) {
  // Bytes 0..3 form the low 32 bits and bytes 4..5 the next 16.
  return (ulonglong)uint4korr(p) | ((ulonglong)uint2korr(p + 4) << 32);
}
inline ulonglong uint7korr(const uchar *p) {
  return uint6korr(p) | ((ulonglong)p[6] << 48);
}
inline ulonglong uint8korr(const uchar *p) {
  return (ulonglong)uint4korr(p) | ((ulonglong)uint4korr(p + 4) << 32);
}
inline longlong sint8korr(const uchar *p) { return (longlong)uint8korr(p); }

inline void int2store(uchar *p, uint16 v) {
  p[0] = (uchar)v;
  p[1] = (uchar)(v >> 8);
}
inline void int3store(uchar *p, uint32 v) {
  p[0] = (uchar)v;
  p[1] = (uchar)(v >> 8);
  p[2] = (uchar)(v >> 16);
}
inline void int4store(uchar *p, uint32 v) {
  int2store(p, (uint16)v);
  int2store(p + 2, (uint16)(v >> 16));
}
inline void int5store(uchar *p, ulonglong v) {
  int4store(p, (uint32)v);
  p[4] = (uchar)(v >> 32);
}
inline void int6store(uchar *p, ulonglong v) {
  int4store(p, (uint32)v);
  int2store(p + 4, (uint16)(v >> 32));
}
inline void int7store(uchar *p, ulonglong v) {
  int6store(p, v);
  p[6] = (uchar)(v >> 48);
}
inline void int8store(uchar *p, ulonglong v) {
  int4store(p, (uint32)v);
  int4store(p + 4, (uint32)(v >> 32));
}

// Big-endian forms, used by the packed temporal and decimal column layouts.
inline uint16 mi_uint2korr(const uchar *p) { return (uint16)((p[0] << 8) | p[1]); }
// Bytes 01 02 03 give 0x010203, where uint3korr would give 0x030201.
inline uint32 mi_uint3korr(const uchar *p) {
  return ((uint32)p[0] << 16) | ((uint32)p[1] << 8) | p[2];
}
inline uint32 mi_uint4korr(const uchar *p) {
  return ((uint32)p[0] << 24) | ((uint32)p[1] << 16) | ((uint32)p[2] << 8) | p[3];
}
inline ulonglong mi_uint5korr(const uchar *p) {
  return ((ulonglong)p[0] << 32) | mi_uint4korr(p + 1);
}
inline ulonglong mi_uint6korr(const uchar *p) {
  return ((ulonglong)mi_uint2korr(p) << 32) | mi_uint4korr(p + 2);
}
inline ulonglong mi_uint8korr(const uchar *p) {
  return ((ulonglong)mi_uint4korr(p) << 32) | mi_uint4korr(p + 4);
}
inline void mi_int2store(uchar *p, uint16 v) {
  p[0] = (uchar)(v >> 8);
  p[1] = (uchar)v;
}
inline void mi_int3store(uchar *p, uint32 v) {
  p[0] = (uchar)(v >> 16);
  p[1] = (uchar)(v >> 8);
  p[2] = (uchar)v;
}
inline void mi_int4store(uchar *p, uint32 v) {
  mi_int2store(p, (uint16)(v >> 16));
  mi_int2store(p + 2, (uint16)v);
}
inline void mi_int5store(uchar *p, ulonglong v) {
  p[0] = (uchar)(v >> 32);
  mi_int4store(p + 1, (uint32)v);
}
inline void mi_int6store(uchar *p, ulonglong v) {
  mi_int2store(p, (uint16)(v >> 32));
  mi_int4store(p + 2, (uint32)v);
}
// The high half goes first, so memcmp of two stored unsigned values orders them as numbers.
inline void mi_int8store(uchar *p, ulonglong v) {
  mi_int4store(p, (uint32)(v >> 32));
  mi_int4store(p + 4, (uint32)v);
}

#endif  // MY_BYTEORDER_H
