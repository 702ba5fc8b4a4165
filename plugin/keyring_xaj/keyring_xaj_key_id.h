#ifndef KEYRING_XAJ_KEY_ID_H
#define KEYRING_XAJ_KEY_ID_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "plugin/keyring_xaj/host_interface/psi_services.h"
#include "plugin/keyring_xaj/keyring_xaj_file_io.h"
#include "plugin/keyring_xaj/keyring_xaj_memory.h"

extern PSI_file_key master_key_id_file_key;

namespace keyring_xaj {

struct Key_string_hash {
  size_t operator()(const Key_string &id) const;
};

typedef std::unordered_map<Key_string, int, Key_string_hash,
                           std::equal_to<Key_string>,
                           Keyring_alloc<std::pair<const Key_string, int>>>
    Key_hash;
typedef std::vector<Key_string, Keyring_alloc<Key_string>> Key_vector;

// Ids of master keys with how often each was added, the current (last
// added) id, and the append-only file "master_key_id" behind them:
//   4 bytes  content size, little-endian, counted from offset 0
//   then per id: 1 length byte (0..127) and the id's bytes.
// Bytes past the content size are the remains of an interrupted append.
class Key_container : public Keyring_obj_alloc {
 public:
  static const uint32_t HEADER_LENGTH = 4;
  static const uint32_t MAX_CONTENT_LEN = 4294967295u;
  static const size_t MAX_KEY_ID_LENGTH = 127;

  // May throw std::bad_alloc.
  Key_container();
  ~Key_container();
  Key_container(const Key_container &) = delete;
  Key_container &operator=(const Key_container &) = delete;

  // Opens (creating it and its directories when missing) and loads the
  // file. True on failure.
  bool init(const char *file);
  bool exist(const Key_string &id) const;
  // Appends the id to the file, then remembers it. True on failure.
  bool store(const char *id);
  const Key_string &get_current() const { return m_current_id; }

  const Key_hash &key_hash() const { return m_key_hash; }
  int count(const Key_string &id) const;
  uint32_t content_size() const { return m_content_size; }
  File_io *file_io() const { return m_file_io; }
  void set_file_io(File_io *file_io) { m_file_io = file_io; }

 private:
  bool append_file(const Key_string &id);
  bool cache_key(const Key_string &id);
  bool load_key_id();

  Key_hash m_key_hash;
  File_io *m_file_io = nullptr;
  Key_string m_current_id;
  uint32_t m_content_size = 0;
};

// A snapshot of the ids of a store, handed to the host.
class Keys_iterator : public Keyring_obj_alloc {
 public:
  // May throw std::bad_alloc.
  void init(const Key_container &container);
  void deinit();
  // Copies the next id with its terminator into key_id (at least 128
  // bytes); user_id becomes empty. True when no id is left.
  bool get_key(char *key_id, char *user_id);

 private:
  Key_vector m_keys;
  size_t m_it = 0;
};

extern Key_container *key_container;

// True on failure (logged).
bool init_key_id_mgr();
void deinit_key_id_mgr();

// Creates every missing directory on the way to the file path (mode 0750).
// True on failure (logged).
bool create_file_dir_if_not_exist(const char *path);

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_KEY_ID_H
