#ifndef M_CTYPE_H
#define M_CTYPE_H

// One collation of one character set: the CHARSET_INFO record with its
// encoding and collation operation tables, the character-class bits, the
// macros that reach the tables through a record, the collation registry's
// lookups and the helpers that work on any character set.
//
// Families of character sets declare their shared operations in their own
// section below; a family's private helpers stay in its own header.

#include <cstddef>

#include "my_error.h"
#include "my_inttypes.h"

// A Unicode code point (or, for some East Asian sets, the set's own code).
typedef ulong my_wc_t;

// Results of mb_wc / wc_mb: 0 is an illegal or unrepresentable character,
// -n a well-formed but unassigned n-byte sequence, -(100+n) means the buffer
// ends where a character needs n bytes.
#define MY_CS_ILSEQ 0
#define MY_CS_ILUNI 0
#define MY_CS_TOOSMALL -101
#define MY_CS_TOOSMALL2 -102
#define MY_CS_TOOSMALL3 -103
#define MY_CS_TOOSMALL4 -104
#define MY_CS_TOOSMALL5 -105
#define MY_CS_TOOSMALL6 -106
#define MY_CS_TOOSMALLN(n) (-100 - (n))

// Code points of the replacement characters used by conversions.
#define MY_CS_REPLACEMENT_CHARACTER 0xFFFD

// Sizes of the fixed fields and tables of a record.
#define MY_CS_NAME_SIZE 32
#define MY_CS_CTYPE_TABLE_SIZE 257
#define MY_CS_TO_LOWER_TABLE_SIZE 256
#define MY_CS_TO_UPPER_TABLE_SIZE 256
#define MY_CS_SORT_ORDER_TABLE_SIZE 256
#define MY_CS_TO_UNI_TABLE_SIZE 256
#define MY_CS_CSDESCR_SIZE 64
#define MY_CS_COLLATION_NAME_SIZE 32

// Collation ids run from 1 to MY_ALL_CHARSETS_SIZE - 1.
#define MY_ALL_CHARSETS_SIZE 2048

// Name of the index among the definition files.
#define MY_CHARSET_INDEX "Index.xml"
// Definition files larger than this are refused unread.
#define MY_MAX_ALLOWED_BUF (1024 * 1024)

// State flags of a record.
#define MY_CS_COMPILED 1
#define MY_CS_CONFIG_UNUSED 2
#define MY_CS_INDEX_UNUSED 4
#define MY_CS_LOADED 8
#define MY_CS_BINSORT 16
#define MY_CS_PRIMARY 32
#define MY_CS_STRNXFRM 64
#define MY_CS_UNICODE 128
#define MY_CS_READY 256
#define MY_CS_AVAILABLE 512
#define MY_CS_CSSORT 1024
#define MY_CS_HIDDEN 2048
#define MY_CS_PUREASCII 4096
#define MY_CS_NONASCII 8192
#define MY_CS_UNICODE_SUPPLEMENT 16384
#define MY_CS_LOWER_SORT 32768

// Character-class bits of the ctype table.
#define _MY_U 01     // upper-case letter
#define _MY_L 02     // lower-case letter
#define _MY_NMR 04   // decimal digit
#define _MY_SPC 010  // white space
#define _MY_PNT 020  // punctuation
#define _MY_CTR 040  // control character
#define _MY_B 0100   // blank
#define _MY_X 0200   // hexadecimal digit

// Kinds of run measured by the scan operation.
#define MY_SEQ_INTTAIL 1
#define MY_SEQ_SPACES 2

// strnxfrm flags: level bits 0-5 select comparison levels (none = all);
// 0x80 pads the key with the pad character to the buffer's length.
#define MY_STRXFRM_LEVEL1 0x00000001
#define MY_STRXFRM_LEVEL2 0x00000002
#define MY_STRXFRM_LEVEL3 0x00000004
#define MY_STRXFRM_LEVEL4 0x00000008
#define MY_STRXFRM_LEVEL5 0x00000010
#define MY_STRXFRM_LEVEL6 0x00000020
#define MY_STRXFRM_LEVEL_ALL 0x0000003F
#define MY_STRXFRM_NLEVELS 6
#define MY_STRXFRM_PAD_TO_MAXLEN 0x80

