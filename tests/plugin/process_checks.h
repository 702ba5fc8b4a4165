#ifndef TESTS_PLUGIN_PROCESS_CHECKS_H
#define TESTS_PLUGIN_PROCESS_CHECKS_H

// What a request to the agent may leave behind in the host process:
// descriptors, children, zombies, and processes of the agent's own.

#include <dirent.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace plugin_test {

inline int open_fd_count() {
  int count = 0;
  DIR *dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  while (dirent *entry = readdir(dir))
    if (entry->d_name[0] != '.') count++;
  closedir(dir);
  return count - 1;  // the directory's own descriptor
}

// Pids of processes whose parent is this process (zombies included).
inline std::vector<pid_t> child_processes() {
  std::vector<pid_t> out;
  DIR *dir = opendir("/proc");
  if (dir == nullptr) return out;
  const pid_t self = getpid();
  while (dirent *entry = readdir(dir)) {
    pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name may hold blanks: the fields resume after its ')'.
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t ppid;
    rest >> state >> ppid;
    if (ppid == self) out.push_back(pid);
  }
  closedir(dir);
  return out;
}

// True when this process has no child left to reap.
inline bool no_children_left() {
  errno = 0;
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD &&
         child_processes().empty();
}

inline char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// Whether a process exists and has not died (running, sleeping or waiting).
inline bool process_alive(pid_t pid) {
  char state = process_state(pid);
  return state != 0 && state != 'Z' && state != 'X';
}

// Whether a process (not ours) is gone or dead; its new parent may take a
// moment to reap it after a kill.
inline bool process_ended(pid_t pid) {
  for (int i = 0; i < 100; i++) {
    char state = process_state(pid);
    if (state == 0 || state == 'Z' || state == 'X') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

inline std::string read_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The arguments the fake agent recorded, NUL-separated.
inline std::vector<std::string> recorded_args(const std::string &path) {
  std::vector<std::string> args;
  std::string text = read_text(path);
  size_t start = 0;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\0') {
      args.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return args;
}

// Shell word for a test path (temporary paths hold no quote).
inline std::string quoted(const std::string &text) { return "'" + text + "'"; }

// The agent command line the keyring is configured with.
inline std::string agent_command(const std::string &mode,
                                 const std::string &record = "-") {
  return "/bin/sh " + quoted(FAKE_KMS_AGENT) + " " + quoted(mode) + " " +
         quoted(record);
}

// Standard Base64 of bytes.
inline std::string base64(const std::string &bytes) {
  static const char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                 static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                 static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// The 32-byte key the keyring makes of decoded bytes.
inline std::string folded(const std::string &bytes) {
  std::string key(32, '\0');
  for (size_t i = 0; i < bytes.size(); i++) key[i % 32] ^= bytes[i];
  return key;
}

}  // namespace plugin_test

#endif  // TESTS_PLUGIN_PROCESS_CHECKS_H
