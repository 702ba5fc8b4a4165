/*
 * SetUp points the plug-in's service pointers at the fake host, resets its system variables and
 * agent command, records the outstanding block count, and then runs init. TearDown runs deinit and
 * checks that every registry, service and block taken since SetUp was given back.
 */
#include "tests/plugin/plugin_fixture.h"

#include "plugin/keyring_xaj/keyring_xaj.h"
#include "plugin/keyring_xaj/keyring_xaj_sysvars.h"
#include "tests/plugin/fake_host.h"
#include "tests/plugin/process_checks.h"

namespace plugin_test {

void Plugin_fixture::SetUp() {
  fake_host::reset();
  mysql_malloc_service = fake_host::memory_service();
  plugin_registry_service = fake_host::registry_service();
  m_blocks_before = fake_host::blocks_outstanding();
  keyring_xaj_dir = nullptr;
  cmd_timeout_sec = 5;
  kms_agent_port_para = 10;
  use_agent("silent");
  ASSERT_EQ(keyring_xaj_init(nullptr), 0);
  fake_host::clear_log();
}

void Plugin_fixture::TearDown() {
  EXPECT_EQ(keyring_xaj_deinit(nullptr), 0);
  EXPECT_EQ(fake_host::registries_held(), 0);
  EXPECT_EQ(fake_host::services_held(), 0);
  EXPECT_EQ(fake_host::blocks_outstanding(), m_blocks_before);
}

void Plugin_fixture::use_agent(const std::string &mode,
                               const std::string &record) {
  m_agent_cmd = agent_command(mode, record);
  // kms_agent_cmd points into m_agent_cmd's buffer, so that string must outlive every use of the
  // pointer.
  kms_agent_cmd = &m_agent_cmd[0];
}

}  // namespace plugin_test
