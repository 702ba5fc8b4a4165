#ifndef KEYRING_XAJ_KMS_AGENT_H
#define KEYRING_XAJ_KMS_AGENT_H

#include <cstddef>
#include <string>

namespace keyring_xaj {

const size_t kAgentAnswerSize = 512;
const size_t kMasterKeyLength = 32;

// Runs cmd through the shell with the configured time limit and returns the
// length of its first output line without trailing blanks (the answer stays
// terminated in ret_buf), 0 on any failure.
size_t execute_cmd(const char *cmd, char *ret_buf, size_t buf_len);

// Folds k_len decoded bytes into the 32 bytes of rkey: byte i of the input
// is XORed into byte i mod 32.
void standardized_aes_key(const unsigned char *k, size_t k_len,
                          unsigned char *rkey);

// Command lines of the agent: "<cmd> <port> fetchKey <quoted id>" and
// "<cmd> <port> generateKey". The id becomes one shell word that the shell
// takes literally. The agent command is used as configured and may hold
// its own arguments.
std::string build_fetch_command(const char *id);
std::string build_generate_command();

// The external key-management agent, run once per request.
class KMS_Agent {
 public:
  // Asks the agent for a new key id; its length (copied into id_buff with a
  // terminator), 0 on failure.
  size_t generate(char *id_buff, size_t id_buff_len);
  // Fetches the key of id into key_buff (at least 32 bytes); 32 on
  // success, 0 on failure.
  size_t fetch(const char *id, unsigned char *key_buff, size_t key_buff_len);
};

extern KMS_Agent *kms_agent;

}  // namespace keyring_xaj

#endif  // KEYRING_XAJ_KMS_AGENT_H
