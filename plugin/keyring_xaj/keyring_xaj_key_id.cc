/*
 * Keeps the set of key ids in memory and in an append-only file. The file's header holds, in its
 * first four bytes, the content size including the header itself. Records follow, each one length
 * byte and that many id bytes. Key_container::init opens or creates the file, checks the header
 * against the file size and trims bytes past the content size. load_key_id then replays each
 * record into m_key_hash, which maps each id to its occurrence count, and the last id read becomes
 * current. store appends a record before caching the id. Keys_iterator copies the ids for the
 * host's walk.
 */
#include "plugin/keyring_xaj/keyring_xaj_key_id.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "my_byteorder.h"
#include "plugin/keyring_xaj/host_interface/host_runtime.h"
#include "plugin/keyring_xaj/keyring_xaj_logger.h"
#include "plugin/keyring_xaj/keyring_xaj_sysvars.h"

// Filled in by register_file in init_key_id_mgr.
PSI_file_key master_key_id_file_key = 0;

namespace keyring_xaj {

// Created by init_key_id_mgr and deleted by deinit_key_id_mgr, both under the keyring's exclusive
// lock.
Key_container *key_container = nullptr;

namespace {

PSI_file_info all_keyring_xaj_files[] = {
    {&master_key_id_file_key, "keyring_xaj_key_file", 0, 0, ""}};

// Size of the id file's path. Longer paths are cut by snprintf.
const size_t kPathSize = 512;
const int kDirMode = 0750;

}  // namespace

// murmur3 with seed 0 spreads ids across m_key_hash's buckets.
size_t Key_string_hash::operator()(const Key_string &id) const {
  return murmur3_32(reinterpret_cast<const uchar *>(id.data()), id.size(), 0);
}

Key_container::Key_container() : m_key_hash(10) {}

Key_container::~Key_container() = default;

bool Key_container::exist(const Key_string &id) const {
  return m_key_hash.find(id) != m_key_hash.end();
}

// The number of times the id was read or stored, 0 when it is absent.
int Key_container::count(const Key_string &id) const {
  auto it = m_key_hash.find(id);
  return it == m_key_hash.end() ? 0 : it->second;
}

bool Key_container::init(const char *file) {
  // No File_io means its allocation failed in init_key_id_mgr.
  if (m_file_io == nullptr) return true;
  if (create_file_dir_if_not_exist(file)) return true;
  int flags = O_RDWR;
  // O_CREAT is added only when the file is missing, so an existing file is opened as it is.
  if (access(file, F_OK) != 0) flags |= O_CREAT;
  if (m_file_io->open(master_key_id_file_key, file, flags, MF_REPORT))
    return true;

  uchar header[HEADER_LENGTH];
  // No MF_REPORT here: a new, empty file reads 0 bytes, and that is not an error.
  size_t got = m_file_io->read(header, HEADER_LENGTH, 0);
  if (got == MY_FILE_ERROR) {
    Logger::log(ERROR_LEVEL, "read file header error: %d", my_errno());
    return true;
  }
  if (got == 0) {
    // A new file gets a header whose content size equals the header length, meaning no records.
    int4store(header, HEADER_LENGTH);
    if (m_file_io->write(header, HEADER_LENGTH, MF_REPORT) != HEADER_LENGTH)
      return true;
    m_content_size = HEADER_LENGTH;
    return load_key_id();
  }
  if (got < HEADER_LENGTH) {
    Logger::log(ERROR_LEVEL, "file damaged, read bytes: %u",
                static_cast<unsigned>(got));
    return true;
  }
  uint32_t content_size = uint4korr(header);

  my_off_t file_size = m_file_io->seek(0, SEEK_END, MF_REPORT);
  if (file_size == MY_FILEPOS_ERROR) return true;
  // A content size beyond the file's end means records are missing.
  if (content_size > file_size) {
    Logger::log(ERROR_LEVEL, "file damaged, content size %u > file size %u",
                content_size, static_cast<unsigned>(file_size));
    return true;
  }
  // A header below its own length is damage, not an interrupted append:
  // cutting the file there would destroy every id in it.
  if (content_size < HEADER_LENGTH) {
    Logger::log(ERROR_LEVEL, "file damaged, content size %u < header length %u",
                content_size, HEADER_LENGTH);
    return true;
  }
  // Bytes past the content size are left over from an interrupted append and are trimmed.
  if (content_size < file_size) {
    Logger::log(INFORMATION_LEVEL, "truncate file, content size %u < file size %u",
                content_size, static_cast<unsigned>(file_size));
    if (m_file_io->truncate(content_size, MF_REPORT)) return true;
  }
  m_content_size = content_size;
  // Loading starts right after the header.
  if (m_file_io->seek(HEADER_LENGTH, SEEK_SET, MF_REPORT) != HEADER_LENGTH)
    return true;
  return load_key_id();
}

// Worked case: records "ab" and "xyz" move offset from HEADER_LENGTH to HEADER_LENGTH + 3 + 4. The
// total must then equal m_content_size.
bool Key_container::load_key_id() {
  my_off_t offset = HEADER_LENGTH;
  for (;;) {
    uchar length;
    size_t got = m_file_io->read(&length, 1, 0);
    if (got == MY_FILE_ERROR) {
      Logger::log(ERROR_LEVEL, "read file error");
      return true;
    }
    // End of file at a record boundary ends the loop normally.
    if (got == 0) break;
    offset += 1;
    // An over-long length byte fails before anything is read into the fixed-size id buffer.
    if (length > MAX_KEY_ID_LENGTH) {
      Logger::log(ERROR_LEVEL, "read too long key id: %u", length);
      return true;
    }
    char id[MAX_KEY_ID_LENGTH + 1];
    got = m_file_io->read(reinterpret_cast<uchar *>(id), length, MF_REPORT);
    // A record cut short means the file is damaged.
    if (got != length) {
      Logger::log(ERROR_LEVEL, "read length %u < expected length %u, at %u",
                  static_cast<unsigned>(got == MY_FILE_ERROR ? 0 : got), length,
                  static_cast<unsigned>(offset));
      return true;
    }
    offset += length;
    try {
      if (cache_key(Key_string(id, length))) return true;
    } catch (const std::bad_alloc &) {
      return true;
    }
  }
  // Every byte the header counts must have been consumed by whole records.
  if (offset != m_content_size) {
    Logger::log(ERROR_LEVEL, "actual read lenght %u != content length %u",
                static_cast<unsigned>(offset), m_content_size);
    return true;
  }
  return false;
}

bool Key_container::store(const char *id) {
  size_t length = strlen(id);
  if (length > MAX_KEY_ID_LENGTH) {
    Logger::log(ERROR_LEVEL, "store too long key id: %s", id);
    return true;
  }
  // The id is cached only after the file write succeeded, so memory never holds an id the file
  // lacks.
  try {
    Key_string key(id, length);
    if (append_file(key)) return true;
    return cache_key(key);
  } catch (const std::bad_alloc &) {
    return true;
  }
}

bool Key_container::append_file(const Key_string &id) {
  uint32_t record_size = static_cast<uint32_t>(id.size()) + 1;
  if (static_cast<uint64_t>(m_content_size) + record_size > MAX_CONTENT_LEN) {
    Logger::log(WARNING_LEVEL, "too large content length %u + %u",
                m_content_size, record_size);
    // Past MAX_CONTENT_LEN the record is not written, yet false is returned, so store still caches
    // the id.
    return false;
  }
  uchar length = static_cast<uchar>(id.size());
  uchar header[HEADER_LENGTH];
  // The new size is the old one plus the record: content 10 and id "abc" (record 4) give 14.
  int4store(header, m_content_size + record_size);
  // The record goes first and the header last: an append cut short leaves
  // only bytes past the content size, which the next open removes.
  if (m_file_io == nullptr ||
      m_file_io->seek(m_content_size, SEEK_SET, MF_REPORT) != m_content_size ||
      m_file_io->write(&length, 1, MF_REPORT) != 1 ||
      m_file_io->write(reinterpret_cast<const uchar *>(id.data()), id.size(),
                       MF_REPORT) != id.size() ||
      m_file_io->seek(0, SEEK_SET, MF_REPORT) != 0 ||
      m_file_io->write(header, HEADER_LENGTH, MF_REPORT) != HEADER_LENGTH ||
      m_file_io->sync(MF_REPORT) != 0)
    return true;
  // The in-memory size advances only after every write and the sync succeeded.
  m_content_size += record_size;
  return false;
}

bool Key_container::cache_key(const Key_string &id) {
  try {
    auto it = m_key_hash.find(id);
    if (it != m_key_hash.end()) {
      // A duplicate raises its count and still becomes the current id.
      it->second++;
      Logger::log(WARNING_LEVEL, "duplicated key id: %s", id.c_str());
    } else {
      m_key_hash.emplace(id, 1);
    }
    m_current_id = id;
  } catch (const std::bad_alloc &) {
    return true;
  }
  return false;
}

// Copies the ids in the hash map's order, which is unspecified.
void Keys_iterator::init(const Key_container &container) {
  m_keys.reserve(container.key_hash().size());
  for (const auto &entry : container.key_hash()) m_keys.push_back(entry.first);
  m_it = 0;
}

void Keys_iterator::deinit() {
  // Swapping with an empty vector also frees the capacity.
  Key_vector().swap(m_keys);
  m_it = 0;
}

bool Keys_iterator::get_key(char *key_id, char *user_id) {
  // user_id is always returned empty.
  user_id[0] = '\0';
  if (m_it >= m_keys.size()) {
    key_id[0] = '\0';
    return true;
  }
  const Key_string &id = m_keys[m_it++];
  // Copies the id with its terminator; true is returned only once the ids run out.
  memcpy(key_id, id.c_str(), id.size() + 1);
  return false;
}

// Example: the path "/a/b/f" gives the dir "/a/b/" and, after trimming, "/a/b". The prefixes "/a"
// and "/a/b" are then checked and each missing one is created; the root itself is never checked.
bool create_file_dir_if_not_exist(const char *path) {
  std::string buffer(strlen(path) + kPathSize, '\0');
  size_t length = 0;
  dirname_part(&buffer[0], path, &length);
  std::string dir(buffer.c_str());
  // A bare file name has no directory to create.
  if (dir.empty()) return false;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  for (size_t i = 1; i <= dir.size(); i++) {
    if (i < dir.size() && dir[i] != '/') continue;
    std::string part = dir.substr(0, i);
    MY_STAT stat_area;
    if (my_stat(part.c_str(), &stat_area, 0) != nullptr) continue;
    if (my_mkdir(part.c_str(), kDirMode, 0) < 0) {
      char err_text[128];
      int err = my_errno();
      Logger::log(ERROR_LEVEL, ER_CANT_CREATE_DIRECTORY_OS, err,
                  my_strerror(err_text, sizeof(err_text), err));
      return true;
    }
  }
  return false;
}

bool init_key_id_mgr() {
  psi_file_service->register_file("keyring_xaj_file", all_keyring_xaj_files, 1);

  // Where the id file lives; no operation of the keyring opens it yet.
  char path[kPathSize];
  const char *dir = keyring_xaj_dir != nullptr && keyring_xaj_dir[0] != '\0'
                        ? keyring_xaj_dir
                        : mysql_real_data_home_ptr;
  // A '/' is always inserted, so the dir "/x" gives "/x/master_key_id".
  snprintf(path, sizeof(path), "%s%cmaster_key_id", dir != nullptr ? dir : "",
           '/');

  Key_container *container = nullptr;
  try {
    container = new Key_container();
  } catch (const std::bad_alloc &) {
    container = nullptr;
  }
  if (container == nullptr) {
    key_container = nullptr;
    Logger::log(ERROR_LEVEL, ER_KEYRING_ALLOCATION_FAILED, sizeof(Key_container));
    return true;
  }
  try {
    // When File_io cannot be allocated, the container is still installed. Its init then fails on
    // the null File_io.
    container->set_file_io(new File_io());
  } catch (const std::bad_alloc &) {
    container->set_file_io(nullptr);
  }
  key_container = container;
  return false;
}

void deinit_key_id_mgr() {
  if (key_container == nullptr) return;
  File_io *file_io = key_container->file_io();
  if (file_io != nullptr) {
    // The file is closed before its File_io is deleted, and any close failure is logged.
    file_io->close(MF_REPORT);
    delete file_io;
  }
  delete key_container;
  key_container = nullptr;
}

}  // namespace keyring_xaj
