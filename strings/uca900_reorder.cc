// Script reordering of the UCA 9.0.0 language collations: the records that
// map primary weight ranges to their new places.

#include "strings/uca900_coll_param.h"
#include "strings/uca900_tailoring.h"

namespace {

const Char_grp_info *find_group(enum_char_grp group) {
  for (const Char_grp_info &info : char_grp_infos) {
    if (info.group == group) return &info;
  }
  return nullptr;
}

bool is_reordered(const Reorder_param *param, enum_char_grp group) {
  for (enum_char_grp g : param->reorder_grp) {
    if (g == CHARGRP_NONE) return false;
    if (g == group) return true;
  }
  return false;
}

// Appends a record moving [begin, end] to start..; returns the next start.
int add_record(Reorder_param *param, int begin, int end, int start) {
  Reorder_wt_rec &rec = param->wt_rec[param->wt_rec_num++];
  rec.old_wt_bdy = {static_cast<uint16>(begin), static_cast<uint16>(end)};
  rec.new_wt_bdy = {static_cast<uint16>(start),
                    static_cast<uint16>(start + (end - begin))};
  return start + (end - begin) + 1;
}

}  // namespace

// Refilled identically on every initialisation (under THR_LOCK_charset), so
// collations sharing a block may be initialised again.
void my_prepare_reorder(Reorder_param *param) {
  param->wt_rec_num = 0;
  param->max_weight = 0;
  int start = START_WEIGHT_TO_REORDER;
  for (enum_char_grp group : param->reorder_grp) {
    if (group == CHARGRP_NONE) break;
    const Char_grp_info *info = find_group(group);
    if (info == nullptr) {
      // The group keeps its index but moves nothing.
      param->wt_rec[param->wt_rec_num++] = Reorder_wt_rec();
      continue;
    }
    start = add_record(param, info->grp_wt_bdy.begin, info->grp_wt_bdy.end,
                       start);
  }
  // What lay between the reordered groups follows them, in table order.
  start = param->wt_rec[param->wt_rec_num - 1].new_wt_bdy.end + 1;
  int previous_end = -1;
  for (const Char_grp_info &info : char_grp_infos) {
    if (!is_reordered(param, info.group)) continue;
    if (info.grp_wt_bdy.end > param->max_weight)
      param->max_weight = info.grp_wt_bdy.end;
    if (previous_end < 0) {
      if (info.grp_wt_bdy.begin > START_WEIGHT_TO_REORDER)
        start = add_record(param, START_WEIGHT_TO_REORDER,
                           info.grp_wt_bdy.begin - 1, start);
    } else if (previous_end + 1 < info.grp_wt_bdy.begin) {
      start = add_record(param, previous_end + 1, info.grp_wt_bdy.begin - 1,
                         start);
    }
    previous_end = info.grp_wt_bdy.end;
  }
}

// Latin, kana, then the Han pages (0x54A4 upwards); every other script's
// weight in the reordered range is delivered after a 0xFB86 prefix, which a
// new range beginning at 0 stands for.
void adjust_japanese_weight(Reorder_param *param) {
  Reorder_wt_rec &gap = param->wt_rec[param->wt_rec_num - 1];
  gap.new_wt_bdy = {0, 0};
  Reorder_wt_rec &rest = param->wt_rec[param->wt_rec_num++];
  rest.old_wt_bdy = {static_cast<uint16>(param->wt_rec[1].new_wt_bdy.end + 1),
                     0x54A3};
  rest.new_wt_bdy = {0, 0};
  param->max_weight = 0x54A3;
}
