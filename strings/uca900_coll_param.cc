#include "strings/uca900_coll_param.h"

const Char_grp_info char_grp_infos[5] = {
    {CHARGRP_CORE, {0x0000, 0x1C46}},
    {CHARGRP_LATIN, {0x1C47, 0x1FB5}},
    {CHARGRP_CYRILLIC, {0x2022, 0x21E1}},
    {CHARGRP_ARAB, {0x22FD, 0x23D6}},
    {CHARGRP_KANA, {0x3D5A, 0x3D8B}},
};

// The records of the first three are computed when a collation that uses
// them is initialised.
Reorder_param ru_reorder_param = {
    {CHARGRP_CYRILLIC, CHARGRP_NONE, CHARGRP_NONE, CHARGRP_NONE}, {}, 0, 0};
Reorder_param hr_reorder_param = {
    {CHARGRP_LATIN, CHARGRP_CYRILLIC, CHARGRP_NONE, CHARGRP_NONE}, {}, 0, 0};
Reorder_param ja_reorder_param = {
    {CHARGRP_LATIN, CHARGRP_KANA, CHARGRP_NONE, CHARGRP_NONE}, {}, 0, 0};
// Chinese puts every script behind the Han pinyin block; its pages carry
// that order already, so the scanner never applies this record.
Reorder_param zh_reorder_param = {
    {CHARGRP_NONE, CHARGRP_NONE, CHARGRP_NONE, CHARGRP_NONE},
    {{{0x1C47, 0x54A3}, {0xBDC4, 0xF620}}},
    1,
    0x54A3};

Coll_param ru_coll_param = {&ru_reorder_param, false, CASE_FIRST_OFF};
Coll_param hr_coll_param = {&hr_reorder_param, false, CASE_FIRST_OFF};
Coll_param ja_coll_param = {&ja_reorder_param, false, CASE_FIRST_OFF};
Coll_param zh_coll_param = {&zh_reorder_param, false, CASE_FIRST_OFF};
Coll_param vi_coll_param = {nullptr, true, CASE_FIRST_OFF};
Coll_param da_coll_param = {nullptr, false, CASE_FIRST_UPPER};
Coll_param no_coll_param = {nullptr, false, CASE_FIRST_OFF};

uint16 change_zh_implicit(uint16 weight) {
  switch (weight) {
    case 0xFB00:
      return 0xF621;
    case 0xFB40:
      return 0xBDBF;
    case 0xFB41:
      return 0xBDC0;
    case 0xFB80:
      return 0xBDC1;
    case 0xFB84:
      return 0xBDC2;
    case 0xFB85:
      return 0xBDC3;
    default:
      return weight - 0x059E;
  }
}
