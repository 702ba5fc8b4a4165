/*
 * Gives each plug-in test a freshly loaded keyring with its options set and the fake agent
 * selected. After unloading, it checks that host services, memory blocks, child processes and
 * descriptors are back to where they were before loading.
 */
#include "tests/plugin/host_fixture.h"

#include "tests/plugin/fake_host.h"
#include "tests/plugin/process_checks.h"

namespace plugin_test {

void Host_fixture::SetUp() {
  fake_host::reset();
  // Baselines are taken before loading, so everything the plug-in allocates or opens must be
  // returned by the time unload finishes.
  m_blocks_before = fake_host::blocks_outstanding();
  m_fds_before = open_fd_count();
  // The loader calls return false on success, and a failed ASSERT ends SetUp early.
  ASSERT_FALSE(m_loader.load(KEYRING_XAJ_SO)) << m_loader.error();
  ASSERT_FALSE(m_loader.set_string("key_id_file_dir", m_dir.file("key_ids").c_str()));
  ASSERT_FALSE(m_loader.set_int("command_timeout_sec", 5));
  ASSERT_FALSE(m_loader.set_int("kms_agent_port", 10));
  use_agent("silent");
}

void Host_fixture::TearDown() {
  // The plug-in is unloaded before the checks, so anything it still holds counts as a leak.
  m_loader.unload();
  EXPECT_EQ(fake_host::registries_held(), 0);
  EXPECT_EQ(fake_host::services_held(), 0);
  EXPECT_EQ(fake_host::blocks_outstanding(), m_blocks_before);
  EXPECT_TRUE(no_children_left());
  EXPECT_EQ(open_fd_count(), m_fds_before);
}

std::string Host_fixture::use_agent(const std::string &mode,
                                    const std::string &record) {
  std::string cmd = agent_command(mode, record);
  EXPECT_FALSE(m_loader.set_string("kms_agent_cmd", cmd.c_str()));
  return cmd;
}

// A true return from mysql_key_fetch is recorded as failed. The plug-in allocates the type and key
// through the host memory service, so both are freed through it here; otherwise the teardown block
// check would fail.
Fetched Host_fixture::fetch(const char *key_id) {
  Fetched out;
  char *key_type = nullptr;
  void *key = nullptr;
  size_t key_len = 0;
  out.failed = keyring()->mysql_key_fetch(key_id, &key_type, nullptr, &key, &key_len);
  if (key_type != nullptr) {
    out.key_type = key_type;
    fake_host::memory_service()->mysql_free(key_type);
  }
  if (key != nullptr) {
    out.has_key = true;
    out.key.assign(static_cast<char *>(key), key_len);
    fake_host::memory_service()->mysql_free(key);
  }
  return out;
}

}  // namespace plugin_test
