// The open-file registry: the name under which each descriptor was opened,
// so messages can name the file and shut-down can count what is left open.

#include <sys/resource.h>

#include <cstdint>
#include <cstring>

#include "my_sys.h"

ulong my_file_opened = 0;
ulong my_stream_opened = 0;
ulong my_file_total_opened = 0;

namespace {

struct FileInfo {
  char *m_name;
  file_info::OpenType m_type;
};

// Indexed by descriptor number; grown on demand. Plain my_malloc memory so
// that a failed growth goes through the runtime's allocation failure.
FileInfo *file_infos = nullptr;
size_t file_infos_size = 0;

// Makes room for fd. Failure ends the process (MF_FATAL): a descriptor that
// cannot be registered would later be reported under a wrong name.
void grow_to_hold(File fd) {
  size_t wanted = static_cast<size_t>(fd) + 1;
  if (wanted <= file_infos_size) return;
  FileInfo *grown = static_cast<FileInfo *>(
      my_realloc(key_memory_my_file_info, file_infos, wanted * sizeof(FileInfo),
                 MF_FATAL | MF_REPORT));
  for (size_t i = file_infos_size; i < wanted; i++)
    grown[i] = FileInfo{nullptr, file_info::OpenType::UNOPEN};
  file_infos = grown;
  file_infos_size = wanted;
}

bool is_stream(file_info::OpenType type) {
  return type == file_info::OpenType::STREAM_BY_FOPEN ||
         type == file_info::OpenType::STREAM_BY_FDOPEN;
}

}  // namespace

namespace file_info {

void CountFileOpen(OpenType pt, OpenType ct) {
  switch (ct) {
    case OpenType::UNOPEN:
      return;
    case OpenType::STREAM_BY_FOPEN:
      ++my_stream_opened;
      break;
    case OpenType::STREAM_BY_FDOPEN:
      ++my_stream_opened;
      // A descriptor turned into a stream is the same open file: it moves
      // from the file count to the stream count.
      if (pt != OpenType::UNOPEN && !is_stream(pt)) {
        --my_file_opened;
        return;
      }
      break;
    default:
      ++my_file_opened;
      break;
  }
  ++my_file_total_opened;
}

void CountFileClose(OpenType ct) {
  switch (ct) {
    case OpenType::UNOPEN:
      return;
    case OpenType::STREAM_BY_FOPEN:
    case OpenType::STREAM_BY_FDOPEN:
      --my_stream_opened;
      break;
    default:
      --my_file_opened;
      break;
  }
  --my_file_total_opened;
}

void RegisterFilename(File fd, const char *name, OpenType type_of_file) {
  if (fd < 0) return;
  // Copied before taking the lock: the allocator must not run under it.
  char *copy = my_strdup(key_memory_my_file_info, name, MF_FATAL | MF_REPORT);
  mysql_mutex_lock(&THR_LOCK_open);
  grow_to_hold(fd);
  FileInfo &entry = file_infos[fd];
  CountFileOpen(entry.m_type, type_of_file);
  char *old_name = entry.m_name;
  entry.m_name = copy;
  entry.m_type = type_of_file;
  mysql_mutex_unlock(&THR_LOCK_open);
  my_free(old_name);
}

void UnregisterFilename(File fd) {
  char *old_name = nullptr;
  mysql_mutex_lock(&THR_LOCK_open);
  if (fd >= 0 && static_cast<size_t>(fd) < file_infos_size &&
      file_infos[fd].m_type != OpenType::UNOPEN) {
    CountFileClose(file_infos[fd].m_type);
    old_name = file_infos[fd].m_name;
    file_infos[fd] = FileInfo{nullptr, OpenType::UNOPEN};
  }
  mysql_mutex_unlock(&THR_LOCK_open);
  my_free(old_name);
}

}  // namespace file_info

const char *my_filename(File fd) {
  const char *name;
  mysql_mutex_lock(&THR_LOCK_open);
  if (fd < 0 || static_cast<size_t>(fd) >= file_infos_size)
    name = "<fd out of range>";
  else if (file_infos[fd].m_type == file_info::OpenType::UNOPEN)
    name = "<unopen fd>";
  else
    name = file_infos[fd].m_name;
  mysql_mutex_unlock(&THR_LOCK_open);
  return name;
}

void MyFileInit() {
  // The registry starts empty and grows with the first registration. Files
  // opened while the runtime was stopped stay registered: dropping them here
  // would lose their names and the registry's memory.
}

void MyFileEnd() {
  for (size_t i = 0; i < file_infos_size; i++) my_free(file_infos[i].m_name);
  my_free(file_infos);
  file_infos = nullptr;
  file_infos_size = 0;
}

uint my_set_max_open_files(uint files) {
  struct rlimit existing;
  if (getrlimit(RLIMIT_NOFILE, &existing) != 0) return files;
  if (existing.rlim_cur >= files) {
    if (existing.rlim_cur > UINT32_MAX) return UINT32_MAX;
    return static_cast<uint>(existing.rlim_cur);
  }
  struct rlimit wanted;
  wanted.rlim_cur = wanted.rlim_max = files;
  if (setrlimit(RLIMIT_NOFILE, &wanted) != 0)
    return static_cast<uint>(existing.rlim_cur);
  return files;
}
