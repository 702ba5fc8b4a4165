#include "plugin/keyring_xaj/keyring_xaj_kms_agent.h"

#include <strings.h>
#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "plugin/keyring_xaj/keyring_xaj_base64.h"
#include "plugin/keyring_xaj/keyring_xaj_logger.h"
#include "plugin/keyring_xaj/keyring_xaj_memory.h"
#include "plugin/keyring_xaj/keyring_xaj_sysvars.h"
#include "plugin/keyring_xaj/my_popen.h"

namespace keyring_xaj {

static KMS_Agent kms_agent_instance;
KMS_Agent *kms_agent = &kms_agent_instance;

namespace {

std::string command_prefix() {
  const char *cmd = kms_agent_cmd != nullptr ? kms_agent_cmd : "";
  char port[16];
  snprintf(port, sizeof(port), "%d", static_cast<int>(kms_agent_port_para));
  std::string line(cmd);
  line += ' ';
  line += port;
  return line;
}

bool is_trailing_blank(char c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

}  // namespace

// The line is built to its full length rather than in a fixed buffer: a cut
// command line would run a different command.
std::string build_fetch_command(const char *id) {
  std::string line = command_prefix();
  line += " fetchKey '";
  for (const char *p = id; *p != '\0'; p++) {
    if (*p == '\'')
      line += "'\\''";
    else
      line += *p;
  }
  line += '\'';
  return line;
}

std::string build_generate_command() {
  return command_prefix() + " generateKey";
}

namespace {

// Runs the command and reads its first line within the time limit; the
// line's length, 0 on failure.
size_t run_agent(const char *cmd, char *ret_buf, size_t buf_len) {
  int fd = -1;
  pid_t pid = -1;
  if (keyring_popen(cmd, fd, pid)) return 0;
  int timeout = __atomic_load_n(&cmd_timeout_sec, __ATOMIC_RELAXED);
  bool timed_out = false;
  size_t len = keyring_read(fd, pid, ret_buf, buf_len, timeout, &timed_out);
  const bool left_running = keyring_pclose(fd, pid);
  // An agent cut off inside its answer: a key folded from part of it would
  // be a wrong key handed out as a good one. One that cannot be ended is
  // not trusted with its answer either.
  return timed_out || left_running ? 0 : len;
}

// The answer's length once refused answers and trailing blanks are gone.
size_t judge_answer(const char *cmd, char *answer, size_t len) {
  if (len > 4 && strncmp(answer, "ERROR", 5) == 0) {
    // The agent's answers never reach the log: only how long it was.
    char withheld[64];
    snprintf(withheld, sizeof(withheld), "ERROR..., %zu bytes not logged", len);
    Logger::log(ERROR_LEVEL, "pipe input [%s] output [%s]", cmd, withheld);
    return 0;
  }
  while (len > 0 && is_trailing_blank(answer[len - 1])) len--;
  answer[len] = '\0';
  if (len == 0) Logger::log(ERROR_LEVEL, "pipe input [%s], output length = 0", cmd);
  return len;
}

}  // namespace

size_t execute_cmd(const char *cmd, char *ret_buf, size_t buf_len) {
  ret_buf[0] = '\0';
  size_t len = judge_answer(cmd, ret_buf, run_agent(cmd, ret_buf, buf_len));
  // Only the answer and its terminator stay: what the agent wrote after
  // its first line, and a refused answer, may be key material.
  size_t keep = len == 0 ? 0 : len + 1;
  explicit_bzero(ret_buf + keep, buf_len - keep);
  return len;
}

void standardized_aes_key(const unsigned char *k, size_t k_len,
                          unsigned char *rkey) {
  memset(rkey, 0, kMasterKeyLength);
  for (size_t i = 0; i < k_len; i++) rkey[i % kMasterKeyLength] ^= k[i];
}

size_t KMS_Agent::generate(char *id_buff, size_t id_buff_len) {
  std::string cmd;
  try {
    cmd = build_generate_command();
  } catch (const std::bad_alloc &) {
    return 0;
  }
  char answer[kAgentAnswerSize];
  Wipe_on_exit wipe_answer(answer, sizeof(answer));
  size_t len = execute_cmd(cmd.c_str(), answer, sizeof(answer));
  if (len == 0) return 0;
  if (len >= id_buff_len) {
    Logger::log(ERROR_LEVEL, "key id too long [%u, %s]",
                static_cast<unsigned>(len), "answer not logged");
    return 0;
  }
  memcpy(id_buff, answer, len + 1);
  return len;
}

size_t KMS_Agent::fetch(const char *id, unsigned char *key_buff,
                        size_t key_buff_len) {
  if (key_buff_len < kMasterKeyLength) return 0;
  std::string cmd;
  try {
    cmd = build_fetch_command(id);
  } catch (const std::bad_alloc &) {
    return 0;
  }
  // The answer is key material: no copy of it outlives this call.
  char answer[kAgentAnswerSize];
  Wipe_on_exit wipe_answer(answer, sizeof(answer));
  size_t len = execute_cmd(cmd.c_str(), answer, sizeof(answer));
  if (len == 0) return 0;

  size_t decoded_size = 3 * len / 4;
  if (decoded_size == 0) {
    // One symbol can never decode.
    Logger::log(ERROR_LEVEL, "base64 decode failed");
    return 0;
  }
  Secret_block decoded(decoded_size);
  if (decoded.data() == nullptr) {
    Logger::log(ERROR_LEVEL, ER_KEYRING_ALLOCATION_FAILED, decoded_size);
    return 0;
  }
  long decoded_len = base64_decode(answer, len, decoded.data());
  if (decoded_len <= 0) {
    Logger::log(ERROR_LEVEL, "base64 decode failed");
    return 0;
  }
  standardized_aes_key(decoded.data(), static_cast<size_t>(decoded_len), key_buff);
  return kMasterKeyLength;
}

}  // namespace keyring_xaj
