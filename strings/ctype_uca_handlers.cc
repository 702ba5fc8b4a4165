// Operation tables of the 4.0.0/5.2.0 collations. They differ only in how
// they decode (ucs2 always through the encoding table), in the LIKE range
// builder and in whether they compare NUL-terminated text.

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"

#define UCA_HANDLER(family, like_range, strcasecmp)                          \
  {                                                                          \
    my_coll_init_uca, my_coll_uninit_uca, my_strnncoll_##family##_uca,       \
        my_strnncollsp_##family##_uca, my_strnxfrm_##family##_uca,           \
        my_strnxfrmlen_simple, like_range, my_wildcmp_uca, strcasecmp,       \
        my_instr_mb, my_hash_sort_##family##_uca, my_propagate_complex       \
  }

MY_COLLATION_HANDLER my_collation_ucs2_uca_handler =
    UCA_HANDLER(ucs2, my_like_range_generic, nullptr);
MY_COLLATION_HANDLER my_collation_utf16_uca_handler =
    UCA_HANDLER(any, my_like_range_generic, nullptr);
MY_COLLATION_HANDLER my_collation_utf32_uca_handler =
    UCA_HANDLER(any, my_like_range_generic, nullptr);
MY_COLLATION_HANDLER my_collation_any_uca_handler =
    UCA_HANDLER(any, my_like_range_mb, my_strcasecmp_uca);
// gb18030_unicode_520_ci: the operations of the utf8 collations, over
// gb18030's decoder.
MY_COLLATION_HANDLER my_collation_gb18030_uca_handler =
    UCA_HANDLER(any, my_like_range_mb, my_strcasecmp_uca);
