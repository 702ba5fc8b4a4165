#ifndef STRINGS_CTYPE_EAST_ASIAN_DATA_H
#define STRINGS_CTYPE_EAST_ASIAN_DATA_H

// Generated tables of the East Asian sets (tools/gen_east_asian_tables.py):
// one-byte class and case tables, code to Unicode by range, Unicode to code
// by 256-code-point page, and case pages over the sets' own codes.

#include "m_ctype_mb.h"

// ---- big5 ----
extern const uchar ctype_big5[257];
extern const uchar to_lower_big5[256];
extern const uchar to_upper_big5[256];
extern const uchar sort_order_big5[256];
extern const uint16 big5_to_uni_0[9917];  // codes A140-C7FC
extern const uint16 big5_to_uni_1[12445];  // codes C940-F9DC
extern const uint16 *const big5_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_big5;

// ---- sjis ----
extern const uchar ctype_sjis[257];
extern const uchar to_lower_sjis[256];
extern const uchar to_upper_sjis[256];
extern const uchar sort_order_sjis[256];
extern const uint16 sjis_to_uni_0[31677];  // codes 8140-FCFC
extern const uint16 *const sjis_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_sjis;

// ---- cp932 ----
extern const uchar ctype_cp932[257];
extern const uchar to_lower_cp932[256];
extern const uchar to_upper_cp932[256];
extern const uchar sort_order_cp932[256];
extern const uint16 cp932_to_uni_0[31677];  // codes 8140-FCFC
extern const uint16 *const cp932_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_cp932;

// ---- euckr ----
extern const uchar ctype_euckr[257];
extern const uchar to_lower_euckr[256];
extern const uchar to_upper_euckr[256];
extern const uchar sort_order_euckr[256];
extern const uint16 euckr_to_uni_0[18366];  // codes 8141-C8FE
extern const uint16 euckr_to_uni_1[13150];  // codes CAA1-FDFE
extern const uint16 *const euckr_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_euckr;

// ---- gb2312 ----
extern const uchar ctype_gb2312[257];
extern const uchar to_lower_gb2312[256];
extern const uchar to_upper_gb2312[256];
extern const uchar sort_order_gb2312[256];
extern const uint16 gb2312_to_uni_0[1336];  // codes A1A1-A6D8
extern const uint16 gb2312_to_uni_1[591];  // codes A7A1-A9EF
extern const uint16 gb2312_to_uni_2[18270];  // codes B0A1-F7FE
extern const uint16 *const gb2312_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_gb2312;

// ---- gbk ----
extern const uchar ctype_gbk[257];
extern const uchar to_lower_gbk[256];
extern const uchar to_upper_gbk[256];
extern const uchar sort_order_gbk[256];
extern const uint16 gbk_to_uni_0[32016];  // codes 8140-FE4F
extern const uint16 *const gbk_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_gbk;

// ---- ujis ----
extern const uchar ctype_ujis[257];
extern const uchar to_lower_ujis[256];
extern const uchar to_upper_ujis[256];
extern const uchar sort_order_ujis[256];
extern const uint16 ujis_to_uni_0[23902];  // codes A1A1-FEFE
extern const uint16 ujis_to_uni_1[23902];  // codes 8FA1A1-8FFEFE
extern const uint16 *const ujis_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_ujis;

// ---- eucjpms ----
extern const uchar ctype_eucjpms[257];
extern const uchar to_lower_eucjpms[256];
extern const uchar to_upper_eucjpms[256];
extern const uchar sort_order_eucjpms[256];
extern const uint16 eucjpms_to_uni_0[23902];  // codes A1A1-FEFE
extern const uint16 eucjpms_to_uni_1[23902];  // codes 8FA1A1-8FFEFE
extern const uint16 *const eucjpms_from_uni[256];
extern const MY_UNICASE_INFO my_caseinfo_eucjpms;

// Weights of the gbk_chinese_ci two-byte characters by their position.
extern const uint16 gbk_order[23940];

#endif  // STRINGS_CTYPE_EAST_ASIAN_DATA_H
