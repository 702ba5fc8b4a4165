#ifndef STRINGS_UCA900_COLL_PARAM_H
#define STRINGS_UCA900_COLL_PARAM_H

// Language parameters of the UCA 9.0.0 collations: script reordering,
// upper-case-first and rule completion for precomposed characters. One static
// block per kind; a record names its block in CHARSET_INFO::coll_param.

#include "my_inttypes.h"

enum enum_case_first {
  CASE_FIRST_OFF = 0,
  CASE_FIRST_UPPER = 1,
  CASE_FIRST_LOWER = 2
};

enum enum_char_grp {
  CHARGRP_NONE = 0,
  CHARGRP_CORE = 1,
  CHARGRP_LATIN = 2,
  CHARGRP_CYRILLIC = 3,
  CHARGRP_ARAB = 4,
  CHARGRP_KANA = 5,
  CHARGRP_OTHERS = 6
};

struct Weight_boundary {
  uint16 begin;
  uint16 end;
};

struct Reorder_wt_rec {
  Weight_boundary old_wt_bdy;
  Weight_boundary new_wt_bdy;
};

struct Reorder_param {
  enum_char_grp reorder_grp[4];
  Reorder_wt_rec wt_rec[8];
  int wt_rec_num;
  uint16 max_weight;
};

struct Coll_param {
  Reorder_param *reorder_param;
  bool norm_enabled;
  enum_case_first case_first;
};

struct Char_grp_info {
  enum_char_grp group;
  Weight_boundary grp_wt_bdy;
};

#define START_WEIGHT_TO_REORDER 7239
#define CASE_FIRST_UPPER_MASK 256
#define CASE_FIRST_MIXED_MASK 512
#define CASE_FIRST_LOWER_MASK 768
#define JA_KATA_QUAT_WEIGHT 8
#define JA_HIRA_QUAT_WEIGHT 2
#define ZH_EXTRA_CE_PRI 63044
#define MIN_JA_HAN_PAGE 0x4E
#define MAX_JA_HAN_PAGE 0x9F
#define MIN_ZH_HAN_PAGE 0x2E
#define MAX_ZH_HAN_PAGE 0x2CE
#define ZH_HAN_WEIGHT_PAIRS 41336
// Primary that the Japanese order puts before every weight of a script
// other than Latin, kana and Han.
#define JA_OTHERS_PREFIX_WEIGHT 0xFB86

extern const Char_grp_info char_grp_infos[5];

extern Reorder_param ru_reorder_param;
extern Reorder_param hr_reorder_param;
extern Reorder_param ja_reorder_param;
extern Reorder_param zh_reorder_param;

extern Coll_param ru_coll_param;
extern Coll_param hr_coll_param;
extern Coll_param ja_coll_param;
extern Coll_param zh_coll_param;
extern Coll_param vi_coll_param;
extern Coll_param da_coll_param;
extern Coll_param no_coll_param;

// The Chinese collation's image of an implicit first weight (Tangut, Han
// without pinyin, unassigned and everything above the Han block).
uint16 change_zh_implicit(uint16 weight);

#endif  // STRINGS_UCA900_COLL_PARAM_H
