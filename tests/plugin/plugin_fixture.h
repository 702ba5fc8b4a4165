#ifndef TESTS_PLUGIN_PLUGIN_FIXTURE_H
#define TESTS_PLUGIN_PLUGIN_FIXTURE_H

#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace plugin_test {

// The plug-in's sources built into the test program, started against the
// fake host; checks on the way out that every host block was returned.
class Plugin_fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Configures the agent command (kms_agent_cmd).
  void use_agent(const std::string &mode, const std::string &record = "-");

  test_support::Temp_dir m_dir;

 private:
  std::string m_agent_cmd;
  long long m_blocks_before = 0;
};

}  // namespace plugin_test

#endif  // TESTS_PLUGIN_PLUGIN_FIXTURE_H
