// The built plug-in inside a host process: declaration, start and stop,
// every keyring operation, and what a request leaves behind.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/keyring_xaj/host_interface/log_builtins.h"
#include "tests/plugin/fake_host.h"
#include "tests/plugin/host_fixture.h"
#include "tests/plugin/process_checks.h"

namespace {

using plugin_test::agent_command;
using plugin_test::base64;
using plugin_test::folded;
using plugin_test::recorded_args;

// Prefix carried by every entry of fake_host::log_messages() in these tests; logged() adds it and
// the closing quote, so logged("x") becomes Plugin keyring_xaj reported: 'x'.
const char kTag[] = "Plugin keyring_xaj reported: '";

std::string logged(const std::string &text) { return kTag + text + "'"; }

// Applies the single-text form to each element in order, so whole log lists can be compared at
// once.
std::vector<std::string> logged(const std::vector<std::string> &texts) {
  std::vector<std::string> out;
  for (const std::string &t : texts) out.push_back(logged(t));
  return out;
}

// Builds a repeatable test key where byte i is seed + 13*i, so key_bytes(3, 5) gives 5, 18, 31;
// different seeds give different keys of the same length.
std::string key_bytes(int n, int seed) {
  std::string bytes;
  for (int i = 0; i < n; i++) bytes += static_cast<char>(seed + i * 13);
  return bytes;
}

// Takes from Host_fixture the m_loader, m_dir, use_agent, fetch and keyring() used below, and adds
// nothing of its own.
class KeyringHostTest : public plugin_test::Host_fixture {};

TEST_F(KeyringHostTest, ExportsOnlyTheDeclarationSymbols) {
  // Lists only the dynamic symbols the shared object defines; each line reads address, kind, name,
  // and lines without all three fields are skipped.
  FILE *nm = popen("nm -D --defined-only '" KEYRING_XAJ_SO "' 2>/dev/null", "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> names;
  char line[512];
  while (fgets(line, sizeof(line), nm) != nullptr) {
    char address[64], kind[8], name[400];
    if (sscanf(line, "%63s %7s %399s", address, kind, name) == 3) names.insert(name);
  }
  int status = pclose(nm);
  // A failing pclose with nothing parsed means nm could not run, which says nothing about the
  // plug-in, so the test is skipped rather than failed.
  if (status != 0 && names.empty()) GTEST_SKIP() << "nm is not available";
  // Exact set equality: an extra exported symbol fails the test, as does a missing one.
  EXPECT_EQ(names, (std::set<std::string>{
                       "_mysql_plugin_declarations_", "_mysql_plugin_interface_version_",
                       "_mysql_sizeof_struct_st_plugin_", "mysql_malloc_service",
                       "plugin_registry_service"}));
}

TEST_F(KeyringHostTest, DeclarationRecords) {
  EXPECT_EQ(m_loader.interface_version(), 0x010b);
  EXPECT_EQ(m_loader.sizeof_plugin(), 112);
  const st_mysql_plugin *decl = m_loader.declaration();
  EXPECT_EQ(decl[0].type, 10);
  EXPECT_STREQ(decl[0].name, "keyring_xaj");
  EXPECT_STREQ(decl[0].descr, "fetch authentication data from KMS");
  EXPECT_EQ(decl[0].license, 1);
  EXPECT_EQ(decl[0].version, 0x0100u);
  EXPECT_EQ(decl[0].check_uninstall, nullptr);
  EXPECT_EQ(decl[0].status_vars, nullptr);
  EXPECT_EQ(decl[0].flags, 0u);
  // Index 1 must be the zeroed terminator entry, so the array declares exactly one plug-in.
  EXPECT_EQ(decl[1].type, 0);
  EXPECT_EQ(decl[1].name, nullptr);
  EXPECT_EQ(decl[1].info, nullptr);
  // The keyring interface block has its own version, separate from the host interface version
  // checked above.
  EXPECT_EQ(keyring()->interface_version, 0x0101);

  struct {
    const char *name;
    int flags;
    const char *comment;
    bool has_check;
  } expected[] = {
      {"key_id_file_dir", 0x8205, "The path to the master key id file direction", true},
      {"kms_agent_cmd", 0x8205, "KMS agent command line", false},
      {"command_timeout_sec", 0x2002, "KMS agent command execution timeout", false},
      {"kms_agent_port", 0x2082, "KMS agent port number to pass", false},
  };
  // The system variable list is null-terminated and in fixed order, and the casts by index below
  // rely on that order.
  SYS_VAR **vars = decl[0].system_vars;
  for (size_t i = 0; i < 4; i++) {
    ASSERT_NE(vars[i], nullptr);
    EXPECT_STREQ(vars[i]->name, expected[i].name);
    EXPECT_EQ(vars[i]->flags, expected[i].flags);
    EXPECT_STREQ(vars[i]->comment, expected[i].comment);
    EXPECT_EQ(vars[i]->check != nullptr, expected[i].has_check);
    EXPECT_EQ(vars[i]->update, nullptr);
  }
  // Exactly four variables: the fifth slot is the terminator.
  EXPECT_EQ(vars[4], nullptr);
  // The casts match each variable's kind: two strings, then a signed and an unsigned integer.
  EXPECT_STREQ(static_cast<sysvar_str_t *>(vars[0])->def_val, "__##keyring_xaj##__");
  EXPECT_STREQ(static_cast<sysvar_str_t *>(vars[1])->def_val, "/home/mysql/kms_agent");
  auto *timeout = static_cast<sysvar_int_t *>(vars[2]);
  EXPECT_EQ(timeout->def_val, 10);
  EXPECT_EQ(timeout->min_val, 1);
  EXPECT_EQ(timeout->max_val, 2147483647);
  auto *port = static_cast<sysvar_uint_t *>(vars[3]);
  EXPECT_EQ(port->def_val, 10u);
  EXPECT_EQ(port->min_val, 0u);
  EXPECT_EQ(port->max_val, 2147483647u);
}

TEST_F(KeyringHostTest, InitHoldsServicesAndDeinitReturnsThem) {
  // init takes one registry and two services and registers the three named keys with the fake
  // host; a zero key would mean a name was never registered.
  ASSERT_EQ(m_loader.init(), 0);
  EXPECT_EQ(fake_host::registries_held(), 1);
  EXPECT_EQ(fake_host::services_held(), 2);
  EXPECT_NE(fake_host::registered_key("keyring_xaj", "KEYRING_XAJ"), 0u);
  EXPECT_NE(fake_host::registered_key("keyring_xaj", "LOCK_keyring_xaj"), 0u);
  EXPECT_NE(fake_host::registered_key("keyring_xaj_file", "keyring_xaj_key_file"), 0u);

  // A second init while running fails and leaves the first one's services.
  EXPECT_EQ(m_loader.declaration()->init(nullptr), 1);
  EXPECT_EQ(fake_host::registries_held(), 1);
  EXPECT_EQ(fake_host::services_held(), 2);
  // fetch(nullptr) asks for the current key id; none has been generated, so it fails and logs
  // exactly one line.
  EXPECT_TRUE(fetch(nullptr).failed);
  EXPECT_EQ(fake_host::log_messages(),
            std::vector<std::string>{logged("fetch key id error: generate one first")});

  // deinit hands back everything the first init took, so both counts drop to zero.
  EXPECT_EQ(m_loader.deinit(), 0);
  EXPECT_EQ(fake_host::registries_held(), 0);
  EXPECT_EQ(fake_host::services_held(), 0);
  // deinit without init only returns what is held.
  EXPECT_EQ(m_loader.deinit(), 0);
  EXPECT_EQ(fake_host::registries_held(), 0);
}

TEST_F(KeyringHostTest, InitFailsWhenALogServiceIsMissing) {
  // Each of the first two calls withholds one of the two log services; init must fail and release
  // whatever it had already acquired, leaving both counts at zero.
  fake_host::offer_services(true, false);
  EXPECT_EQ(m_loader.init(), 1);
  EXPECT_EQ(fake_host::registries_held(), 0);
  EXPECT_EQ(fake_host::services_held(), 0);
  fake_host::offer_services(false, true);
  EXPECT_EQ(m_loader.init(), 1);
  EXPECT_EQ(fake_host::services_held(), 0);
  fake_host::offer_services(true, true);
  // With both services offered, the same loader starts normally, so the earlier failures left no
  // state behind.
  EXPECT_EQ(m_loader.init(), 0);
}

TEST_F(KeyringHostTest, EveryOperationFailsWhileNotInitialised) {
  // Round 0 runs before any init and round 1 after an init/deinit pair, so both the never-started
  // and the stopped state are checked.
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round == 0 ? "before init" : "after deinit");
    // A working agent is configured, so each failure comes from the stopped plug-in and not from
    // the agent.
    use_agent("key=" + base64("abc"));
    plugin_test::Fetched got = fetch("id");
    EXPECT_TRUE(got.failed);
    EXPECT_FALSE(got.has_key);
    EXPECT_TRUE(fetch(nullptr).failed);
    // mysql_key_generate returns true on failure.
    EXPECT_TRUE(keyring()->mysql_key_generate("id", "AES", nullptr, 32));
    // A non-null sentinel, so the check below passes only if iterator_init writes null.
    void *iterator = reinterpret_cast<void *>(1);
    keyring()->mysql_key_iterator_init(&iterator);
    EXPECT_EQ(iterator, nullptr);
    // Deinit of a null iterator must return without crashing.
    keyring()->mysql_key_iterator_deinit(nullptr);
    if (round == 0) {
      ASSERT_EQ(m_loader.init(), 0);
      ASSERT_EQ(m_loader.deinit(), 0);
    }
  }
}

