// The collation registry: every compiled collation by id and by name,
// completed on first use, plus those learnt from definition files.

#include <strings.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "m_ctype.h"
#include "m_string.h"
#include "my_error.h"
#include "my_path.h"
#include "my_sys.h"
#include "mysys/charset_internal.h"
#include "mysys_err.h"

CHARSET_INFO *all_charsets[MY_ALL_CHARSETS_SIZE];
CHARSET_INFO *default_charset_info = &my_charset_latin1;
const char *charsets_dir = nullptr;

namespace {

typedef std::unordered_map<std::string, uint> Name_map;

Name_map *coll_name_num_map = nullptr;
Name_map *cs_name_pri_num_map = nullptr;
Name_map *cs_name_bin_num_map = nullptr;

// The one-time flag: set once the registry has started; charset_uninit
// clears it so that the next lookup starts it again.
std::atomic<bool> charsets_initialized{false};
std::mutex charsets_init_mutex;

const char *const SHAREDIR = "/u01/copperhold80/share";
const char *const DEFAULT_CHARSET_HOME = "/u01/copperhold80";
const char *const CHARSET_DIR = "charsets/";

// Name keys are the first 254 bytes, lower-cased with latin1, so that a
// lookup never depends on the case or on what follows a very long name.
std::string name_key(const char *name) {
  char buf[256] = {};
  strmake(buf, name, 254);
  my_charset_latin1.cset->casedn_str(&my_charset_latin1, buf);
  return std::string(buf);
}

// Definition files add names while the registry serves lookups: the maps
// are read and changed under this mutex (taken inside THR_LOCK_charset,
// never around it).
std::mutex name_maps_mutex;

uint find_in_map(const Name_map *map, const char *name) {
  std::lock_guard<std::mutex> guard(name_maps_mutex);
  if (map == nullptr) return 0;
  auto it = map->find(name_key(name));
  return it == map->end() ? 0 : it->second;
}

bool is_ready(const CHARSET_INFO *cs) {
  return __atomic_load_n(&cs->state, __ATOMIC_ACQUIRE) & MY_CS_READY;
}

void init_available_charsets() {
  memset(all_charsets, 0, sizeof(all_charsets));
  coll_name_num_map = new Name_map();
  cs_name_pri_num_map = new Name_map();
  cs_name_bin_num_map = new Name_map();
  init_compiled_charsets(0);

  // The index only adds or renames collations; its absence is normal.
  Registry_charset_loader loader;
  char index_file[FN_REFLEN + sizeof(MY_CHARSET_INDEX)];
  strcpy(get_charsets_dir(index_file), MY_CHARSET_INDEX);
  my_read_charset_file(&loader, index_file, 0);
}

void start_registry() {
  if (charsets_initialized.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> guard(charsets_init_mutex);
  if (charsets_initialized.load(std::memory_order_relaxed)) return;
  init_available_charsets();
  charsets_initialized.store(true, std::memory_order_release);
}

// Runs the init operations of a registered record that is not yet ready,
// reading its definition file first when it has no tables.
CHARSET_INFO *complete_charset(MY_CHARSET_LOADER *loader, CHARSET_INFO *cs,
                               myf flags) {
  if (!(cs->state & (MY_CS_COMPILED | MY_CS_LOADED))) {
    char path[FN_REFLEN + MY_CS_NAME_SIZE + 8];
    char *end = get_charsets_dir(path);
    strxmov(end, cs->csname, ".xml", nullptr);
    Registry_charset_loader file_loader;
    my_read_charset_file(&file_loader, path, flags);
  }
  if (!(cs->state & MY_CS_AVAILABLE)) return nullptr;
  if (cs->state & MY_CS_READY) return cs;
  if (cs->cset->init && cs->cset->init(cs, loader)) return nullptr;
  if (cs->coll->init && cs->coll->init(cs, loader)) return nullptr;
  // Readers test MY_CS_READY without the mutex, so the flag is published
  // only after both init operations have finished.
  __atomic_store_n(&cs->state, cs->state | MY_CS_READY, __ATOMIC_RELEASE);
  return cs;
}

CHARSET_INFO *get_internal_charset(MY_CHARSET_LOADER *loader, uint cs_number,
                                   myf flags) {
  CHARSET_INFO *cs = charset_slot(cs_number);
  if (cs == nullptr) return nullptr;
  if (is_ready(cs)) return cs;
  mysql_mutex_lock(&THR_LOCK_charset);
  cs = complete_charset(loader, cs, flags);
  mysql_mutex_unlock(&THR_LOCK_charset);
  return cs;
}

void report_unknown(int error, const char *name) {
  char index_file[FN_REFLEN + sizeof(MY_CHARSET_INDEX)];
  strcpy(get_charsets_dir(index_file), MY_CHARSET_INDEX);
  my_error(error, 0, name, index_file);
}

uint charset_number_for(const char *cs_name, uint cs_flags) {
  if (cs_flags & MY_CS_PRIMARY) return find_in_map(cs_name_pri_num_map, cs_name);
  if (cs_flags & MY_CS_BINSORT) return find_in_map(cs_name_bin_num_map, cs_name);
  return 0;
}

}  // namespace

CHARSET_INFO *charset_slot(uint cs_number) {
  return __atomic_load_n(&all_charsets[cs_number], __ATOMIC_ACQUIRE);
}

void set_charset_slot(uint cs_number, CHARSET_INFO *cs) {
  __atomic_store_n(&all_charsets[cs_number], cs, __ATOMIC_RELEASE);
}

void map_collation_names(CHARSET_INFO *cs) {
  std::lock_guard<std::mutex> guard(name_maps_mutex);
  if (cs->m_coll_name) (*coll_name_num_map)[name_key(cs->m_coll_name)] = cs->number;
  if (cs->csname == nullptr) return;
  if (cs->state & MY_CS_PRIMARY)
    (*cs_name_pri_num_map)[name_key(cs->csname)] = cs->number;
  if (cs->state & MY_CS_BINSORT)
    (*cs_name_bin_num_map)[name_key(cs->csname)] = cs->number;
}

void add_compiled_collation(CHARSET_INFO *cs) {
  set_charset_slot(cs->number, cs);
  map_collation_names(cs);
  cs->state |= MY_CS_AVAILABLE;
}

uint get_collation_number(const char *name) {
  start_registry();
  return collation_number_of(name);
}

uint collation_number_of(const char *name) {
  uint id = find_in_map(coll_name_num_map, name);
  if (id) return id;
  // "utf8" names the same set as "utf8mb3"; names of either spelling find
  // the collation registered under the other.
  char alias[64];
  if (!strncasecmp(name, "utf8mb3_", 8))
    snprintf(alias, sizeof(alias), "utf8_%s", name + 8);
  else if (!strncasecmp(name, "utf8_", 5))
    snprintf(alias, sizeof(alias), "utf8mb3_%s", name + 5);
  else
    return 0;
  return find_in_map(coll_name_num_map, alias);
}

uint get_charset_number(const char *cs_name, uint cs_flags) {
  start_registry();
  uint id = charset_number_for(cs_name, cs_flags);
  if (id == 0 && !strcasecmp(cs_name, "utf8"))
    id = charset_number_for("utf8mb3", cs_flags);
  return id;
}

const char *get_collation_name(uint cs_number) {
  start_registry();
  if (cs_number >= MY_ALL_CHARSETS_SIZE) return "?";
  const CHARSET_INFO *cs = charset_slot(cs_number);
  if (cs && cs->number == cs_number && cs->m_coll_name) return cs->m_coll_name;
  return "?";
}

CHARSET_INFO *get_charset(uint cs_number, myf flags) {
  if (cs_number == default_charset_info->number) return default_charset_info;
  start_registry();
  if (cs_number == 0 || cs_number >= MY_ALL_CHARSETS_SIZE) return nullptr;
  Registry_charset_loader loader;
  CHARSET_INFO *cs = get_internal_charset(&loader, cs_number, flags);
  if (cs == nullptr && (flags & MF_REPORT)) {
    char cs_string[24];
    snprintf(cs_string, sizeof(cs_string), "#%u", cs_number);
    report_unknown(EE_UNKNOWN_CHARSET, cs_string);
  }
  return cs;
}

CHARSET_INFO *my_collation_get_by_name(MY_CHARSET_LOADER *loader,
                                       const char *name, myf flags) {
  uint id = get_collation_number(name);
  CHARSET_INFO *cs = id ? get_internal_charset(loader, id, flags) : nullptr;
  if (cs == nullptr && (flags & MF_REPORT))
    report_unknown(EE_UNKNOWN_COLLATION, name);
  return cs;
}

CHARSET_INFO *get_charset_by_name(const char *name, myf flags) {
  Registry_charset_loader loader;
  return my_collation_get_by_name(&loader, name, flags);
}

CHARSET_INFO *my_charset_get_by_name(MY_CHARSET_LOADER *loader,
                                     const char *cs_name, uint cs_flags,
                                     myf flags) {
  uint id = get_charset_number(cs_name, cs_flags);
  CHARSET_INFO *cs = id ? get_internal_charset(loader, id, flags) : nullptr;
  if (cs == nullptr && (flags & MF_REPORT))
    report_unknown(EE_UNKNOWN_CHARSET, cs_name);
  return cs;
}

CHARSET_INFO *get_charset_by_csname(const char *cs_name, uint cs_flags,
                                    myf flags) {
  Registry_charset_loader loader;
  return my_charset_get_by_name(&loader, cs_name, cs_flags, flags);
}

bool resolve_charset(const char *cs_name, const CHARSET_INFO *default_cs,
                     const CHARSET_INFO **cs) {
  *cs = get_charset_by_csname(cs_name, MY_CS_PRIMARY, 0);
  if (*cs) return false;
  *cs = default_cs;
  return true;
}

bool resolve_collation(const char *collation_name,
                       const CHARSET_INFO *default_cs,
                       const CHARSET_INFO **cs) {
  *cs = get_charset_by_name(collation_name, 0);
  if (*cs) return false;
  *cs = default_cs;
  return true;
}

bool my_charset_same(const CHARSET_INFO *cs1, const CHARSET_INFO *cs2) {
  return cs1 == cs2 || !strcmp(cs1->csname, cs2->csname);
}

char *get_charsets_dir(char *buf) {
  if (charsets_dir != nullptr) {
    strmake(buf, charsets_dir, FN_REFLEN - 1);
  } else if (SHAREDIR[0] == '/' || is_prefix(SHAREDIR, DEFAULT_CHARSET_HOME)) {
    strxmov(buf, SHAREDIR, "/", CHARSET_DIR, nullptr);
  } else {
    strxmov(buf, DEFAULT_CHARSET_HOME, "/", SHAREDIR, "/", CHARSET_DIR,
            nullptr);
  }
  return convert_dirname(buf, buf, nullptr);
}

void charset_uninit() {
  for (CHARSET_INFO *&cs : all_charsets) {
    if (cs == nullptr) continue;
    if (cs->coll && cs->coll->uninit) cs->coll->uninit(cs);
    // my_end releases the once-allocator next, and with it the tables the
    // init operations built: a record used after a restart must build them
    // again.
    cs->state &= ~MY_CS_READY;
    // Records read from definition files go with the once-allocator too; a
    // second shut-down before the next start must not reach them.
    cs = nullptr;
  }
  std::lock_guard<std::mutex> guard(name_maps_mutex);
  delete coll_name_num_map;
  delete cs_name_pri_num_map;
  delete cs_name_bin_num_map;
  coll_name_num_map = cs_name_pri_num_map = cs_name_bin_num_map = nullptr;
  charsets_initialized.store(false, std::memory_order_release);
}
