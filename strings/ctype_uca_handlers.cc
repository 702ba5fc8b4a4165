// Operation tables of the 4.0.0/5.2.0 collations.

#include "m_ctype.h"
#include "m_ctype_mb.h"
#include "m_ctype_uca.h"

MY_COLLATION_HANDLER my_collation_ucs2_uca_handler = {my_coll_init_uca,
                                                      my_coll_uninit_uca,
                                                      my_strnncoll_ucs2_uca,
                                                      my_strnncollsp_ucs2_uca,
                                                      my_strnxfrm_ucs2_uca,
                                                      my_strnxfrmlen_simple,
                                                      my_like_range_generic,
                                                      my_wildcmp_uca,
                                                      nullptr,
                                                      my_instr_mb,
                                                      my_hash_sort_ucs2_uca,
                                                      my_propagate_complex};

MY_COLLATION_HANDLER my_collation_utf16_uca_handler = {my_coll_init_uca,
                                                       my_coll_uninit_uca,
                                                       my_strnncoll_any_uca,
                                                       my_strnncollsp_any_uca,
                                                       my_strnxfrm_any_uca,
                                                       my_strnxfrmlen_simple,
                                                       my_like_range_generic,
                                                       my_wildcmp_uca,
                                                       nullptr,
                                                       my_instr_mb,
                                                       my_hash_sort_any_uca,
                                                       my_propagate_complex};

MY_COLLATION_HANDLER my_collation_utf32_uca_handler = {my_coll_init_uca,
                                                       my_coll_uninit_uca,
                                                       my_strnncoll_any_uca,
                                                       my_strnncollsp_any_uca,
                                                       my_strnxfrm_any_uca,
                                                       my_strnxfrmlen_simple,
                                                       my_like_range_generic,
                                                       my_wildcmp_uca,
                                                       nullptr,
                                                       my_instr_mb,
                                                       my_hash_sort_any_uca,
                                                       my_propagate_complex};

MY_COLLATION_HANDLER my_collation_any_uca_handler = {
    my_coll_init_uca,     my_coll_uninit_uca,
    my_strnncoll_any_uca, my_strnncollsp_any_uca,
    my_strnxfrm_any_uca,  my_strnxfrmlen_simple,
    my_like_range_mb,     my_wildcmp_uca,
    my_strcasecmp_uca,    my_instr_mb,
    my_hash_sort_any_uca, my_propagate_complex};