TEST_F(KeyringHostTest, FetchReturnsTheAgentsKeyFoldedToThirtyTwoBytes) {
  ASSERT_EQ(m_loader.init(), 0);
  // The fake agent writes its argv to this file, which lets the test check exactly what the
  // plug-in passed.
  std::string record = m_dir.file("argv");
  std::string bytes = key_bytes(48, 5);
  use_agent("key=" + base64(bytes), record);
  plugin_test::Fetched got = fetch("key-1");
  ASSERT_FALSE(got.failed);
  // The key type reported is DUMMY; it does not come from the agent's answer.
  EXPECT_EQ(got.key_type, "DUMMY");
  // The 48 decoded bytes are folded to 32, with bytes 32..47 XORed into the first 16.
  EXPECT_EQ(got.key, folded(bytes));
  // The arguments are the port (default 10), the fetchKey verb and the id.
  EXPECT_EQ(recorded_args(record), (std::vector<std::string>{"10", "fetchKey", "key-1"}));
  EXPECT_TRUE(fake_host::log_messages().empty());
  EXPECT_EQ(fake_host::last_malloc_flags(), 1040);

  // The port is passed as configured, and a short key is padded with zeros.
  ASSERT_FALSE(m_loader.set_int("kms_agent_port", 2147483647));
  use_agent("key=" + base64("xyz"), record);
  got = fetch("key-2");
  ASSERT_FALSE(got.failed);
  // Three decoded bytes fill the first three positions and the other 29 are zeros.
  EXPECT_EQ(got.key, std::string("xyz") + std::string(29, '\0'));
  EXPECT_EQ(recorded_args(record), (std::vector<std::string>{"2147483647", "fetchKey", "key-2"}));

  // The agent's exit status is not judged; its answer is.
  use_agent("exit-key=" + base64(bytes));
  got = fetch("key-3");
  EXPECT_FALSE(got.failed);
  EXPECT_EQ(got.key, folded(bytes));
  // Fetches take the lock shared.
  EXPECT_GT(fake_host::rwlock_read_waits(), 0);
  // Every wait for the lock has its unlock.
  EXPECT_EQ(fake_host::rwlock_read_waits() + fake_host::rwlock_write_waits(),
            fake_host::rwlock_unlocks());
}