// Error codes of the text-to-number operations.
#define MY_ERRNO_EDOM 33
#define MY_ERRNO_ERANGE 34

// Repertoire of a string or character set: ASCII only, or any character.
#define MY_REPERTOIRE_ASCII 1
#define MY_REPERTOIRE_EXTENDED 2
#define MY_REPERTOIRE_UNICODE30 3

enum Pad_attribute { PAD_SPACE = 0, NO_PAD = 1 };

struct CHARSET_INFO;
class MY_CHARSET_LOADER;
struct MY_UNICASE_INFO;     // Unicode case pages of the multi-byte sets
struct MY_UCA_INFO;         // weight table of the Unicode Collation Algorithm
struct MY_CONTRACTION;      // contraction trie of a weight table
struct MY_COLL_RULES;       // parsed tailoring rules
struct Coll_param;          // parameters of a UCA 9.0.0 collation
struct Reorder_param;       // script reordering of a UCA 9.0.0 collation
struct lex_state_maps_st;   // SQL lexer maps (mysys/sql_chars.h)

// A range of code points from..to and the byte of each (0 = none); a list
// of ranges ends with an entry whose tab is null.
struct MY_UNI_IDX {
  uint16 from;
  uint16 to;
  const uchar *tab;
};

// One match of the strstr operation: byte offsets and length in characters.
struct my_match_t {
  uint beg;
  uint end;
  uint mb_len;
};

// Reports loader warnings and errors: (level, runtime message number,
// arguments...). my_getopt.h names the same type.
typedef void (*my_error_reporter)(enum loglevel level, uint ecode, ...);

// Receives what a definition file defines, and the memory it needs. The
// character sets call it; its operations are the caller's: the registry's
// loader (Registry_charset_loader, below) allocates through the runtime, and
// a caller may derive its own. The interface lives with the character sets,
// so that they need no runtime to link.
class MY_CHARSET_LOADER {
 public:
  uint errcode = 0;
  char errarg[192] = {};

  MY_CHARSET_LOADER() = default;
  MY_CHARSET_LOADER(const MY_CHARSET_LOADER &) = delete;
  MY_CHARSET_LOADER &operator=(const MY_CHARSET_LOADER &) = delete;
  virtual ~MY_CHARSET_LOADER();

  // Memory that lives until the loader's owner releases it (the registry's:
  // until runtime shut-down).
  virtual void *once_alloc(size_t size) = 0;
  virtual void *mem_malloc(size_t size) = 0;
  virtual void *mem_realloc(void *ptr, size_t size) = 0;
  virtual void mem_free(void *ptr) = 0;
  // Adds or completes one collation read from a file: 0, or 1 when memory
  // is short.
  virtual int add_collation(CHARSET_INFO *cs) = 0;

  // Pass a message to my_charset_error_reporter.
  void reporter(enum loglevel level, uint errcode, const char *text);
  void reporter(enum loglevel level, uint errcode, int length,
                const char *text);
};

struct MY_COLLATION_HANDLER {
  bool (*init)(CHARSET_INFO *, MY_CHARSET_LOADER *);
  void (*uninit)(CHARSET_INFO *);
  int (*strnncoll)(const CHARSET_INFO *, const uchar *a, size_t a_length,
                   const uchar *b, size_t b_length, bool b_is_prefix);
  int (*strnncollsp)(const CHARSET_INFO *, const uchar *a, size_t a_length,
                     const uchar *b, size_t b_length);
  size_t (*strnxfrm)(const CHARSET_INFO *, uchar *dst, size_t dstlen,
                     uint nweights, const uchar *src, size_t srclen,
                     uint flags);
  size_t (*strnxfrmlen)(const CHARSET_INFO *, size_t length);
  bool (*like_range)(const CHARSET_INFO *, const char *pattern,
                     size_t pattern_length, char escape, char w_one,
                     char w_many, size_t res_length, char *min_str,
                     char *max_str, size_t *min_length, size_t *max_length);
  int (*wildcmp)(const CHARSET_INFO *, const char *str, const char *str_end,
                 const char *wildstr, const char *wildend, int escape,
                 int w_one, int w_many);
  int (*strcasecmp)(const CHARSET_INFO *, const char *a, const char *b);
  uint (*strstr)(const CHARSET_INFO *, const char *b, size_t b_length,
                 const char *s, size_t s_length, my_match_t *match,
                 uint nmatch);
  void (*hash_sort)(const CHARSET_INFO *, const uchar *key, size_t length,
                    uint64 *nr1, uint64 *nr2);
  bool (*propagate)(const CHARSET_INFO *, const uchar *str, size_t length);
};

