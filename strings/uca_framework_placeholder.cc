// Stand-ins for the UCA framework operations (initialisation, LIKE, the
// trie search) until the framework itself is merged; the 9.0.0 collations
// need only these entry points to link.
#include <algorithm>
#include "m_ctype.h"
#include "m_ctype_uca.h"
#include "strings/uca_scanner.h"
const uint16 nochar[] = {0, 0};
MY_CONTRACTIONS::const_iterator find_contraction_part_in_trie(const MY_CONTRACTIONS &n, my_wc_t wc) {
  return std::lower_bound(n.begin(), n.end(), wc, [](const MY_CONTRACTION &c, my_wc_t w) { return c.ch < w; });
}
int my_wildcmp_uca(const CHARSET_INFO *, const char *, const char *, const char *, const char *, int, int, int) { return 1; }
int my_strcasecmp_uca(const CHARSET_INFO *, const char *, const char *) { return 1; }
void my_coll_uninit_uca(CHARSET_INFO *) {}
bool my_coll_init_uca(CHARSET_INFO *, MY_CHARSET_LOADER *) { return false; }
