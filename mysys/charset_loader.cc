// The registry's loader: memory for what definition files define, the
// reader of one file, and how a collation read from a file joins the
// registry.

#include <fcntl.h>

#include <cstring>

#include "m_ctype.h"
#include "m_string.h"
#include "my_error.h"
#include "my_sys.h"
#include "mysys/charset_internal.h"
#include "mysys_err.h"
#include "mysys/sql_chars.h"

// Memory from the once-allocator, released only as a whole; records and tables read from files are
// kept here.
void *Registry_charset_loader::once_alloc(size_t size) {
  return my_once_alloc(size, MF_REPORT);
}

// Scratch memory for the parser, returned through mem_free, with MF_REPORT passed on.
void *Registry_charset_loader::mem_malloc(size_t size) {
  return my_malloc(key_memory_charset_loader, size, MF_REPORT);
}

void *Registry_charset_loader::mem_realloc(void *ptr, size_t size) {
  return my_realloc(key_memory_charset_loader, ptr, size, MF_REPORT);
}

void Registry_charset_loader::mem_free(void *ptr) { my_free(ptr); }

namespace {

// Templates of the Unicode sets a file may tailor, by id: their
// *_unicode_ci collations. A file that names a Unicode set whose template is
// not compiled in defines nothing usable.
const CHARSET_INFO *unicode_template(const char *csname) {
  uint id = 0;
  if (!strcmp(csname, "ucs2")) id = 128;
  else if (!strcmp(csname, "utf16")) id = 101;
  else if (!strcmp(csname, "utf32")) id = 160;
  else if (!strcmp(csname, "utf8mb3") || !strcmp(csname, "utf8")) id = 192;
  else if (!strcmp(csname, "utf8mb4")) id = 224;
  // The slot can still be empty, so a known Unicode name may yield null.
  return id ? charset_slot(id) : nullptr;
}

// Matches the same names as unicode_template, so a Unicode set without a compiled template gets no
// handlers at all rather than 8-bit ones.
bool is_unicode_set(const char *csname) {
  return !strcmp(csname, "ucs2") || !strcmp(csname, "utf16") ||
         !strcmp(csname, "utf32") || !strcmp(csname, "utf8") ||
         !strcmp(csname, "utf8mb3") || !strcmp(csname, "utf8mb4");
}

// Takes the template's handlers and limits but not its tables; LOADED and AVAILABLE make
// complete_charset skip reading the file and accept the record.
void copy_unicode_template(CHARSET_INFO *cs, const CHARSET_INFO *from) {
  cs->cset = from->cset;
  cs->coll = from->coll;
  cs->strxfrm_multiply = from->strxfrm_multiply;
  cs->min_sort_char = from->min_sort_char;
  cs->max_sort_char = from->max_sort_char;
  cs->mbminlen = from->mbminlen;
  cs->mbmaxlen = from->mbmaxlen;
  cs->caseup_multiply = from->caseup_multiply;
  cs->casedn_multiply = from->casedn_multiply;
  cs->state |= MY_CS_LOADED | MY_CS_STRNXFRM | MY_CS_UNICODE | MY_CS_AVAILABLE;
}

bool set_unicode_handlers(CHARSET_INFO *cs) {
  const CHARSET_INFO *from = unicode_template(cs->csname);
  if (from == nullptr) return false;
  copy_unicode_template(cs, from);
  // The utf8 sets take the template's ctype and then build their state maps; ucs2, utf16 and utf32
  // are flagged NONASCII instead.
  if (!strncmp(cs->csname, "utf8", 4)) {
    cs->ctype = from->ctype;
    if (init_state_maps(cs)) return true;
  } else {
    cs->state |= MY_CS_NONASCII;
  }
  return false;
}

// 'A' < 'a' < 'B': upper case sorts apart from lower case.
bool is_case_sensitive(const CHARSET_INFO *cs) {
  // A sort order is required. E.g. weights A=65, a=66, B=67 make the set case-sensitive, while a
  // and A both at 65 do not.
  return cs->sort_order && cs->sort_order['A'] < cs->sort_order['a'] &&
         cs->sort_order['a'] < cs->sort_order['B'];
}

void set_8bit_handlers(CHARSET_INFO *cs) {
  // Binary collations compare bytes and need no sort order, which is why the LOADED test below
  // accepts them without one.
  cs->coll = (cs->state & MY_CS_BINSORT) ? &my_collation_8bit_bin_handler
                                         : &my_collation_8bit_simple_ci_handler;
  cs->cset = &my_charset_8bit_handler;
  cs->mbminlen = cs->mbmaxlen = 1;
  cs->pad_char = ' ';
  // LOADED is set only when every table and name is present, while AVAILABLE is set regardless, so
  // complete_charset reads the set's file for a record that still lacks tables.
  if (cs->csname && cs->tab_to_uni && cs->ctype && cs->to_upper &&
      cs->to_lower && cs->number && cs->m_coll_name &&
      (cs->sort_order || (cs->state & MY_CS_BINSORT)))
    cs->state |= MY_CS_LOADED;
  cs->state |= MY_CS_AVAILABLE;
  if (is_case_sensitive(cs)) cs->state |= MY_CS_CSSORT;
  if (my_charset_is_8bit_pure_ascii(cs)) cs->state |= MY_CS_PUREASCII;
  if (!my_charset_is_ascii_compatible(cs)) cs->state |= MY_CS_NONASCII;
}

// Copies count elements into the once-allocator; true when memory is
// short.
template <typename T>
bool once_copy(MY_CHARSET_LOADER *loader, const T *&to, const T *from,
               size_t count) {
  // A missing source leaves the destination as it was and is not an error.
  if (from == nullptr) return false;
  // count is in elements, not bytes; e.g. 3 elements of a 2-byte T take 6 bytes.
  void *copy = loader->once_alloc(count * sizeof(T));
  if (copy == nullptr) return true;
  memcpy(copy, from, count * sizeof(T));
  to = static_cast<const T *>(copy);
  return false;
}

bool once_copy_text(MY_CHARSET_LOADER *loader, const char *&to,
                    const char *from) {
  if (from == nullptr) return false;
  // The length includes the terminator, so the copy is a complete C string.
  return once_copy(loader, to, from, strlen(from) + 1);
}

bool copy_names(MY_CHARSET_LOADER *loader, CHARSET_INFO *to,
                const CHARSET_INFO *from) {
  to->number = from->number;
  // The || chain stops at the first short allocation, leaving the later names uncopied.
  return once_copy_text(loader, to->comment, from->comment) ||
         once_copy_text(loader, to->csname, from->csname) ||
         once_copy_text(loader, to->m_coll_name, from->m_coll_name);
}

bool copy_tables(MY_CHARSET_LOADER *loader, CHARSET_INFO *to,
                 const CHARSET_INFO *from) {
  // State maps are built only once the record holds its own ctype, and only when the file supplied
  // one.
  if (once_copy(loader, to->ctype, from->ctype, MY_CS_CTYPE_TABLE_SIZE))
    return true;
  if (from->ctype && init_state_maps(to)) return true;
  return once_copy(loader, to->to_lower, from->to_lower,
                   MY_CS_TO_LOWER_TABLE_SIZE) ||
         once_copy(loader, to->to_upper, from->to_upper,
                   MY_CS_TO_UPPER_TABLE_SIZE) ||
         once_copy(loader, to->sort_order, from->sort_order,
                   MY_CS_SORT_ORDER_TABLE_SIZE) ||
         once_copy(loader, to->tab_to_uni, from->tab_to_uni,
                   MY_CS_TO_UNI_TABLE_SIZE) ||
         once_copy_text(loader, to->tailoring, from->tailoring);
}

// Fills a record of the registry from the file's record; true when memory
// is short.
bool fill_from_file(MY_CHARSET_LOADER *loader, CHARSET_INFO *newcs,
                    const CHARSET_INFO *cs) {
  // A compiled record keeps its compiled tables and handlers; only its number and names are
  // replaced, by copies of the file's.
  if (newcs->state & MY_CS_COMPILED) return copy_names(loader, newcs, cs);
  if (copy_names(loader, newcs, cs) || copy_tables(loader, newcs, cs))
    return true;
  // These are defaults for file records; the Unicode branch then overwrites both multipliers from
  // its template.
  newcs->levels_for_compare = 1;
  newcs->caseup_multiply = newcs->casedn_multiply = 1;
  // Without a set name, neither family's handlers can be chosen, so the record gets none.
  if (newcs->csname == nullptr) return false;
  if (is_unicode_set(newcs->csname)) return set_unicode_handlers(newcs);
  set_8bit_handlers(newcs);
  return false;
}

}  // namespace

