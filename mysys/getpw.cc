/*
 * Looks up a user account by name or uid with the reentrant C library calls and returns its fields
 * as a PasswdValue, turning null string fields into empty strings. A missing account or a failing
 * call yields a default PasswdValue.
 */
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "my_path.h"

namespace {

PasswdValue copy_account(const passwd &account) {
  PasswdValue value;
  value.pw_name = account.pw_name ? account.pw_name : "";
  value.pw_passwd = account.pw_passwd ? account.pw_passwd : "";
  value.pw_uid = account.pw_uid;
  value.pw_gid = account.pw_gid;
  value.pw_gecos = account.pw_gecos ? account.pw_gecos : "";
  value.pw_dir = account.pw_dir ? account.pw_dir : "";
  value.pw_shell = account.pw_shell ? account.pw_shell : "";
  return value;
}

// Runs one reentrant look-up, growing the buffer until the record fits.
template <typename Lookup>
PasswdValue lookup_account(Lookup lookup) {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may report no limit (-1), and then 256 bytes is the starting size.
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested)
                                         : 256);
  passwd account;
  passwd *result = nullptr;
  for (;;) {
    const int rc = lookup(&account, buffer.data(), buffer.size(), &result);
    if (rc == EINTR) continue;
    // ERANGE means the record did not fit, so the buffer doubles and the call retries until it
    // does, for example 256, 512, then 1024.
    if (rc == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // A zero return with a null result means there is no such account.
    if (rc != 0 || result == nullptr) return PasswdValue();
    return copy_account(account);
  }
}

}  // namespace

PasswdValue my_getpwnam(const char *name) {
  return lookup_account([name](passwd *pwd, char *buf, size_t size,
                               passwd **result) {
    return getpwnam_r(name, pwd, buf, size, result);
  });
}

PasswdValue my_getpwuid(uid_t uid) {
  return lookup_account([uid](passwd *pwd, char *buf, size_t size,
                              passwd **result) {
    return getpwuid_r(uid, pwd, buf, size, result);
  });
}