typedef int (*my_charset_conv_mb_wc)(const CHARSET_INFO *, my_wc_t *wc,
                                     const uchar *s, const uchar *e);
typedef int (*my_charset_conv_wc_mb)(const CHARSET_INFO *, my_wc_t wc, uchar *s,
                                     uchar *e);
typedef size_t (*my_charset_conv_case)(const CHARSET_INFO *, char *src,
                                       size_t srclen, char *dst, size_t dstlen);

struct MY_CHARSET_HANDLER {
  bool (*init)(CHARSET_INFO *, MY_CHARSET_LOADER *);
  uint (*ismbchar)(const CHARSET_INFO *, const char *s, const char *e);
  uint (*mbcharlen)(const CHARSET_INFO *, uint c);
  size_t (*numchars)(const CHARSET_INFO *, const char *b, const char *e);
  size_t (*charpos)(const CHARSET_INFO *, const char *b, const char *e,
                    size_t pos);
  size_t (*well_formed_len)(const CHARSET_INFO *, const char *b, const char *e,
                            size_t nchars, int *error);
  size_t (*lengthsp)(const CHARSET_INFO *, const char *ptr, size_t length);
  size_t (*numcells)(const CHARSET_INFO *, const char *b, const char *e);
  my_charset_conv_mb_wc mb_wc;
  my_charset_conv_wc_mb wc_mb;
  int (*ctype)(const CHARSET_INFO *, int *ctype, const uchar *s,
               const uchar *e);
  size_t (*caseup_str)(const CHARSET_INFO *, char *str);
  size_t (*casedn_str)(const CHARSET_INFO *, char *str);
  my_charset_conv_case caseup;
  my_charset_conv_case casedn;
  size_t (*snprintf)(const CHARSET_INFO *, char *to, size_t n, const char *fmt,
                     ...) __attribute__((format(printf, 4, 5)));
  size_t (*long10_to_str)(const CHARSET_INFO *, char *to, size_t n, int radix,
                          long int val);
  size_t (*longlong10_to_str)(const CHARSET_INFO *, char *to, size_t n,
                              int radix, longlong val);
  void (*fill)(const CHARSET_INFO *, char *to, size_t length, int fill);
  long (*strntol)(const CHARSET_INFO *, const char *s, size_t length, int base,
                  const char **end, int *err);
  ulong (*strntoul)(const CHARSET_INFO *, const char *s, size_t length,
                    int base, const char **end, int *err);
  longlong (*strntoll)(const CHARSET_INFO *, const char *s, size_t length,
                       int base, const char **end, int *err);
  ulonglong (*strntoull)(const CHARSET_INFO *, const char *s, size_t length,
                         int base, const char **end, int *err);
  double (*strntod)(const CHARSET_INFO *, const char *s, size_t length,
                    const char **end, int *err);
  longlong (*strtoll10)(const CHARSET_INFO *, const char *nptr,
                        const char **endptr, int *error);
  ulonglong (*strntoull10rnd)(const CHARSET_INFO *, const char *str,
                              size_t length, int unsigned_flag,
                              const char **endptr, int *error);
  size_t (*scan)(const CHARSET_INFO *, const char *b, const char *e, int kind);
};

