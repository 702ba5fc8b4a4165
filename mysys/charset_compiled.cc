// Registration of the compiled collations, one list per family of
// character sets.

#include "m_ctype.h"
#include "mysys/charset_internal.h"

// Each family's file in strings/ defines its own null-terminated list of
// records (strings/ctype_*_list.cc). A new family declares its list here and
// adds it to family_lists below; a family only adds records to its own file.
extern CHARSET_INFO *const compiled_8bit_collations[];
extern CHARSET_INFO *const compiled_mb_collations[];
extern CHARSET_INFO *const compiled_uca_collations[];
extern CHARSET_INFO *const compiled_uca900_collations[];

namespace {

// Order matters where two records claim one key: the later registration
// wins. utf8mb4_0900_bin (309) and utf8mb4_bin (46) are both BINSORT, and
// utf8mb4's binary collation must be 46, so the 9.0.0 list comes before the
// multi-byte one.
CHARSET_INFO *const *const family_lists[] = {
    compiled_8bit_collations,
    compiled_uca900_collations,
    compiled_uca_collations,
    compiled_mb_collations,
};

}  // namespace

void init_compiled_charsets(myf) {
  for (CHARSET_INFO *const *list : family_lists) {
    for (; *list != nullptr; list++) add_compiled_collation(*list);
  }
  // The generated 8-bit records come last, as one table.
  for (CHARSET_INFO *cs = compiled_charsets; cs->m_coll_name != nullptr; cs++)
    add_compiled_collation(cs);
}
