#ifndef M_CTYPE_UCA_H
#define M_CTYPE_UCA_H

// Weight tables of the Unicode Collation Algorithm collations, the trie of
// contractions that tailorings add, and the operations shared by the 4.0.0,
// 5.2.0 and 9.0.0 collations.

#include <cstddef>
#include <vector>

#include "m_ctype.h"

enum enum_uca_ver { UCA_V400 = 0, UCA_V520 = 1, UCA_V900 = 2 };

// Values in a contraction node: 4.0.0/5.2.0 keep weights ended by 0; 9.0.0
// keeps collation elements of three values with the element count last.
#define MY_UCA_MAX_WEIGHT_SIZE 25
// Longest contraction, reset sequence or shifted sequence of a rule.
#define MY_UCA_MAX_CONTRACTION 6
// Values of one 9.0.0 collation element (primary, secondary, tertiary).
#define MY_UCA_900_CE_SIZE 3
// Elements a 9.0.0 rule gives its target: as many as a contraction node
// holds (its last value is the count).
#define MY_UCA_900_MAX_TAILORED_CE \
  ((MY_UCA_MAX_WEIGHT_SIZE - 1) / MY_UCA_900_CE_SIZE)

// The contraction flags are indexed by the low 12 bits of a code point, so
// characters 4096 apart share a byte: the flags only filter trie lookups.
#define MY_UCA_CNT_FLAG_SIZE 4096
#define MY_UCA_CNT_FLAG_MASK 4095
#define MY_UCA_CNT_HEAD 1
#define MY_UCA_CNT_TAIL 2
#define MY_UCA_CNT_MID1 4
#define MY_UCA_CNT_MID2 8
#define MY_UCA_CNT_MID3 16
#define MY_UCA_CNT_MID4 32
#define MY_UCA_PREVIOUS_CONTEXT_HEAD 64
#define MY_UCA_PREVIOUS_CONTEXT_TAIL 128

// One node of the contraction trie. A node is reached by the path of `ch`
// values from the top level; for a previous-context pair the top-level node
// is the character itself and `child_nodes_context` holds the one before it.
struct MY_CONTRACTION {
  my_wc_t ch = 0;
  std::vector<MY_CONTRACTION> child_nodes;          // sorted by ch
  std::vector<MY_CONTRACTION> child_nodes_context;  // sorted by ch
  uint16 weight[MY_UCA_MAX_WEIGHT_SIZE] = {};
  bool is_contraction_tail = false;
  size_t contraction_len = 0;
};

typedef std::vector<MY_CONTRACTION> MY_CONTRACTIONS;

struct MY_UCA_INFO {
  enum_uca_ver version;
  // Code points above maxchar weigh 0xFFFD.
  my_wc_t maxchar;
  // 4.0.0/5.2.0: 16-bit slots per character of each page (weights plus a
  // terminating 0); null in the compiled 9.0.0 table.
  uchar *lengths;
  // (maxchar + 1) / 256 pages; a null page means implicit weights.
  uint16 **weights;
  bool have_contractions;
  MY_CONTRACTIONS *contraction_nodes;  // top level, sorted by ch
  char *contraction_flags;             // MY_UCA_CNT_FLAG_SIZE bytes
  // The characters that the logical positions of the rule language name.
  my_wc_t first_non_ignorable;
  my_wc_t last_non_ignorable;
  my_wc_t first_primary_ignorable;
  my_wc_t last_primary_ignorable;
  my_wc_t first_secondary_ignorable;
  my_wc_t last_secondary_ignorable;
  my_wc_t first_tertiary_ignorable;
  my_wc_t last_tertiary_ignorable;
  my_wc_t first_trailing;
  my_wc_t last_trailing;
  my_wc_t first_variable;
  my_wc_t last_variable;
  // Weights of the extra collation element a 9.0.0 rule appends; 0 else.
  uint16 extra_ce_pri_base;
  uint16 extra_ce_sec_base;
  uint16 extra_ce_ter_base;
};