TEST_F(KeyringHostTest, BadAnswersFailWithOneLineAndNeverLogTheAnswer) {
  ASSERT_EQ(m_loader.init(), 0);
  struct {
    std::string mode;
    std::vector<std::string> messages;  // "%C" stands for the command line
  } cases[] = {
      {"invalid", {"base64 decode failed"}},
      {"huge", {"base64 decode failed"}},
      {"key=ERR", {"base64 decode failed"}},
      {"key=QUJD*", {"base64 decode failed"}},
      {"empty", {"pipe input [%C], output length = 0"}},
      {"blanks", {"pipe input [%C], output length = 0"}},
      {"silent", {"pipe input [%C], output length = 0"}},
      {"exit", {"pipe input [%C], output length = 0"}},
      {"error", {"pipe input [%C] output [ERROR..., 24 bytes not logged]"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    fake_host::clear_log();
    // use_agent returns the agent command; the plug-in appends the port, the verb and the id in
    // single quotes, and that full text is what the log must show.
    std::string cmd = use_agent(c.mode) + " 10 fetchKey 'id-7'";
    plugin_test::Fetched got = fetch("id-7");
    EXPECT_TRUE(got.failed);
    EXPECT_FALSE(got.has_key);
    // The key type is set even when the fetch fails.
    EXPECT_EQ(got.key_type, "DUMMY");
    std::vector<std::string> expected;
    // Puts the command in place of %C before wrapping each expected message with the prefix.
    for (std::string m : c.messages) {
      size_t at = m.find("%C");
      if (at != std::string::npos) m.replace(at, 2, cmd);
      expected.push_back(logged(m));
    }
    EXPECT_EQ(fake_host::log_messages(), expected);
    // Every logged line carries the same level, error code, subsystem, component and source
    // location, and none may contain any of the three marker strings, so no agent output reaches
    // the log.
    for (const fake_host::Log_record &line : fake_host::log_lines()) {
      EXPECT_EQ(line.prio, ERROR_LEVEL);
      EXPECT_EQ(line.errcode, 11197);
      EXPECT_EQ(line.subsys, "InnoDB");
      EXPECT_EQ(line.component, "plugin:keyring_xaj");
      EXPECT_EQ(line.src_file, "keyring_xaj_logger");
      EXPECT_EQ(line.src_line, 55);
      EXPECT_EQ(line.src_func, "log");
      EXPECT_EQ(line.message.find("secret-diagnostic"), std::string::npos);
      EXPECT_EQ(line.message.find("QQQQ"), std::string::npos);
      EXPECT_EQ(line.message.find("not*base64"), std::string::npos);
    }
  }
}

// Silent, or cut off inside its answer: either way the request fails (a key
// folded from part of an answer would be a wrong key), and the agent and
// what it started are ended.
TEST_F(KeyringHostTest, TimeLimitEndsTheAgentAndEverythingItStarted) {
  ASSERT_EQ(m_loader.init(), 0);
  // A one-second limit keeps both modes short.
  ASSERT_FALSE(m_loader.set_int("command_timeout_sec", 1));
  // Counts open descriptors before any request; each request must close its pipe again.
  int fds = plugin_test::open_fd_count();
  std::string record = m_dir.file("argv");
  // One mode never answers; the other starts the answer for a 24-byte key and then stalls, so a
  // partial key must not be accepted.
  for (const std::string &mode : {std::string("sleep"), "stall-key=" + base64(key_bytes(24, 3))}) {
    SCOPED_TRACE(mode);
    fake_host::clear_log();
    std::string cmd = use_agent(mode, record) + " 10 fetchKey 'slow'";
    plugin_test::Fetched got = fetch("slow");
    EXPECT_TRUE(got.failed);
    EXPECT_FALSE(got.has_key);
    // The timeout line comes first, then the same empty-output line a silent agent produces.
    EXPECT_EQ(fake_host::log_messages(),
              logged(std::vector<std::string>{"keyring_read timeout",
                                              "pipe input [" + cmd + "], output length = 0"}));
    // The agent records the pid of a process it started in a side file next to the argv record.
    pid_t grandchild =
        static_cast<pid_t>(std::stol(plugin_test::read_text(record + ".grandchild")));
    // That process must be ended as well, and no child of the test process may remain.
    EXPECT_TRUE(plugin_test::process_ended(grandchild));
    EXPECT_TRUE(plugin_test::no_children_left());
    EXPECT_EQ(plugin_test::open_fd_count(), fds);
  }
}

// An agent that ends but leaves a process holding the pipe open: the
// request ends with the agent, not at the time limit, and the key it
// printed is taken. What an ended agent left running is its own affair.
TEST_F(KeyringHostTest, AgentLeavingAProcessThatHoldsThePipe) {
  ASSERT_EQ(m_loader.init(), 0);
  // A long limit, because the test relies on the request ending when the agent exits and not when
  // this limit runs out.
  ASSERT_FALSE(m_loader.set_int("command_timeout_sec", 60));
  std::string record = m_dir.file("argv");
  // Reads the pid of the process the agent left behind, as the agent recorded it.
  auto background = [&] {
    return static_cast<pid_t>(std::stol(plugin_test::read_text(record + ".grandchild")));
  };

  std::string cmd = use_agent("orphan-silent", record) + " 10 fetchKey 'o'";
  // The agent exits without output while its leftover process keeps the pipe open, so the fetch
  // fails with the empty-output line.
  EXPECT_TRUE(fetch("o").failed);
  EXPECT_EQ(fake_host::log_messages(),
            logged(std::vector<std::string>{"pipe input [" + cmd + "], output length = 0"}));
  pid_t first = background();
  // The plug-in did not end the leftover process; the test kills it so it cannot hold the pipe
  // during the next request.
  EXPECT_TRUE(plugin_test::process_alive(first));
  kill(first, SIGKILL);

  std::string bytes = key_bytes(32, 9);
  use_agent("orphan-key=" + base64(bytes), record);
  plugin_test::Fetched got = fetch("o");
  EXPECT_FALSE(got.failed);
  // 32 decoded bytes fold to themselves, so the key equals the bytes.
  EXPECT_EQ(got.key, bytes);
  // Whether the agent was still running when its line was read is a race.
  kill(background(), SIGKILL);
  EXPECT_TRUE(plugin_test::no_children_left());
}

TEST_F(KeyringHostTest, KeyIdsReachTheAgentAsOneLiteralArgument) {
  ASSERT_EQ(m_loader.init(), 0);
  std::string record = m_dir.file("argv");
  std::string mark = m_dir.file("ran");
  std::string bytes = key_bytes(32, 77);
  use_agent("key=" + base64(bytes), record);
  // The ids contain spaces, quotes, substitutions, separators, a newline, invalid UTF-8 bytes, a
  // tab and an empty string; several would create the mark file if a shell interpreted them.
  const std::vector<std::string> ids = {
      "two words",
      " leading and trailing ",
      "it's",
      "''",
      "\"double\"",
      "$(touch " + mark + ")",
      "`touch " + mark + "`",
      "x; touch " + mark,
      "x | touch " + mark,
      "x && touch " + mark,
      "x\ntouch " + mark,
      "'; touch " + mark + "; '",
      "$HOME ${PATH} \\ * ? ~ # !",
      "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5 \xff\xfe",
      "\t",
      "",
  };
  for (const std::string &id : ids) {
    SCOPED_TRACE(id);
    // Removing the record first means a run that never reached the agent cannot pass with the
    // previous id's arguments.
    unlink(record.c_str());
    plugin_test::Fetched got = fetch(id.c_str());
    EXPECT_FALSE(got.failed);
    EXPECT_EQ(got.key, bytes);
    // The id must arrive as exactly one argument, byte for byte.
    EXPECT_EQ(recorded_args(record), (std::vector<std::string>{"10", "fetchKey", id}));
    EXPECT_NE(access(mark.c_str(), F_OK), 0) << "the key id ran a command";
  }
  EXPECT_TRUE(fake_host::log_messages().empty());
}

TEST_F(KeyringHostTest, StoreAndRemoveAreRefusedWithoutAskingTheAgent) {
  ASSERT_EQ(m_loader.init(), 0);
  std::string record = m_dir.file("argv");
  use_agent("key=" + base64("abc"), record);
  const char key[] = "0123456789abcdef0123456789abcdef";
  // Both calls return true, meaning they were refused.
  EXPECT_TRUE(keyring()->mysql_key_store("id", "AES", "user", key, 32));
  EXPECT_TRUE(keyring()->mysql_key_remove("id", "user"));
  // No record file means the agent never ran.
  EXPECT_NE(access(record.c_str(), F_OK), 0);
  EXPECT_TRUE(fake_host::log_messages().empty());
}

TEST_F(KeyringHostTest, GenerateOnlyAsksTheAgent) {
  ASSERT_EQ(m_loader.init(), 0);
  std::string record = m_dir.file("argv");
  // For generation the answer is used as raw text: 127 characters is the longest id that fits a
  // 128-byte buffer with its terminator.
  use_agent("key=" + std::string(127, 'n'), record);
  // Returns false, meaning success; the id and key type given are ignored and only the verb is
  // passed.
  EXPECT_FALSE(keyring()->mysql_key_generate("ignored", "AES", "user", 32));
  EXPECT_EQ(recorded_args(record), (std::vector<std::string>{"10", "generateKey"}));
  // A log line is written even when generation succeeds.
  EXPECT_EQ(fake_host::log_messages(),
            logged(std::vector<std::string>{"Copperhold should never generate key."}));
  // Generation takes the lock exclusively.
  EXPECT_GT(fake_host::rwlock_write_waits(), 0);

  // The new id is not kept: there is still no current id and nothing to
  // iterate.
  fake_host::clear_log();
  EXPECT_TRUE(fetch(nullptr).failed);
  EXPECT_EQ(fake_host::log_messages(),
            logged(std::vector<std::string>{"fetch key id error: generate one first"}));
  void *iterator = nullptr;
  keyring()->mysql_key_iterator_init(&iterator);
  // An iterator is created even when there are no keys.
  ASSERT_NE(iterator, nullptr);
  char key_id[128] = "stale";
  char user_id[128] = "stale";
  // get_key returns true when there is no key and clears both buffers, overwriting the stale text.
  EXPECT_TRUE(keyring()->mysql_key_iterator_get_key(iterator, key_id, user_id));
  EXPECT_STREQ(key_id, "");
  EXPECT_STREQ(user_id, "");
  keyring()->mysql_key_iterator_deinit(iterator);

  fake_host::clear_log();
  use_agent("key=" + std::string(128, 'n'));
  // 128 characters leave no room for the terminator, so generation fails and the log gives the
  // length but not the answer.
  EXPECT_TRUE(keyring()->mysql_key_generate(nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(fake_host::log_messages(),
            logged(std::vector<std::string>{"Copperhold should never generate key.",
                                            "key id too long [128, answer not logged]"}));
}

TEST_F(KeyringHostTest, KeyIdDirectoryCheck) {
  ASSERT_EQ(m_loader.init(), 0);
  // A host value that also carries the text val_str hands back.
  struct Value : st_mysql_value {
    const char *text;
  };
  // Copies the text into the caller's buffer and sets *length to the count snprintf reports; a
  // null text makes it return null.
  auto val_str = [](st_mysql_value *self, char *buffer, int *length) -> const char * {
    const char *text = static_cast<Value *>(self)->text;
    if (text == nullptr) return nullptr;
    int n = snprintf(buffer, static_cast<size_t>(*length), "%s", text);
    *length = n;
    return buffer;
  };
  SYS_VAR *var = m_loader.variable("key_id_file_dir");
  ASSERT_NE(var, nullptr);
  // Baseline of exclusive waits; each of the four checks below adds exactly one.
  long long waits = fake_host::rwlock_write_waits();
  struct {
    const char *text;
    int result;
  } cases[] = {{nullptr, 1}, {"", 1}, {"/tmp", 0}, {"relative/dir", 0}};
  for (const auto &c : cases) {
    fake_host::clear_log();
    Value value;
    value.val_str = val_str;
    value.text = c.text;
    const char *save = nullptr;
    EXPECT_EQ(var->check(nullptr, var, &save, &value), c.result);
    if (c.result == 1) {
      // A rejection logs exactly one line, with its own error code.
      ASSERT_EQ(fake_host::log_lines().size(), 1u);
      EXPECT_EQ(fake_host::log_lines()[0].errcode, 11369);
      EXPECT_EQ(fake_host::log_lines()[0].message,
                logged("key_id_file_dir must name a directory"));
    } else {
      EXPECT_TRUE(fake_host::log_messages().empty());
    }
  }
  EXPECT_EQ(fake_host::rwlock_write_waits(), waits + 4);
}

TEST_F(KeyringHostTest, AllocationFailuresAreReported) {
  ASSERT_EQ(m_loader.init(), 0);
  // The answer decodes to 48 bytes, so the decode allocation has a size different from the 32-byte
  // key buffer.
  use_agent("key=" + base64(key_bytes(48, 1)));

  struct {
    int failing;  // which allocation of the fetch fails
    const char *key_type;
    std::vector<std::string> messages;
  } cases[] = {
      {1, "", {}},  // the key type text: nothing to report with
      {2, "DUMMY", {logged("Failed to allocate 32 bytes")}},  // the key buffer
      {3, "DUMMY", {logged("Failed to allocate 48 bytes")}},  // the decoded answer
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.failing);
    fake_host::clear_log();
    // Makes the numbered allocation of this fetch fail; in case 1 that happens before the key type
    // is set, so nothing is reported.
    fake_host::fail_allocation_after(c.failing);
    plugin_test::Fetched got = fetch("id");
    EXPECT_TRUE(got.failed);
    EXPECT_FALSE(got.has_key);
    EXPECT_EQ(got.key_type, c.key_type);
    EXPECT_EQ(fake_host::log_messages(), c.messages);
  }

  fake_host::clear_log();
  fake_host::fail_allocation_after(1);  // the iterator
  void *iterator = reinterpret_cast<void *>(1);
  // After the failed allocation, init must leave null behind.
  keyring()->mysql_key_iterator_init(&iterator);
  EXPECT_EQ(iterator, nullptr);
  ASSERT_EQ(fake_host::log_messages().size(), 1u);
  // Only the prefix is compared because the size in the message is not fixed here; rfind at
  // position 0 checks that the message starts with it.
  EXPECT_EQ(fake_host::log_messages()[0].rfind(std::string(kTag) + "Failed to allocate ", 0), 0u);
}

}  // namespace