namespace {

// The file's next collation starts clean; its set's tables stay.
void clear_collation(CHARSET_INFO *cs) {
  // The parser reuses one record for each collation of a file; these fields are reset so the next
  // collation does not inherit this one's id, name, flags or sort order.
  cs->number = 0;
  cs->m_coll_name = nullptr;
  cs->primary_number = 0;
  cs->binary_number = 0;
  cs->state = 0;
  cs->sort_order = nullptr;
}

// Adds or completes the registry's record for the file's record; true when
// memory is short.
bool register_collation(MY_CHARSET_LOADER *loader, CHARSET_INFO *cs) {
  // The slot may already hold a compiled record, or a record made by an earlier file or an earlier
  // entry with the same id.
  CHARSET_INFO *newcs = charset_slot(cs->number);
  if (newcs == nullptr) {
    // The record is zero-filled, so every table and handler starts null and the tests in
    // fill_from_file see only what the file gave.
    newcs = static_cast<CHARSET_INFO *>(
        my_once_alloc(sizeof(CHARSET_INFO), MF_REPORT | MF_ZEROFILL));
    if (newcs == nullptr) return true;
    set_charset_slot(cs->number, newcs);
  } else if (newcs->state & MY_CS_COMPILED) {
    // A file may not change what is compiled in.
    return false;
  }
  // The file names the primary and binary ids; a record whose own id matches one becomes PRIMARY
  // or BINSORT, which decides the set-name maps below.
  if (cs->primary_number == cs->number) cs->state |= MY_CS_PRIMARY;
  if (cs->binary_number == cs->number) cs->state |= MY_CS_BINSORT;
  newcs->state |= cs->state;
  // The maps are keyed by the names the file gives.
  CHARSET_INFO names = *newcs;
  // The copy carries newcs's merged flags, which map_collation_names tests, together with the
  // file's number and names.
  names.number = cs->number;
  names.m_coll_name = cs->m_coll_name;
  names.csname = cs->csname;
  map_collation_names(&names);
  return fill_from_file(loader, newcs, cs);
}

}  // namespace

