// Many host threads using the keyring at once.

#include <atomic>
#include <chrono>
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
  // Every wait for the lock has its unlock.
  EXPECT_EQ(fake_host::rwlock_read_waits() + fake_host::rwlock_write_waits(),
            fake_host::rwlock_unlocks());
}

// Threads that fetch without pause keep the lock shared almost all the time;
// a key generation (and the key-id directory check) waiting for it
// exclusively must still get it soon.
TEST_F(KeyringThreadsTest, GenerateIsNotStarvedBySixteenFetchingThreads) {
  ASSERT_EQ(m_loader.init(), 0);
  ASSERT_FALSE(m_loader.set_int("command_timeout_sec", 60));
  use_agent("key=" + plugin_test::base64("generated-or-fetched"));

  std::atomic<bool> stop{false};
  std::atomic<int> fetches{0};
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; t++) {
    threads.emplace_back([&] {
      while (!stop && std::chrono::steady_clock::now() < give_up) {
        fetch("id");
        fetches++;
      }
    });
  }
  while (fetches < 32) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto start = std::chrono::steady_clock::now();
  bool failed = keyring()->mysql_key_generate(nullptr, nullptr, nullptr, 0);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stop = true;
  for (std::thread &thread : threads) thread.join();

  EXPECT_FALSE(failed);
  EXPECT_LT(seconds, 10.0);
}

// The host promises not to stop the keyring while it is in use; stopping it
// anyway must not touch freed memory: operations that come after the stop
// fail, those already running finish first.
TEST_F(KeyringThreadsTest, DeinitWhileOperationsRunIsSafe) {
  std::atomic<bool> stop{false};
  std::atomic<long> calls{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; t++) {
    threads.emplace_back([&] {
      while (!stop) {
        fetch(nullptr);
        void *iterator = nullptr;
        keyring()->mysql_key_iterator_init(&iterator);
        keyring()->mysql_key_iterator_deinit(iterator);
        calls++;
      }
    });
  }
  for (int round = 0; round < 50; round++) {
    ASSERT_EQ(m_loader.init(), 0);
    long before = calls;
    while (calls < before + 8) std::this_thread::yield();
    EXPECT_EQ(m_loader.deinit(), 0);
    fake_host::clear_log();
  }
  stop = true;
  for (std::thread &thread : threads) thread.join();
  EXPECT_TRUE(fetch(nullptr).failed);
  EXPECT_TRUE(fake_host::log_messages().empty());
}

// Stopping waits for the operations in progress, key generations included:
// a generation that meets a stop must neither log through services being
// released nor run on a keyring that is gone.
TEST_F(KeyringThreadsTest, StopAndStartWhileGeneratingIsSafe) {
  use_agent("key=" + plugin_test::base64("generated-or-fetched"));
  std::atomic<bool> stop{false};
  std::atomic<long> generations{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; t++) {
    threads.emplace_back([&, t] {
      while (!stop) {
        switch (t % 3) {
          case 0:
            keyring()->mysql_key_generate(nullptr, nullptr, nullptr, 0);
            generations++;
            break;
          case 1:
            fetch(nullptr);
            break;
          default: {
            void *iterator = nullptr;
            keyring()->mysql_key_iterator_init(&iterator);
            keyring()->mysql_key_iterator_deinit(iterator);
          }
        }
      }
    });
  }
  for (int round = 0; round < 40; round++) {
    ASSERT_EQ(m_loader.init(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(m_loader.deinit(), 0);
  }
  stop = true;
  for (std::thread &thread : threads) thread.join();
  EXPECT_GT(generations, 0);
  EXPECT_TRUE(fetch(nullptr).failed);
}

}  // namespace
