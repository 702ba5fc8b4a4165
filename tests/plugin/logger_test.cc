/*
 * Checks keyring_xaj::Logger against the fake host's record of log lines, which the tests read
 * back through fake_host::log_lines or log_messages. Both the free-text form and the catalogued
 * form, which takes an error code and arguments, arrive wrapped as "Plugin keyring_xaj reported:
 * '...'". Each line also carries its priority, error code, subsystem, component and source fields.
 * The fixture starts the plug-in and clears the log before each test, so only that test's own
 * lines are counted.
 */
#include "plugin/keyring_xaj/keyring_xaj_logger.h"

#include <string>

#include <gtest/gtest.h>

#include "plugin/keyring_xaj/keyring_xaj.h"
#include "tests/plugin/fake_host.h"
#include "tests/plugin/plugin_fixture.h"

namespace {

using keyring_xaj::Logger;

class LoggerTest : public plugin_test::Plugin_fixture {};

TEST_F(LoggerTest, FreeTextLineCarriesEveryItem) {
  // The single quote inside the argument passes through unescaped within the outer quotes, and the
  // source fields checked below are those of the free-text path.
  Logger::log(WARNING_LEVEL, "value %d of %s", 7, "x'y");
  auto lines = fake_host::log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].prio, WARNING_LEVEL);
  EXPECT_EQ(lines[0].errcode, 11197);
  EXPECT_EQ(lines[0].subsys, "InnoDB");
  EXPECT_EQ(lines[0].component, "plugin:keyring_xaj");
  EXPECT_EQ(lines[0].src_line, 55);
  EXPECT_EQ(lines[0].src_file, "keyring_xaj_logger");
  EXPECT_EQ(lines[0].src_func, "log");
  EXPECT_EQ(lines[0].message, "Plugin keyring_xaj reported: 'value 7 of x'y'");
}

TEST_F(LoggerTest, CataloguedLines) {
  // The size_t argument fills the catalogued text, so 32 appears in the message, and this path
  // reports src_line 42 rather than the free-text 55. An unknown code and an empty catalogue text
  // both fall back to the same 'invalid error code' message, while each keeps the errcode it was
  // given.
  Logger::log(ERROR_LEVEL, 10935, static_cast<size_t>(32));
  Logger::log(ERROR_LEVEL, 4242);   // not in the catalogue
  Logger::log(ERROR_LEVEL, 11371);  // an empty catalogue text
  auto lines = fake_host::log_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].message, "Plugin keyring_xaj reported: 'Failed to allocate 32 bytes'");
  EXPECT_EQ(lines[0].errcode, 10935);
  EXPECT_EQ(lines[0].src_line, 42);
  EXPECT_EQ(lines[1].message, "Plugin keyring_xaj reported: 'invalid error code'");
  EXPECT_EQ(lines[1].errcode, 4242);
  EXPECT_EQ(lines[2].message, "Plugin keyring_xaj reported: 'invalid error code'");
}

TEST_F(LoggerTest, LongTextsAreCut) {
  // A free text is cut to 511 characters before it reaches the host.
  std::string text(600, 'a');
  Logger::log(ERROR_LEVEL, "%s", text.c_str());
  // A catalogued expansion is cut to 8191 characters, ending in a mark.
  std::string long_text(9000, 'b');
  Logger::log(ERROR_LEVEL, 11370, long_text.c_str());
  // Percent signs in a free text are data, not directives.
  Logger::log(ERROR_LEVEL, "%s", "100%s %n");

  auto messages = fake_host::log_messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Plugin keyring_xaj reported: '" + std::string(511, 'a') + "'");
  ASSERT_EQ(messages[1].size(), 8191u);
  // The last six characters, from index 8185 to 8191, are the mark. The first 31 characters are
  // the 30-character prefix plus the first 'b'.
  EXPECT_EQ(messages[1].substr(8185), " <...>");
  EXPECT_EQ(messages[1].substr(0, 31), "Plugin keyring_xaj reported: 'b");
  EXPECT_EQ(messages[2], "Plugin keyring_xaj reported: '100%s %n'");
}

TEST_F(LoggerTest, WithoutHostServicesNothingIsLogged) {
  // Deinit withdraws the host services, so both log forms below are dropped without a line. Init
  // runs again at the end so that TearDown's deinit still finds a started plug-in.
  ASSERT_EQ(keyring_xaj_deinit(nullptr), 0);
  Logger::log(ERROR_LEVEL, "dropped");
  Logger::log(ERROR_LEVEL, 10935, static_cast<size_t>(1));
  EXPECT_TRUE(fake_host::log_messages().empty());
  ASSERT_EQ(keyring_xaj_init(nullptr), 0);
}

}  // namespace
