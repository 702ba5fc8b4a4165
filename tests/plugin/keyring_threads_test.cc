// Many host threads using the keyring at once.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/fake_host.h"
#include "tests/plugin/host_fixture.h"
#include "tests/plugin/process_checks.h"

namespace {

class KeyringThreadsTest : public plugin_test::Host_fixture {};

TEST_F(KeyringThreadsTest, ThirtyTwoThreadsFetchAtOnce) {
  ASSERT_EQ(m_loader.init(), 0);
  ASSERT_FALSE(m_loader.set_int("command_timeout_sec", 60));
  // The agent answers with the Base64 of the key id, so a key that reached
  // the wrong thread shows.
  use_agent("echo-id");
  int fds = plugin_test::open_fd_count();

  const int kThreads = 32;
  const int kRounds = 3;
  std::atomic<int> wrong{0};
  std::atomic<int> iterators{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++) {
    threads.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      for (int r = 0; r < kRounds; r++) {
        std::string id = "thread " + std::to_string(t) + "'s key #" + std::to_string(r);
        plugin_test::Fetched got = fetch(id.c_str());
        if (got.failed || got.key != plugin_test::folded(id) || got.key_type != "DUMMY")
          wrong++;
        if (t % 8 == 0) {
          void *iterator = nullptr;
          keyring()->mysql_key_iterator_init(&iterator);
          if (iterator != nullptr) iterators++;
          keyring()->mysql_key_iterator_deinit(iterator);
        }
      }
    });
  }
  go = true;
  for (std::thread &thread : threads) thread.join();

  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(iterators, 4 * kRounds);
  EXPECT_TRUE(fake_host::log_messages().empty());
  EXPECT_TRUE(plugin_test::no_children_left());
  EXPECT_EQ(plugin_test::open_fd_count(), fds);
  EXPECT_EQ(fake_host::rwlock_read_waits(), fake_host::rwlock_unlocks());
}

}  // namespace