struct CHARSET_INFO {
  uint number;
  uint primary_number;
  uint binary_number;
  uint state;
  const char *csname;
  const char *m_coll_name;
  const char *comment;
  const char *tailoring;
  Coll_param *coll_param;
  const uchar *ctype;
  const uchar *to_lower;
  const uchar *to_upper;
  const uchar *sort_order;
  MY_UCA_INFO *uca;
  const uint16 *tab_to_uni;
  const MY_UNI_IDX *tab_from_uni;
  const MY_UNICASE_INFO *caseinfo;
  const lex_state_maps_st *state_maps;
  const uchar *ident_map;
  uint strxfrm_multiply;
  uchar caseup_multiply;
  uchar casedn_multiply;
  uint mbminlen;
  uint mbmaxlen;
  uint mbmaxlenlen;
  my_wc_t min_sort_char;
  my_wc_t max_sort_char;
  uchar pad_char;
  bool escape_with_backslash_is_dangerous;
  uchar levels_for_compare;
  MY_CHARSET_HANDLER *cset;
  MY_COLLATION_HANDLER *coll;
  Pad_attribute pad_attribute;
};

// ---- The collation registry (mysys/charset.cc) ----

// Records by id; empty slots are null.
extern CHARSET_INFO *all_charsets[MY_ALL_CHARSETS_SIZE];
// latin1_swedish_ci (id 8): the default collation, used directly by option
// and number parsing and for the registry's name keys.
extern CHARSET_INFO my_charset_latin1;
extern CHARSET_INFO *default_charset_info;
// Directory of definition files; null means the built-in share directory.
extern const char *charsets_dir;
// Receives the loader's warnings and errors; the default discards them.
extern my_error_reporter my_charset_error_reporter;

// The registry's loader (mysys/charset_loader.cc): memory from the runtime
// (once_alloc: my_once_alloc, freed by my_end), and each collation a file
// defines joins the registry.
class Registry_charset_loader : public MY_CHARSET_LOADER {
 public:
  void *once_alloc(size_t size) override;
  void *mem_malloc(size_t size) override;
  void *mem_realloc(void *ptr, size_t size) override;
  void mem_free(void *ptr) override;
  int add_collation(CHARSET_INFO *cs) override;
};

// Each lookup starts the registry on first use and completes the collation
// it returns (its init operations, under THR_LOCK_charset). Null when
// unknown; with MF_REPORT in flags the failure is also reported (errors 22
// and 28).
CHARSET_INFO *get_charset(uint cs_number, myf flags);
CHARSET_INFO *get_charset_by_name(const char *collation_name, myf flags);
CHARSET_INFO *my_collation_get_by_name(MY_CHARSET_LOADER *loader,
                                       const char *collation_name, myf flags);
// cs_flags: MY_CS_PRIMARY for the set's default collation, MY_CS_BINSORT
// for its binary one.
CHARSET_INFO *get_charset_by_csname(const char *cs_name, uint cs_flags,
                                    myf flags);
CHARSET_INFO *my_charset_get_by_name(MY_CHARSET_LOADER *loader,
                                     const char *cs_name, uint cs_flags,
                                     myf flags);
// Ids, 0 when unknown. "utf8" and "utf8mb3" stand for each other.
uint get_collation_number(const char *collation_name);
uint get_charset_number(const char *cs_name, uint cs_flags);
// The collation name of a registered id, "?" otherwise.
const char *get_collation_name(uint cs_number);
// Store the found collation (or the default) in *cs; true when the default
// was used.
bool resolve_charset(const char *cs_name, const CHARSET_INFO *default_cs,
                     const CHARSET_INFO **cs);
bool resolve_collation(const char *collation_name,
                       const CHARSET_INFO *default_cs,
                       const CHARSET_INFO **cs);
// Same record or same character-set name; starts nothing.
bool my_charset_same(const CHARSET_INFO *cs1, const CHARSET_INFO *cs2);
// Registers a compiled record under its id and names.
void add_compiled_collation(CHARSET_INFO *cs);
// Shut-down: uninit of every collation, maps dropped; the next lookup
// starts the registry again. my_end calls it; no lookup may run meanwhile.
void charset_uninit();
// Writes the definition directory (ending in '/') into buf, which holds at
// least FN_REFLEN bytes; returns the end of the text.
char *get_charsets_dir(char *buf);

