// The compiled Unicode Collation Algorithm 9.0.0 collations, in registration
// order (mysys/charset_compiled.cc walks this list).

#include "m_ctype.h"

extern CHARSET_INFO my_charset_utf8mb4_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_de_pb_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_is_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_lv_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_ro_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_sl_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_pl_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_et_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_es_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_sv_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_tr_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_cs_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_da_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_lt_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_sk_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_es_trad_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_la_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_eo_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_hu_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_hr_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_vi_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_de_pb_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_is_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_lv_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_ro_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_sl_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_pl_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_et_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_es_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_sv_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_tr_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_cs_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_da_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_lt_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_sk_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_es_trad_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_la_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_eo_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_hu_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_hr_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_vi_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_ja_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_ja_0900_as_cs_ks;
extern CHARSET_INFO my_charset_utf8mb4_0900_as_ci;
extern CHARSET_INFO my_charset_utf8mb4_ru_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_ru_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_zh_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_0900_bin;
extern CHARSET_INFO my_charset_utf8mb4_nb_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_nb_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_nn_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_nn_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_sr_latn_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_sr_latn_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_bs_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_bs_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_bg_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_bg_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_gl_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_gl_0900_as_cs;
extern CHARSET_INFO my_charset_utf8mb4_mn_cyrl_0900_ai_ci;
extern CHARSET_INFO my_charset_utf8mb4_mn_cyrl_0900_as_cs;

extern CHARSET_INFO *const compiled_uca900_collations[];

CHARSET_INFO *const compiled_uca900_collations[] = {
    &my_charset_utf8mb4_0900_ai_ci,
    &my_charset_utf8mb4_de_pb_0900_ai_ci,
    &my_charset_utf8mb4_is_0900_ai_ci,
    &my_charset_utf8mb4_lv_0900_ai_ci,
    &my_charset_utf8mb4_ro_0900_ai_ci,
    &my_charset_utf8mb4_sl_0900_ai_ci,
    &my_charset_utf8mb4_pl_0900_ai_ci,
    &my_charset_utf8mb4_et_0900_ai_ci,
    &my_charset_utf8mb4_es_0900_ai_ci,
    &my_charset_utf8mb4_sv_0900_ai_ci,
    &my_charset_utf8mb4_tr_0900_ai_ci,
    &my_charset_utf8mb4_cs_0900_ai_ci,
    &my_charset_utf8mb4_da_0900_ai_ci,
    &my_charset_utf8mb4_lt_0900_ai_ci,
    &my_charset_utf8mb4_sk_0900_ai_ci,
    &my_charset_utf8mb4_es_trad_0900_ai_ci,
    &my_charset_utf8mb4_la_0900_ai_ci,
    &my_charset_utf8mb4_eo_0900_ai_ci,
    &my_charset_utf8mb4_hu_0900_ai_ci,
    &my_charset_utf8mb4_hr_0900_ai_ci,
    &my_charset_utf8mb4_vi_0900_ai_ci,
    &my_charset_utf8mb4_0900_as_cs,
    &my_charset_utf8mb4_de_pb_0900_as_cs,
    &my_charset_utf8mb4_is_0900_as_cs,
    &my_charset_utf8mb4_lv_0900_as_cs,
    &my_charset_utf8mb4_ro_0900_as_cs,
    &my_charset_utf8mb4_sl_0900_as_cs,
    &my_charset_utf8mb4_pl_0900_as_cs,
    &my_charset_utf8mb4_et_0900_as_cs,
    &my_charset_utf8mb4_es_0900_as_cs,
    &my_charset_utf8mb4_sv_0900_as_cs,
    &my_charset_utf8mb4_tr_0900_as_cs,
    &my_charset_utf8mb4_cs_0900_as_cs,
    &my_charset_utf8mb4_da_0900_as_cs,
    &my_charset_utf8mb4_lt_0900_as_cs,
    &my_charset_utf8mb4_sk_0900_as_cs,
    &my_charset_utf8mb4_es_trad_0900_as_cs,
    &my_charset_utf8mb4_la_0900_as_cs,
    &my_charset_utf8mb4_eo_0900_as_cs,
    &my_charset_utf8mb4_hu_0900_as_cs,
    &my_charset_utf8mb4_hr_0900_as_cs,
    &my_charset_utf8mb4_vi_0900_as_cs,
    &my_charset_utf8mb4_ja_0900_as_cs,
    &my_charset_utf8mb4_ja_0900_as_cs_ks,
    &my_charset_utf8mb4_0900_as_ci,
    &my_charset_utf8mb4_ru_0900_ai_ci,
    &my_charset_utf8mb4_ru_0900_as_cs,
    &my_charset_utf8mb4_zh_0900_as_cs,
    &my_charset_utf8mb4_0900_bin,
    &my_charset_utf8mb4_nb_0900_ai_ci,
    &my_charset_utf8mb4_nb_0900_as_cs,
    &my_charset_utf8mb4_nn_0900_ai_ci,
    &my_charset_utf8mb4_nn_0900_as_cs,
    &my_charset_utf8mb4_sr_latn_0900_ai_ci,
    &my_charset_utf8mb4_sr_latn_0900_as_cs,
    &my_charset_utf8mb4_bs_0900_ai_ci,
    &my_charset_utf8mb4_bs_0900_as_cs,
    &my_charset_utf8mb4_bg_0900_ai_ci,
    &my_charset_utf8mb4_bg_0900_as_cs,
    &my_charset_utf8mb4_gl_0900_ai_ci,
    &my_charset_utf8mb4_gl_0900_as_cs,
    &my_charset_utf8mb4_mn_cyrl_0900_ai_ci,
    &my_charset_utf8mb4_mn_cyrl_0900_as_cs,
    nullptr,
};
