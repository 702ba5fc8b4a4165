#ifndef TESTS_PLUGIN_HOST_FIXTURE_H
#define TESTS_PLUGIN_HOST_FIXTURE_H

#include <string>

#include <gtest/gtest.h>

#include "tests/plugin/plugin_loader.h"
#include "tests/support/temp_dir.h"

namespace plugin_test {

struct Fetched {
  bool failed = true;
  bool has_key = false;
  std::string key;
  std::string key_type;
};

// The built keyring_xaj.so loaded into this process as a server would load
// it. On the way out: every host service and block returned, no child
// process and no descriptor left behind.
class Host_fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const st_mysql_keyring *keyring() const { return m_loader.keyring(); }
  // Sets kms_agent_cmd to the fake agent in this mode; the full command.
  std::string use_agent(const std::string &mode, const std::string &record = "-");
  // One fetch through the keyring descriptor; frees what it hands out.
  Fetched fetch(const char *key_id);

  test_support::Temp_dir m_dir;
  fake_host::Plugin_loader m_loader;

 private:
  long long m_blocks_before = 0;
  int m_fds_before = 0;
};

}  // namespace plugin_test

#endif  // TESTS_PLUGIN_HOST_FIXTURE_H