// Parses a definition text and adds its collations through the loader;
// true on failure with loader->errarg telling where and why.
bool my_parse_charset_xml(MY_CHARSET_LOADER *loader, const char *buf,
                          size_t buflen);

// ---- Encoding-independent helpers (strings/ctype_helpers.cc) ----

// Converts between any two sets; unconvertible characters become '?' and
// are counted in *errors. Returns the bytes written.
size_t my_convert(char *to, size_t to_length, const CHARSET_INFO *to_cs,
                  const char *from, size_t from_length,
                  const CHARSET_INFO *from_cs, uint *errors);
// Escape for SQL text; a terminator follows the output. The length, or
// (size_t)-1 when to_length (0: 2 x length + 1) is too small.
size_t escape_string_for_mysql(const CHARSET_INFO *charset_info, char *to,
                               size_t to_length, const char *from,
                               size_t length);
size_t escape_quotes_for_mysql(const CHARSET_INFO *charset_info, char *to,
                               size_t to_length, const char *from,
                               size_t length, char quote);
// Byte length of the character that starts at s (0 when invalid).
uint my_mbcharlen_ptr(const CHARSET_INFO *cs, const char *s, const char *e);
// True when the LIKE pattern is literal characters followed only by
// many-wildcards; *prefix_len gets the count of literal characters.
bool my_is_prefixidx_cand(const CHARSET_INFO *cs, const char *wildstr,
                          const char *wildend, int escape, int w_many,
                          size_t *prefix_len);
uint my_string_repertoire(const CHARSET_INFO *cs, const char *str,
                          size_t length);
uint my_charset_repertoire(const CHARSET_INFO *cs);
bool my_charset_is_8bit_pure_ascii(const CHARSET_INFO *cs);
bool my_charset_is_ascii_compatible(const CHARSET_INFO *cs);

// Stack guard for the recursive LIKE matchers: nonzero stops the match.
extern int (*my_string_stack_guard)(int recursion_level);

// ---- The binary set and binary collations (strings/ctype_bin.cc) ----

extern CHARSET_INFO my_charset_bin;
extern MY_CHARSET_HANDLER my_charset_binary_handler;
extern MY_COLLATION_HANDLER my_collation_binary_handler;
extern MY_COLLATION_HANDLER my_collation_8bit_bin_handler;

size_t my_lengthsp_binary(const CHARSET_INFO *, const char *ptr,
                          size_t length);
int my_mb_wc_bin(const CHARSET_INFO *, my_wc_t *wc, const uchar *s,
                 const uchar *e);
int my_wc_mb_bin(const CHARSET_INFO *, my_wc_t wc, uchar *s, uchar *e);
size_t my_case_str_bin(const CHARSET_INFO *, char *str);
size_t my_case_bin(const CHARSET_INFO *, char *src, size_t srclen, char *dst,
                   size_t dstlen);
bool my_coll_init_8bit_bin(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader);
int my_strnncoll_binary(const CHARSET_INFO *, const uchar *a, size_t a_length,
                        const uchar *b, size_t b_length, bool b_is_prefix);
int my_strnncollsp_binary(const CHARSET_INFO *, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length);
int my_strnncoll_8bit_bin(const CHARSET_INFO *, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length,
                          bool b_is_prefix);
int my_strnncollsp_8bit_bin(const CHARSET_INFO *, const uchar *a,
                            size_t a_length, const uchar *b, size_t b_length);
size_t my_strnxfrm_8bit_bin_no_pad(const CHARSET_INFO *, uchar *dst,
                                   size_t dstlen, uint nweights,
                                   const uchar *src, size_t srclen,
                                   uint flags);
size_t my_strnxfrm_8bit_bin_pad_space(const CHARSET_INFO *cs, uchar *dst,
                                      size_t dstlen, uint nweights,
                                      const uchar *src, size_t srclen,
                                      uint flags);
void my_hash_sort_bin(const CHARSET_INFO *, const uchar *key, size_t length,
                      uint64 *nr1, uint64 *nr2);
