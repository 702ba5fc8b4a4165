#ifndef KEYRING_XAJ_FILE_IO_H
#define KEYRING_XAJ_FILE_IO_H

#include <cstddef>

#include "plugin/keyring_xaj/host_interface/host_runtime.h"
#include "plugin/keyring_xaj/host_interface/psi_services.h"
#include "plugin/keyring_xaj/keyring_xaj_memory.h"

namespace keyring_xaj {

// One file through the host's runtime and file instrumentation. With
// MF_REPORT in MyFlags a failure is also written to the host's error log.
// Every operation on a closed object fails at once.
class File_io : public Keyring_obj_alloc {
 public:
  File_io() = default;
  File_io(const File_io &) = delete;
  File_io &operator=(const File_io &) = delete;

  // True on failure.
  bool open(PSI_file_key file_key, const char *name, int flags, myf MyFlags);
  // The runtime's result; 0 when not open. The object is closed afterwards
  // either way.
  int close(myf MyFlags);
  // The count transferred, MY_FILE_ERROR on failure.
  size_t read(uchar *buffer, size_t count, myf MyFlags);
  size_t write(const uchar *buffer, size_t count, myf MyFlags);
  // The new position, MY_FILEPOS_ERROR on failure.
  my_off_t seek(my_off_t pos, int whence, myf MyFlags);
  my_off_t tell(myf MyFlags);
  // 0 or -1.
  int sync(myf MyFlags);
  // True on failure (always reported).
  bool truncate(my_off_t length, myf MyFlags);
  // Logs the host runtime's message nr filled with the arguments.
  void my_warning(int nr, ...);

  bool is_open() const { return m_file >= 0; }

 private:
  void report(int nr);
  File m_file = -1;
};

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_FILE_IO_H
