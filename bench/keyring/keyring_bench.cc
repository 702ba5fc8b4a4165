// Fetch latency and throughput of the keyring against the least a caller
// must do to get the same answer the same way: posix_spawn the shell with the
// same agent command, read one line, reap. (A bare fork would be the wrong
// yardstick: the keyring spawns, and a fork of a large host costs more.)
// Prints the ratios that matter after the benchmark table:
//   fetch / bare spawn on one thread (target at most 1.1), and
//   fetch throughput on 16 threads / on one thread (target at least 4),
// and the same two ways with an agent that waits 50 ms before answering:
// there the cores of the machine hardly matter, so a 16-thread figure far
// below 16 would point at something in the keyring that serialises.

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/plugin/fake_host.h"
#include "tests/plugin/plugin_loader.h"

namespace {

// The cheapest agent: a shell function around the shell's own printf; the
// keyring appends "<port> fetchKey '<id>'" as its arguments. For the id
// kWaitingKeyId it first waits 50 ms, as an agent asking a remote key
// server would: with the machine's cores out of the picture, 16 threads
// then show whether anything in the keyring serialises the requests.
const char kAgent[] =
    "agent() { [ \"$3\" = waiting-key ] && sleep 0.05; "
    "printf '%s\\n' MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=; }; agent";
const char kKeyId[] = "bench-key";
const char kWaitingKeyId[] = "waiting-key";
const std::string kFullCommand = std::string(kAgent) + " 10 fetchKey '" + kKeyId + "'";
const std::string kWaitingCommand =
    std::string(kAgent) + " 10 fetchKey '" + kWaitingKeyId + "'";

fake_host::Plugin_loader *loader = nullptr;

// The agent run as the keyring runs it, without the keyring around it.
bool bare_spawn(const char *command) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  char *const argv[] = {const_cast<char *>("sh"), const_cast<char *>("-c"),
                        const_cast<char *>(command), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  char buf[512];
  size_t got = 0;
  while (got < sizeof(buf) - 1) {
    ssize_t n = read(fds[0], buf + got, sizeof(buf) - 1 - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
    if (memchr(buf, '\n', got) != nullptr) break;
  }
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return got > 0;
}

void BM_BareSpawn(benchmark::State &state) {
  for (auto _ : state) {
    if (!bare_spawn(kFullCommand.c_str())) state.SkipWithError("spawn failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_BareSpawnWaitingAgent(benchmark::State &state) {
  for (auto _ : state) {
    if (!bare_spawn(kWaitingCommand.c_str())) state.SkipWithError("spawn failed");
  }
  state.SetItemsProcessed(state.iterations());
}

bool keyring_fetch(const char *key_id = kKeyId) {
  char *key_type = nullptr;
  void *key = nullptr;
  size_t key_len = 0;
  bool failed =
      loader->keyring()->mysql_key_fetch(key_id, &key_type, nullptr, &key, &key_len);
  fake_host::memory_service()->mysql_free(key_type);
  fake_host::memory_service()->mysql_free(key);
  return !failed;
}

void BM_KeyringFetch(benchmark::State &state) {
  for (auto _ : state) {
    if (!keyring_fetch()) state.SkipWithError("fetch failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_KeyringFetchWaitingAgent(benchmark::State &state) {
  for (auto _ : state) {
    if (!keyring_fetch(kWaitingKeyId)) state.SkipWithError("fetch failed");
  }
  state.SetItemsProcessed(state.iterations());
}

double elapsed_us(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since)
      .count();
}

// One thread, the two ways taking turns, so that a busy machine weighs on
// both alike; the ratio of the medians.
void print_paired_latency(int rounds) {
  std::vector<double> bare, fetch;
  for (int i = 0; i < rounds; i++) {
    auto start = std::chrono::steady_clock::now();
    bare_spawn(kFullCommand.c_str());
    bare.push_back(elapsed_us(start));
    start = std::chrono::steady_clock::now();
    keyring_fetch();
    fetch.push_back(elapsed_us(start));
  }
  std::sort(bare.begin(), bare.end());
  std::sort(fetch.begin(), fetch.end());
  double bare_median = bare[bare.size() / 2];
  double fetch_median = fetch[fetch.size() / 2];
  printf("paired medians over %d rounds: bare spawn %.0f us, fetch %.0f us, ratio %.3f "
         "(target <= 1.1)\n",
         rounds, bare_median, fetch_median, fetch_median / bare_median);
  // A busy machine shows in the slow tail of both alike.
  size_t p90 = bare.size() * 9 / 10;
  printf("90th percentile / slowest: bare spawn %.0f / %.0f us, fetch %.0f / %.0f us\n",
         bare[p90], bare.back(), fetch[p90], fetch.back());
}

// Fetches per second of `threads` threads fetching for about `seconds`.
double fetch_rate(int threads, double seconds, const char *key_id) {
  std::atomic<bool> stop{false};
  std::atomic<long> done{0};
  std::vector<std::thread> workers;
  auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; t++)
    workers.emplace_back([&] {
      while (!stop.load()) {
        if (keyring_fetch(key_id)) done++;
      }
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (std::thread &worker : workers) worker.join();
  return static_cast<double>(done.load()) / (elapsed_us(start) / 1e6);
}

// 1 and 16 threads taking turns in short bursts, so that the load of the
// machine, which drifts over a run, weighs on both alike; the median of the
// ratios.
void print_paired_throughput(int rounds, const char *key_id, const char *label) {
  std::vector<double> ratios;
  for (int i = 0; i < rounds; i++) {
    double one = fetch_rate(1, 1.0, key_id);
    double sixteen = fetch_rate(16, 1.0, key_id);
    ratios.push_back(sixteen / one);
  }
  std::sort(ratios.begin(), ratios.end());
  printf("paired throughput 16 / 1 thread, %s: median %.2f over %d rounds (min %.2f, max %.2f)\n",
         label, ratios[ratios.size() / 2], rounds, ratios.front(), ratios.back());
}

BENCHMARK(BM_BareSpawn)->Threads(1)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_KeyringFetch)->Threads(1)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BareSpawnWaitingAgent)->Threads(1)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_KeyringFetchWaitingAgent)->Threads(1)->Threads(16)->UseRealTime()->MinTime(2.0);

// Keeps the figures of each run to print the ratios at the end.
class Ratio_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.error_occurred) continue;
      m_time[run.benchmark_name()] = run.GetAdjustedRealTime();
      auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) m_rate[run.benchmark_name()] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void print_ratios() const {
    const std::string bare1 = "BM_BareSpawn/min_time:2.000/real_time/threads:1";
    const std::string bare16 = "BM_BareSpawn/min_time:2.000/real_time/threads:16";
    const std::string fetch1 = "BM_KeyringFetch/min_time:2.000/real_time/threads:1";
    const std::string fetch16 = "BM_KeyringFetch/min_time:2.000/real_time/threads:16";
    printf("\n");
    if (m_time.count(bare1) && m_time.count(fetch1))
      printf("fetch latency / bare spawn latency, 1 thread: %.3f (target <= 1.1)\n",
             m_time.at(fetch1) / m_time.at(bare1));
    if (m_rate.count(fetch16) && m_rate.count(fetch1))
      printf("fetch throughput 16 threads / 1 thread:       %.2f (target >= 4)\n",
             m_rate.at(fetch16) / m_rate.at(fetch1));
    const std::string wait1 = "BM_KeyringFetchWaitingAgent/min_time:2.000/real_time/threads:1";
    const std::string wait16 = "BM_KeyringFetchWaitingAgent/min_time:2.000/real_time/threads:16";
    if (m_rate.count(wait16) && m_rate.count(wait1))
      printf("fetch throughput 16 / 1 thread, agent waiting 50 ms: %.2f (16 if nothing serialises)\n",
             m_rate.at(wait16) / m_rate.at(wait1));
    const std::string bare_wait1 = "BM_BareSpawnWaitingAgent/min_time:2.000/real_time/threads:1";
    const std::string bare_wait16 = "BM_BareSpawnWaitingAgent/min_time:2.000/real_time/threads:16";
    if (m_rate.count(bare_wait16) && m_rate.count(bare_wait1))
      printf("bare spawn 16 / 1 thread, agent waiting 50 ms:       %.2f (for comparison)\n",
             m_rate.at(bare_wait16) / m_rate.at(bare_wait1));
    if (m_rate.count(bare16) && m_rate.count(bare1))
      printf("bare spawn throughput 16 threads / 1 thread:  %.2f (for comparison)\n",
             m_rate.at(bare16) / m_rate.at(bare1));
  }

 private:
  std::map<std::string, double> m_time;
  std::map<std::string, double> m_rate;
};

}  // namespace

int main(int argc, char **argv) {
  fake_host::Plugin_loader plugin;
  if (plugin.load(KEYRING_XAJ_SO)) {
    fprintf(stderr, "cannot load %s: %s\n", KEYRING_XAJ_SO, plugin.error().c_str());
    return 1;
  }
  plugin.set_string("key_id_file_dir", "/tmp");
  plugin.set_string("kms_agent_cmd", kAgent);
  plugin.set_int("command_timeout_sec", 10);
  plugin.set_int("kms_agent_port", 10);
  if (plugin.init() != 0) {
    fprintf(stderr, "keyring init failed\n");
    return 1;
  }
  loader = &plugin;

  benchmark::Initialize(&argc, argv);
  Ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  print_paired_latency(300);
  print_paired_throughput(7, kKeyId, "agent answering at once (target >= 4)");
  print_paired_throughput(5, kWaitingKeyId, "agent waiting 50 ms");
  benchmark::Shutdown();
  plugin.unload();
  for (const std::string &line : fake_host::log_messages())
    fprintf(stderr, "keyring log: %s\n", line.c_str());
  return 0;
}
