/*
 * Tests the runtime start and stop calls. It checks how my_init sets file and directory creation
 * modes from UMASK and UMASK_DIR, remembers HOME and sets its done flags, and what my_end writes
 * to stderr. MyInitTest stops a running runtime before each test, clears the process umask and
 * saves both variables through Env_guard members; it puts all of this back afterwards. Further
 * tests cover atoi_octal, thread setup order, the replaceable abort handler and the default hooks.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "my_sys.h"
#include "tests/support/temp_dir.h"

namespace {

// Restores an environment variable when it goes.
class Env_guard {
 public:
  // Only the name pointer is kept, so the name must outlive the guard. String literals are used
  // here. The value text is copied.
  explicit Env_guard(const char *name) : m_name(name) {
    const char *value = getenv(name);
    m_had_value = value != nullptr;
    if (m_had_value) m_value = value;
  }
  ~Env_guard() {
    if (m_had_value)
      setenv(m_name, m_value.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char *m_name;
  bool m_had_value;
  std::string m_value;
};

// Each test starts from a stopped runtime with the process umask cleared
// (so created modes are exactly the runtime's), and leaves the runtime as
// it found it.
class MyInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_was_started = my_init_done;
    if (m_was_started) my_end(0);
    // umask returns the previous mask, which TearDown puts back.
    m_saved_umask = umask(0);
  }
  // The runtime's modes are set back to the defaults DefaultModesWithoutEnvironment expects,
  // because tests change them. It restarts only if the runtime was running before the test. The
  // Env_guard members restore the variables later, when the fixture is destroyed.
  void TearDown() override {
    umask(m_saved_umask);
    if (my_init_done) my_end(0);
    my_umask = 0640;
    my_umask_dir = 0750;
    if (m_was_started) my_init();
  }

  // Mode bits of a file created through the runtime.
  mode_t created_file_mode() {
    // Unlinking first makes O_CREAT create a new file. The requested mode is 0, so the bits seen
    // come from the runtime's file mode. Masking with 07777 drops the file-type bits.
    std::string name = m_dir.file("f");
    unlink(name.c_str());
    File fd = my_open(name.c_str(), O_CREAT | O_WRONLY, 0);
    EXPECT_GE(fd, 0);
    my_close(fd, 0);
    struct stat st;
    EXPECT_EQ(stat(name.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  mode_t created_dir_mode() {
    std::string name = m_dir.file("d");
    // The directory is removed first so my_mkdir creates it again. Asking for 0777 shows the
    // runtime's directory mode capping it.
    rmdir(name.c_str());
    EXPECT_EQ(my_mkdir(name.c_str(), 0777, 0), 0);
    struct stat st;
    EXPECT_EQ(stat(name.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  test_support::Temp_dir m_dir;
  bool m_was_started = false;
  mode_t m_saved_umask = 0;
  Env_guard m_umask_env{"UMASK"};
  Env_guard m_umask_dir_env{"UMASK_DIR"};
};

TEST_F(MyInitTest, DefaultModesWithoutEnvironment) {
  unsetenv("UMASK");
  unsetenv("UMASK_DIR");
  ASSERT_FALSE(my_init());
  EXPECT_EQ(my_umask, 0640);
  EXPECT_EQ(my_umask_dir, 0750);
  EXPECT_EQ(created_file_mode(), 0640u);
  EXPECT_EQ(created_dir_mode(), 0750u);
}

TEST_F(MyInitTest, FileModeFromUmaskKeepsOwnerReadWrite) {
  // A leading 0 means octal, anything else decimal; the owner's read and
  // write bits are always added.
  const struct {
    const char *value;
    mode_t mode;
  } cases[] = {{"0600", 0600},   {"384", 0600},  {"0", 0600},   {"0664", 0664},
               {"  0644", 0644}, {"junk", 0600}, {"0044", 0644}};
  // UMASK is read only when the runtime starts, so each case starts and stops it. "384" is decimal
  // for 0600, "junk" and "0" both end at the owner bits 0600, and "0044" becomes 0644.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    setenv("UMASK", c.value, 1);
    ASSERT_FALSE(my_init());
    EXPECT_EQ(created_file_mode(), c.mode);
    my_end(0);
  }
}

TEST_F(MyInitTest, DirectoryModeFromUmaskDirKeepsOwnerAccess) {
  const struct {
    const char *value;
    mode_t mode;
  } cases[] = {{"0", 0700}, {"0755", 0755}, {"0070", 0770}, {"448", 0700}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    setenv("UMASK_DIR", c.value, 1);
    ASSERT_FALSE(my_init());
    EXPECT_EQ(created_dir_mode(), c.mode);
    my_end(0);
  }
}

TEST_F(MyInitTest, SecondInitDoesNothingAndEndRestartsCleanly) {
  unsetenv("UMASK");
  ASSERT_FALSE(my_init());
  EXPECT_TRUE(my_init_done);
  EXPECT_TRUE(my_thread_global_init_done);
  // A second start must not re-read the environment or recreate the locks.
  setenv("UMASK", "0666", 1);
  // Set by hand so a re-read of UMASK by the second my_init would show.
  my_umask = 0600;
  EXPECT_FALSE(my_init());
  EXPECT_EQ(my_umask, 0600);

  testing::internal::CaptureStderr();
  my_end(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(my_init_done);
  EXPECT_FALSE(my_thread_global_init_done);
  // Stopping twice is harmless, and the runtime can start again.
  my_end(0);
  EXPECT_FALSE(my_init());
  // After a real restart UMASK is read again.
  EXPECT_EQ(my_umask, 0666);
}

TEST_F(MyInitTest, HomeDirectoryIsRemembered) {
  // Restores HOME after the test.
  Env_guard home("HOME");
  setenv("HOME", "/home/someone", 1);
  ASSERT_FALSE(my_init());
  ASSERT_NE(home_dir, nullptr);
  EXPECT_STREQ(home_dir, "/home/someone");
  // A "~/" path counts as hard only while a home directory is known.
  EXPECT_TRUE(test_if_hard_path("~/x"));
  my_end(0);

  unsetenv("HOME");
  ASSERT_FALSE(my_init());
  EXPECT_EQ(home_dir, nullptr);
  EXPECT_FALSE(test_if_hard_path("~/x"));
}

TEST_F(MyInitTest, EndWarnsAboutFilesLeftOpenBehindProgramBaseName) {
  ASSERT_FALSE(my_init());
  const char *saved_progname = my_progname;
  ulong saved_files = my_file_opened, saved_streams = my_stream_opened,
        saved_total = my_file_total_opened;
  // The counters are zeroed so that the one file opened below is the only one counted. They are
  // restored at the end.
  my_file_opened = my_stream_opened = my_file_total_opened = 0;
  my_progname = "/usr/local/bin/trimwell";

  File fd = my_open(m_dir.file("left-open").c_str(), O_CREAT | O_RDWR, 0);
  ASSERT_GE(fd, 0);
  testing::internal::CaptureStderr();
  my_end(MY_CHECK_ERROR);
  std::string printed = testing::internal::GetCapturedStderr();
  // The warning uses only the base name of my_progname.
  EXPECT_EQ(printed,
            "trimwell: Warning: 1 files and 0 streams are left open\n");

  // Plain close, because the runtime has already stopped.
  close(fd);
  my_progname = saved_progname;
  my_file_opened = saved_files;
  my_stream_opened = saved_streams;
  my_file_total_opened = saved_total;
}

// No output when no files or streams are counted, and none without MY_CHECK_ERROR even with 3
// files counted.
TEST_F(MyInitTest, EndIsSilentWhenNothingIsLeftOpenOrNotAsked) {
  ASSERT_FALSE(my_init());
  ulong saved_files = my_file_opened;
  my_file_opened = 0;
  ulong saved_streams = my_stream_opened;
  my_stream_opened = 0;
  testing::internal::CaptureStderr();
  my_end(MY_CHECK_ERROR);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ASSERT_FALSE(my_init());
  my_file_opened = 3;
  testing::internal::CaptureStderr();
  my_end(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  my_file_opened = saved_files;
  my_stream_opened = saved_streams;
}

// MY_GIVE_INFO prints a resource report that begins with a newline and "User time ".
TEST_F(MyInitTest, ResourceReportOnRequest) {
  ASSERT_FALSE(my_init());
  testing::internal::CaptureStderr();
  my_end(MY_GIVE_INFO);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.rfind("\nUser time ", 0), 0u) << printed;
  EXPECT_NE(printed.find("Maximum resident set size"), std::string::npos);
  EXPECT_NE(printed.find("Involuntary context switches"), std::string::npos);
}

TEST(AtoiOctal, LeadingZeroMeansOctal) {
  const struct {
    const char *text;
    int value;
  } cases[] = {{"0755", 0755}, {"755", 755},      {" \t 010", 8},
               {"", 0},        {"abc", 0},        {"0", 0},
               {"12x", 12},    {"99999999999", 0}};
  for (const auto &c : cases) EXPECT_EQ(atoi_octal(c.text), c.value) << c.text;
}

}  // namespace

namespace {

TEST_F(MyInitTest, ThreadSetupFollowsGlobalSetup) {
  // Thread setup fails (true) before my_init and succeeds afterwards.
  EXPECT_TRUE(my_thread_init());
  ASSERT_FALSE(my_init());
  EXPECT_FALSE(my_thread_init());
  // Re-created mutexes, as after fork(), work like the first ones.
  my_thread_global_reinit();
  for (mysql_mutex_t *m :
       {&THR_LOCK_heap, &THR_LOCK_net, &THR_LOCK_myisam, &THR_LOCK_malloc,
        &THR_LOCK_open, &THR_LOCK_charset}) {
    EXPECT_EQ(mysql_mutex_lock(m), 0);
    EXPECT_EQ(mysql_mutex_unlock(m), 0);
  }
}

// A handler that exits with code 3 proves the replacement ran.
void exit_three() { exit(3); }
// A handler that returns, so my_abort goes on to abort with SIGABRT.
void return_at_once() {}

TEST(MyAbortDeathTest, ReplacementRunsAndAbortFollowsIfItReturns) {
  // Each block runs in a child process, so the exit or signal does not end the test run.
  EXPECT_EXIT(
      {
        set_my_abort(exit_three);
        my_abort();
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(
      {
        set_my_abort(return_at_once);
        my_abort();
      },
      ::testing::KilledBySignal(SIGABRT), "");
}

// The default hooks accept null arguments and do nothing, and is_killed_hook reports 0. The stage
// keeps its name, and my_init_mysys_psi_keys runs.
TEST(Hooks, DefaultsDoNothing) {
  EXPECT_EQ(is_killed_hook(nullptr), 0);
  PSI_stage_info old_stage{};
  enter_stage_hook(nullptr, &stage_waiting_for_disk_space, &old_stage, __func__,
                   __FILE__, __LINE__);
  set_waiting_for_disk_space_hook(nullptr, true);
  enter_cond_hook(nullptr, nullptr, nullptr, nullptr, nullptr, __func__,
                  __FILE__, __LINE__);
  exit_cond_hook(nullptr, nullptr, __func__, __FILE__, __LINE__);
  EXPECT_STREQ(stage_waiting_for_disk_space.m_name, "Waiting for disk space");
  my_init_mysys_psi_keys();
}

}  // namespace