void my_hash_sort_8bit_bin(const CHARSET_INFO *, const uchar *key,
                           size_t length, uint64 *nr1, uint64 *nr2);
int my_strcasecmp_bin(const CHARSET_INFO *, const char *a, const char *b);
int my_wildcmp_bin(const CHARSET_INFO *cs, const char *str,
                   const char *str_end, const char *wildstr,
                   const char *wildend, int escape, int w_one, int w_many);
uint my_instr_bin(const CHARSET_INFO *, const char *b, size_t b_length,
                  const char *s, size_t s_length, my_match_t *match,
                  uint nmatch);

// ---- 8-bit sets: shared operation tables (strings/ctype_simple*.cc) ----

extern MY_CHARSET_HANDLER my_charset_8bit_handler;
extern MY_CHARSET_HANDLER my_charset_ascii_handler;
extern MY_CHARSET_HANDLER my_charset_latin1_handler;
extern MY_COLLATION_HANDLER my_collation_8bit_simple_ci_handler;

bool my_cset_init_8bit(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader);
size_t my_well_formed_len_ascii(const CHARSET_INFO *, const char *b,
                                const char *e, size_t nchars, int *error);
// ---- 8-bit encoding operations ----
uint my_mbcharlen_8bit(const CHARSET_INFO *, uint c);
size_t my_numchars_8bit(const CHARSET_INFO *, const char *b, const char *e);
size_t my_charpos_8bit(const CHARSET_INFO *, const char *b, const char *e,
                       size_t pos);
size_t my_well_formed_len_8bit(const CHARSET_INFO *, const char *b,
                               const char *e, size_t nchars, int *error);
size_t my_lengthsp_8bit(const CHARSET_INFO *, const char *ptr, size_t length);
size_t my_numcells_8bit(const CHARSET_INFO *, const char *b, const char *e);
int my_mb_wc_8bit(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                  const uchar *e);
int my_wc_mb_8bit(const CHARSET_INFO *cs, my_wc_t wc, uchar *s, uchar *e);
int my_mb_ctype_8bit(const CHARSET_INFO *cs, int *ctype, const uchar *s,
                     const uchar *e);
size_t my_caseup_str_8bit(const CHARSET_INFO *cs, char *str);
size_t my_casedn_str_8bit(const CHARSET_INFO *cs, char *str);
size_t my_caseup_8bit(const CHARSET_INFO *cs, char *src, size_t srclen,
                      char *dst, size_t dstlen);
size_t my_casedn_8bit(const CHARSET_INFO *cs, char *src, size_t srclen,
                      char *dst, size_t dstlen);
