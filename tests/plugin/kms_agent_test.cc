/*
 * Tests the keyring_xaj agent module without the host loader. It covers folding any key into 32
 * bytes, building agent command lines, and running fetch, generate and execute_cmd against a fake
 * agent through Plugin_fixture. The command test writes the globals kms_agent_cmd and
 * kms_agent_port_para directly, points the command at a local string, and resets the pointer
 * before returning. Fetch results are compared with plugin_test::folded, while the local fold
 * helper calls the folding routine itself so its rules can be checked byte by byte.
 */
#include "plugin/keyring_xaj/keyring_xaj_kms_agent.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "plugin/keyring_xaj/keyring_xaj_sysvars.h"
#include "tests/plugin/fake_host.h"
#include "tests/plugin/plugin_fixture.h"
#include "tests/plugin/process_checks.h"

namespace {

using keyring_xaj::kms_agent;
using plugin_test::base64;
using plugin_test::folded;

// Runs standardized_aes_key on the bytes and returns the 32-byte result as a string.
std::string fold(const std::string &bytes) {
  unsigned char key[32];
  keyring_xaj::standardized_aes_key(
      reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), key);
  return std::string(reinterpret_cast<char *>(key), 32);
}

TEST(StandardizedAesKeyTest, FoldsIntoThirtyTwoBytes) {
  // Three bytes: those bytes, then zeros.
  EXPECT_EQ(fold("\x01\x02\x03"), std::string("\x01\x02\x03", 3) + std::string(29, '\0'));

  // 48 bytes: the first 16 are XORed with bytes 32..47, the rest stay.
  std::string bytes;
  // Byte i is 7i+1, so the first key byte is 1 XOR 225.
  for (int i = 0; i < 48; i++) bytes += static_cast<char>(i * 7 + 1);
  std::string key = fold(bytes);
  for (int i = 0; i < 16; i++)
    EXPECT_EQ(static_cast<unsigned char>(key[i]),
              static_cast<unsigned char>(bytes[i] ^ bytes[i + 32])) << i;
  for (int i = 16; i < 32; i++) EXPECT_EQ(key[i], bytes[i]) << i;

  // Exactly 32 bytes come back unchanged; 64 equal bytes cancel out.
  EXPECT_EQ(fold(std::string(32, 'k')), std::string(32, 'k'));
  // Every output byte is 'k' XOR 'k', which is zero.
  EXPECT_EQ(fold(std::string(64, 'k')), std::string(32, '\0'));
}

TEST(AgentCommandTest, KeyIdIsOneLiteralShellWord) {
  std::string cmd = "/opt/kms agent --x";
  // The global points into cmd, which must outlive every use; it is reset to nullptr at the end.
  kms_agent_cmd = &cmd[0];
  kms_agent_port_para = 2147483647;
  EXPECT_EQ(keyring_xaj::build_generate_command(), "/opt/kms agent --x 2147483647 generateKey");
  struct {
    const char *id;
    const char *word;
  } cases[] = {
      {"plain", "'plain'"},
      {"a'b", "'a'\\''b'"},
      {"'", "''\\'''"},
      {"$(id); `id` | x", "'$(id); `id` | x'"},
      {"", "''"},
  };
  // Each id becomes one single-quoted word; an embedded quote closes the word, adds an escaped
  // quote and reopens it, so a'b becomes 'a'\''b'.
  for (const auto &c : cases)
    EXPECT_EQ(keyring_xaj::build_fetch_command(c.id),
              std::string("/opt/kms agent --x 2147483647 fetchKey ") + c.word);
  // A long id is never cut: the command would name another key.
  std::string long_id(400, 'i');
  EXPECT_EQ(keyring_xaj::build_fetch_command(long_id.c_str()),
            "/opt/kms agent --x 2147483647 fetchKey '" + long_id + "'");
  kms_agent_cmd = nullptr;
}

class KmsAgentTest : public plugin_test::Plugin_fixture {};

TEST_F(KmsAgentTest, FetchDecodesAndFoldsTheAnswer) {
  std::string bytes;
  for (int i = 0; i < 48; i++) bytes += static_cast<char>(200 - i);
  use_agent("key=" + base64(bytes));
  unsigned char key[32];
  // fetch returns the number of key bytes written, 32.
  ASSERT_EQ(kms_agent->fetch("id", key, sizeof(key)), 32u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(key), 32), folded(bytes));
  EXPECT_TRUE(fake_host::log_messages().empty());
  EXPECT_EQ(fake_host::last_malloc_flags(), 1040);
  // The allocation uses the key registered under KEYRING_XAJ.
  EXPECT_EQ(fake_host::last_malloc_key(), fake_host::registered_key("keyring_xaj", "KEYRING_XAJ"));
}

TEST_F(KmsAgentTest, ExecuteCmdStripsTrailingBlanks) {
  char answer[512];
  // Trailing space, tab, CR and newline are stripped and the remaining length is returned; leading
  // blanks stay.
  EXPECT_EQ(keyring_xaj::execute_cmd("printf 'abc \\t\\r \\n'", answer, sizeof(answer)), 3u);
  EXPECT_STREQ(answer, "abc");
  EXPECT_EQ(keyring_xaj::execute_cmd("printf ' x y'", answer, sizeof(answer)), 4u);
  EXPECT_STREQ(answer, " x y");
}

// What the agent wrote after its first line may be key material too: none of
// it stays in the answer buffer, whatever the outcome.
TEST_F(KmsAgentTest, AnswerBufferHoldsNothingPastTheAnswer) {
  struct {
    const char *name;
    const char *command;
    size_t length;
  } cases[] = {
      {"answer", "printf 'abc\\nSECRET-TAIL'", 3},
      {"blank first line", "printf '\\nSECRET-TAIL'", 0},
      {"agent error", "printf 'ERROR x\\nSECRET-TAIL'", 0},
      {"blanks only", "printf '  \\nSECRET-TAIL'", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    char answer[512];
    // Prefilled so that any byte past the answer left unzeroed shows up.
    memset(answer, 'x', sizeof(answer));
    EXPECT_EQ(keyring_xaj::execute_cmd(c.command, answer, sizeof(answer)), c.length);
    for (size_t i = c.length; i < sizeof(answer); i++)
      ASSERT_EQ(answer[i], '\0') << "byte " << i;
  }
}

TEST_F(KmsAgentTest, GenerateTakesIdsShorterThanTheBuffer) {
  char id[128];
  use_agent("key=" + std::string(127, 'g'));
  // 127 characters fit with the terminator in 128 bytes.
  EXPECT_EQ(kms_agent->generate(id, sizeof(id)), 127u);
  EXPECT_EQ(std::string(id), std::string(127, 'g'));
  EXPECT_TRUE(fake_host::log_messages().empty());

  use_agent("key=" + std::string(128, 'g'));
  // 128 characters would need a 129th byte, so generate returns 0 and logs the length but not the
  // answer.
  EXPECT_EQ(kms_agent->generate(id, sizeof(id)), 0u);
  ASSERT_EQ(fake_host::log_messages().size(), 1u);
  EXPECT_EQ(fake_host::log_messages()[0],
            "Plugin keyring_xaj reported: 'key id too long [128, answer not logged]'");
}

}  // namespace