// The compiled base tables (the 9.0.0 one lives with the 9.0.0 data).
extern MY_UCA_INFO my_uca_v400;
extern MY_UCA_INFO my_uca_v520;
extern MY_UCA_INFO my_uca_v900;

// Operation tables of the 4.0.0/5.2.0 collations.
extern MY_COLLATION_HANDLER my_collation_ucs2_uca_handler;
extern MY_COLLATION_HANDLER my_collation_utf16_uca_handler;
extern MY_COLLATION_HANDLER my_collation_utf32_uca_handler;
extern MY_COLLATION_HANDLER my_collation_any_uca_handler;

// The primary weight of U+0020 in a table.
uint16 my_space_weight(const MY_UCA_INFO *uca);

inline bool my_uca_have_contractions(const MY_UCA_INFO *uca) {
  return uca->have_contractions;
}
inline bool my_uca_can_be_contraction_head(const MY_UCA_INFO *uca, my_wc_t wc) {
  return uca->contraction_flags[wc & MY_UCA_CNT_FLAG_MASK] & MY_UCA_CNT_HEAD;
}
inline bool my_uca_can_be_contraction_tail(const MY_UCA_INFO *uca, my_wc_t wc) {
  return uca->contraction_flags[wc & MY_UCA_CNT_FLAG_MASK] & MY_UCA_CNT_TAIL;
}

// Lower bound of wc in a sorted node vector (the end when every node is
// below it).
MY_CONTRACTIONS::const_iterator find_contraction_part_in_trie(
    const MY_CONTRACTIONS &nodes, my_wc_t wc);
MY_CONTRACTIONS::iterator find_contraction_part_in_trie(MY_CONTRACTIONS &nodes,
                                                        my_wc_t wc);
// The node of wc in a sorted node vector, inserted in order when missing.
MY_CONTRACTION *find_or_add_node(MY_CONTRACTIONS *nodes, my_wc_t wc);

// Weights of the two-character contraction wc1 wc2, or null.
const uint16 *my_uca_contraction2_weight(const MY_CONTRACTIONS *nodes,
                                         my_wc_t wc1, my_wc_t wc2);

// The init and uninit slots of every UCA collation.
bool my_coll_init_uca(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader);
void my_coll_uninit_uca(CHARSET_INFO *cs);

// Gives dst its own copy of one page of src, each character's slot widened
// to dst's lengths entry. True on allocation failure.
bool my_uca_copy_page(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader,
                      const MY_UCA_INFO *src, MY_UCA_INFO *dst, size_t page);

// 0 when two characters weigh the same (LIKE matching).
int my_uca_charcmp(const CHARSET_INFO *cs, my_wc_t wc1, my_wc_t wc2);

// ---- operations of the 4.0.0 and 5.2.0 collations ----
int my_strnncoll_any_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                         const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncoll_ucs2_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          const uchar *t, size_t tlen, bool t_is_prefix);
int my_strnncollsp_any_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           const uchar *t, size_t tlen);
int my_strnncollsp_ucs2_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                            const uchar *t, size_t tlen);
size_t my_strnxfrm_any_uca(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                           uint num_codepoints, const uchar *src, size_t srclen,
                           uint flags);
size_t my_strnxfrm_ucs2_uca(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                            uint num_codepoints, const uchar *src,
                            size_t srclen, uint flags);
void my_hash_sort_any_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                          uint64 *n1, uint64 *n2);
void my_hash_sort_ucs2_uca(const CHARSET_INFO *cs, const uchar *s, size_t slen,
                           uint64 *n1, uint64 *n2);
int my_wildcmp_uca(const CHARSET_INFO *cs, const char *str, const char *str_end,
                   const char *wildstr, const char *wildend, int escape,
                   int w_one, int w_many);
int my_strcasecmp_uca(const CHARSET_INFO *cs, const char *s, const char *t);

#endif  // M_CTYPE_UCA_H