size_t my_snprintf_8bit(const CHARSET_INFO *, char *to, size_t n,
                        const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
size_t my_long10_to_str_8bit(const CHARSET_INFO *, char *to, size_t n,
                             int radix, long int val);
size_t my_longlong10_to_str_8bit(const CHARSET_INFO *, char *to, size_t n,
                                 int radix, longlong val);
void my_fill_8bit(const CHARSET_INFO *, char *to, size_t length, int fill);
long my_strntol_8bit(const CHARSET_INFO *cs, const char *s, size_t length,
                     int base, const char **end, int *err);
ulong my_strntoul_8bit(const CHARSET_INFO *cs, const char *s, size_t length,
                       int base, const char **end, int *err);
longlong my_strntoll_8bit(const CHARSET_INFO *cs, const char *s, size_t length,
                          int base, const char **end, int *err);
ulonglong my_strntoull_8bit(const CHARSET_INFO *cs, const char *s,
                            size_t length, int base, const char **end,
                            int *err);
double my_strntod_8bit(const CHARSET_INFO *cs, const char *s, size_t length,
                       const char **end, int *err);
longlong my_strtoll10_8bit(const CHARSET_INFO *cs, const char *nptr,
                           const char **endptr, int *error);
ulonglong my_strntoull10rnd_8bit(const CHARSET_INFO *cs, const char *str,
                                 size_t length, int unsigned_flag,
                                 const char **endptr, int *error);
size_t my_scan_8bit(const CHARSET_INFO *cs, const char *b, const char *e,
                    int kind);

// latin1's own conversions (fixed Windows-1252 tables).
int my_mb_wc_latin1(const CHARSET_INFO *cs, my_wc_t *wc, const uchar *s,
                    const uchar *e);
int my_wc_mb_latin1(const CHARSET_INFO *cs, my_wc_t wc, uchar *s, uchar *e);

// ---- simple (table-driven) collation operations ----
bool my_coll_init_simple(CHARSET_INFO *cs, MY_CHARSET_LOADER *loader);
int my_strnncoll_simple(const CHARSET_INFO *cs, const uchar *a, size_t a_length,
                        const uchar *b, size_t b_length, bool b_is_prefix);
int my_strnncollsp_simple(const CHARSET_INFO *cs, const uchar *a,
                          size_t a_length, const uchar *b, size_t b_length);
size_t my_strnxfrm_simple(const CHARSET_INFO *cs, uchar *dst, size_t dstlen,
                          uint nweights, const uchar *src, size_t srclen,
                          uint flags);
size_t my_strnxfrmlen_simple(const CHARSET_INFO *cs, size_t length);
size_t my_strxfrm_pad(const CHARSET_INFO *cs, uchar *str, uchar *frmend,
                      uchar *strend, uint nweights, uint flags);
uint my_strxfrm_flag_normalize(uint flags);
bool my_like_range_simple(const CHARSET_INFO *cs, const char *pattern,
                          size_t pattern_length, char escape, char w_one,
                          char w_many, size_t res_length, char *min_str,
                          char *max_str, size_t *min_length,
                          size_t *max_length);
int my_wildcmp_8bit(const CHARSET_INFO *cs, const char *str,
                    const char *str_end, const char *wildstr,
                    const char *wildend, int escape, int w_one, int w_many);
int my_strcasecmp_8bit(const CHARSET_INFO *cs, const char *a, const char *b);
uint my_instr_simple(const CHARSET_INFO *cs, const char *b, size_t b_length,
                     const char *s, size_t s_length, my_match_t *match,
                     uint nmatch);
void my_hash_sort_simple(const CHARSET_INFO *cs, const uchar *key,
                         size_t length, uint64 *nr1, uint64 *nr2);
bool my_propagate_simple(const CHARSET_INFO *cs, const uchar *str,
                         size_t length);
bool my_propagate_complex(const CHARSET_INFO *cs, const uchar *str,
                          size_t length);


// ---- Individually compiled 8-bit collations ----

extern CHARSET_INFO my_charset_latin1_bin;
extern CHARSET_INFO my_charset_latin1_german2_ci;
extern CHARSET_INFO my_charset_latin2_czech_cs;
extern CHARSET_INFO my_charset_cp1250_czech_cs;
extern CHARSET_INFO my_charset_tis620_thai_ci;
extern CHARSET_INFO my_charset_tis620_bin;
// The generated 8-bit collations (strings/ctype_extra_data.cc), ended by a
// record whose collation name is null.
extern CHARSET_INFO compiled_charsets[];

// ---- Multi-byte framework and East Asian sets ----
// The shared operations, the Unicode case pages and the East Asian records
// are declared in m_ctype_mb.h.

// ---- Unicode sets and general collations ----
// The records other subsystems use directly; the others and the operations
// of the UTF-8, UCS-2, UTF-16 and UTF-32 sets are in m_ctype_unicode.h.
extern CHARSET_INFO my_charset_utf8mb3_general_ci;
extern CHARSET_INFO my_charset_utf8mb4_bin;
extern CHARSET_INFO my_charset_filename;

// ---- Unicode Collation Algorithm 4.0.0 / 5.2.0 and tailoring rules ----

// ---- Unicode Collation Algorithm 9.0.0 ----

// ---- class and case macros (single bytes, through the record's tables) ----
#define my_isascii(c) (!((c) & ~0177))
#define my_toupper(s, c) (char)((s)->to_upper[(uchar)(c)])
#define my_tolower(s, c) (char)((s)->to_lower[(uchar)(c)])
#define my_isalpha(s, c) (((s)->ctype + 1)[(uchar)(c)] & (_MY_U | _MY_L))
#define my_isupper(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_U)
#define my_islower(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_L)
#define my_isdigit(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_NMR)
#define my_isxdigit(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_X)
#define my_isalnum(s, c) \
  (((s)->ctype + 1)[(uchar)(c)] & (_MY_U | _MY_L | _MY_NMR))
#define my_isspace(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_SPC)
#define my_ispunct(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_PNT)
#define my_isprint(s, c) \
  (((s)->ctype + 1)[(uchar)(c)] & (_MY_PNT | _MY_U | _MY_L | _MY_NMR | _MY_B))
#define my_isgraph(s, c) \
  (((s)->ctype + 1)[(uchar)(c)] & (_MY_PNT | _MY_U | _MY_L | _MY_NMR))
#define my_iscntrl(s, c) (((s)->ctype + 1)[(uchar)(c)] & _MY_CTR)
// Identifier bytes: letters, digits and '_'.
#define my_isvar(s, c) (my_isalnum(s, c) || (c) == '_')
#define my_isvar_start(s, c) (my_isalpha(s, c) || (c) == '_')

// ---- operation shortcuts ----
#define use_mb(s) ((s)->cset->ismbchar != nullptr)
#define my_ismbchar(s, a, b) ((s)->cset->ismbchar((s), (a), (b)))
#define my_mbcharlen(s, c) ((s)->cset->mbcharlen((s), (c)))
#define my_mbmaxlenlen(s) ((s)->mbmaxlenlen)
#define my_charpos(cs, b, e, num) \
  (cs)->cset->charpos((cs), (const char *)(b), (const char *)(e), (num))
#define my_caseup_str(s, a) ((s)->cset->caseup_str((s), (a)))
#define my_casedn_str(s, a) ((s)->cset->casedn_str((s), (a)))
#define my_strcasecmp(s, a, b) ((s)->coll->strcasecmp((s), (a), (b)))
#define my_strnncoll(s, a, b, c, d) \
  ((s)->coll->strnncoll((s), (a), (b), (c), (d), false))
#define my_like_range(s, a, b, c, d, e, f, g, h, i, j) \
  ((s)->coll->like_range((s), (a), (b), (c), (d), (e), (f), (g), (h), (i), (j)))
#define my_wildcmp(cs, s, se, w, we, e, o, m) \
  ((cs)->coll->wildcmp((cs), (s), (se), (w), (we), (e), (o), (m)))
#define my_strntol(s, a, b, c, d, e) \
  ((s)->cset->strntol((s), (a), (b), (c), (d), (e)))
#define my_strntoul(s, a, b, c, d, e) \
  ((s)->cset->strntoul((s), (a), (b), (c), (d), (e)))
#define my_strntoll(s, a, b, c, d, e) \
  ((s)->cset->strntoll((s), (a), (b), (c), (d), (e)))
#define my_strntoull(s, a, b, c, d, e) \
  ((s)->cset->strntoull((s), (a), (b), (c), (d), (e)))
#define my_strntod(s, a, b, c, d) ((s)->cset->strntod((s), (a), (b), (c), (d)))

#define my_binary_compare(s) ((s)->state & MY_CS_BINSORT)
#define use_strnxfrm(s) ((s)->state & MY_CS_STRNXFRM)
#define my_strnxfrm(cs, d, n, s, len) \
  ((cs)->coll->strnxfrm((cs), (d), (n), (n), (s), (len), 0))
#define my_strnncollsp(s, a, b, c, d) \
  ((s)->coll->strnncollsp((s), (a), (b), (c), (d)))
#define my_hash_sort(s, key, len, nr1, nr2) \
  ((s)->coll->hash_sort((s), (key), (len), (nr1), (nr2)))
#define my_numchars(s, b, e) ((s)->cset->numchars((s), (b), (e)))
#define my_lengthsp(s, p, len) ((s)->cset->lengthsp((s), (p), (len)))

#endif  // M_CTYPE_H