// The parser calls this for each collation it finishes. It returns 1 only when memory is short,
// and 0 for skipped entries (no name, unknown id or id out of range), so parsing goes on.
int Registry_charset_loader::add_collation(CHARSET_INFO *cs) {
  if (cs->m_coll_name == nullptr) return 0;
  // A file may name a collation without an id; the id is then looked up by name among registered
  // collations, where a utf8_ name also matches its utf8mb3_ spelling.
  if (cs->number == 0) cs->number = collation_number_of(cs->m_coll_name);
  if (cs->number == 0 || cs->number >= MY_ALL_CHARSETS_SIZE) return 0;
  if (register_collation(this, cs)) return 1;
  // The record is reset only after a successful registration.
  clear_collation(cs);
  return 0;
}

bool my_read_charset_file(MY_CHARSET_LOADER *loader, const char *filename,
                          myf flags) {
  MY_STAT stat_info;
  // Every early return reports failure as true; stat, open and read errors are reported as flags
  // asks.
  if (my_stat(filename, &stat_info, flags) == nullptr) return true;
  size_t length = static_cast<size_t>(stat_info.st_size);
  // Negative or oversized sizes are refused before any memory is taken.
  if (stat_info.st_size < 0 || length > MY_MAX_ALLOWED_BUF) return true;

  // An empty file still gets a one-byte buffer, so a null result means only a failed allocation.
  uchar *buf = static_cast<uchar *>(
      my_malloc(key_memory_charset_file, length ? length : 1, flags));
  if (buf == nullptr) return true;
  bool failed = true;
  File fd = my_open(filename, O_RDONLY, flags);
  if (fd >= 0) {
    size_t got = my_read(fd, buf, length, flags);
    my_close(fd, flags);
    // A short read counts as failure and also skips parsing.
    failed = got != length;
  }
  // Parse errors are printed whatever flags says, with the parser's message taken from
  // loader->errarg.
  if (!failed &&
      my_parse_charset_xml(loader, reinterpret_cast<char *>(buf), length)) {
    my_printf_error(EE_UNKNOWN_CHARSET, "Error while parsing '%s': %s\n", 0,
                    filename, loader->errarg);
    failed = true;
  }
  // The buffer is freed on every path; what a record keeps was copied by fill_from_file into
  // once-allocated memory.
  my_free(buf);
  return failed;
}
