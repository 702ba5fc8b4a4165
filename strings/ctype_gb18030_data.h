#ifndef STRINGS_CTYPE_GB18030_DATA_H
#define STRINGS_CTYPE_GB18030_DATA_H

// The generated gb18030 tables (tools/gen_gb18030_tables.py).

#include "m_ctype_mb.h"
#include "my_inttypes.h"

// Code point of a two-byte code: index (lead - 0x81) x 192 + trail - 0x40.
extern const uint16 tab_gb18030_2_uni[24192];
// Code points of the four-byte index ranges that are not a plain offset.
extern const uint16 tab_gb18030_4_uni[10922];
// Two-byte code (above 0x80FF) or four-byte index of U+0080..U+9FA5, and of
// U+E000..U+E864 and U+F92C..U+FFFF (index minus 7456).
extern const uint16 tab_uni_gb18030_p1[40742];
extern const uint16 tab_uni_gb18030_p2[3897];
// Pinyin weights plus 0x600000 (0: none) of the two-byte codes 0x8140..
// 0xFE9F and the four-byte codes 81 38 FD 38..82 35 92 32 and 95 32 82 36..
// 98 39 98 36.
extern const uint32 gb18030_2_weight_py[23845];
extern const uint32 gb18030_4_weight_py_p1[7745];
extern const uint32 gb18030_4_weight_py_p2[46841];
// Case pages whose codes are two-byte codes or four-byte indexes (+128).
extern const MY_UNICASE_INFO my_caseinfo_gb18030;
// Single bytes: ASCII classes, case and (case-insensitive) weights.
extern const uchar ctype_gb18030[257];
extern const uchar to_lower_gb18030[256];
extern const uchar to_upper_gb18030[256];
extern const uchar sort_order_gb18030[256];

#endif  // STRINGS_CTYPE_GB18030_DATA_H
