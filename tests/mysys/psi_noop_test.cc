/*
 * Checks the no-op performance-schema services and the mysql_ and my_thread_ wrappers over them.
 * With no monitoring host the service tables are full, but the operations tried return null
 * handles and zeroed ids, while thread spawning still runs the thread. A counting mutex service
 * installed with set_psi_mutex_service shows when the lock wrappers call the host. The plain-lock
 * and thread tests check that the wrappers pass the pthread results through.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "my_thread.h"
#include "mysql/psi/psi_data_lock.h"
#include "mysql/psi/psi_error.h"
#include "mysql/psi/psi_idle.h"
#include "mysql/psi/psi_mdl.h"
#include "mysql/psi/psi_socket.h"
#include "mysql/psi/psi_statement.h"
#include "mysql/psi/psi_system.h"
#include "mysql/psi/psi_table.h"
#include "mysql/psi/psi_thread.h"
#include "mysql/psi/psi_tls_channel.h"
#include "mysql/psi/psi_transaction.h"

namespace {

// Number of slots of a service table, and whether every one is filled.
template <typename Service>
size_t filled_slots(const Service *service) {
  // Treats the service struct as an array of function pointers, so it counts correctly only for
  // structs made wholly of them; null slots are not counted, so a missing operation lowers the
  // count below the expected number.
  const size_t slots = sizeof(Service) / sizeof(void (*)());
  void (*fns[slots])();
  memcpy(fns, service, sizeof(Service));
  size_t filled = 0;
  for (size_t i = 0; i < slots; i++)
    if (fns[i] != nullptr) filled++;
  return filled;
}

TEST(PsiNoop, EveryServiceHasAllItsOperations) {
  EXPECT_EQ(filled_slots(psi_thread_service), 36u);
  EXPECT_EQ(filled_slots(psi_mutex_service), 6u);
  EXPECT_EQ(filled_slots(psi_rwlock_service), 8u);
  EXPECT_EQ(filled_slots(psi_cond_service), 7u);
  EXPECT_EQ(filled_slots(psi_file_service), 15u);
  EXPECT_EQ(filled_slots(psi_socket_service), 8u);
  EXPECT_EQ(filled_slots(psi_table_service), 12u);
  EXPECT_EQ(filled_slots(psi_mdl_service), 6u);
  EXPECT_EQ(filled_slots(psi_idle_service), 2u);
  EXPECT_EQ(filled_slots(psi_stage_service), 4u);
  EXPECT_EQ(filled_slots(psi_statement_service), 37u);
  EXPECT_EQ(filled_slots(psi_transaction_service), 10u);
  EXPECT_EQ(filled_slots(psi_error_service), 1u);
  EXPECT_EQ(filled_slots(psi_memory_service), 5u);
  EXPECT_EQ(filled_slots(psi_data_lock_service), 2u);
  EXPECT_EQ(filled_slots(psi_system_service), 1u);
  EXPECT_EQ(filled_slots(psi_tls_channel_service), 2u);
}

TEST(PsiNoop, NothingIsInstrumented) {
  int identity = 0;
  // Each of the instrument and locker requests below returns null.
  EXPECT_EQ(psi_mutex_service->init_mutex(1, &identity), nullptr);
  EXPECT_EQ(psi_rwlock_service->init_rwlock(1, &identity), nullptr);
  EXPECT_EQ(psi_cond_service->init_cond(1, &identity), nullptr);
  EXPECT_EQ(psi_file_service->get_thread_file_descriptor_locker(nullptr, 3,
                                                                PSI_FILE_READ),
            nullptr);
  EXPECT_EQ(psi_thread_service->get_thread(), nullptr);
  EXPECT_EQ(psi_thread_service->new_thread(1, 0, &identity, 7), nullptr);
  EXPECT_EQ(psi_stage_service->start_stage(1, __FILE__, __LINE__), nullptr);
  EXPECT_EQ(psi_statement_service->digest_start(nullptr), nullptr);
  EXPECT_EQ(psi_table_service->open_table(nullptr, &identity), nullptr);

  // The owner is preset to a non-null address so the test shows that memory_alloc, memory_realloc
  // and memory_claim each clear it and return key 0.
  PSI_thread *owner = reinterpret_cast<PSI_thread *>(&identity);
  EXPECT_EQ(psi_memory_service->memory_alloc(9, 100, &owner), 0u);
  EXPECT_EQ(owner, nullptr);
  owner = reinterpret_cast<PSI_thread *>(&identity);
  EXPECT_EQ(psi_memory_service->memory_realloc(9, 100, 200, &owner), 0u);
  EXPECT_EQ(owner, nullptr);
  owner = reinterpret_cast<PSI_thread *>(&identity);
  EXPECT_EQ(psi_memory_service->memory_claim(9, 100, &owner, true), 0u);
  EXPECT_EQ(owner, nullptr);

  // Nonzero starting ids show that the no-op calls overwrite both outputs with 0.
  unsigned long long thread_id = 5, event_id = 6;
  psi_thread_service->get_current_thread_event_id(&thread_id, &event_id);
  EXPECT_EQ(thread_id, 0u);
  EXPECT_EQ(event_id, 0u);
  thread_id = event_id = 6;
  psi_thread_service->get_thread_event_id(nullptr, &thread_id, &event_id);
  EXPECT_EQ(thread_id + event_id, 0u);
  THD *backup = reinterpret_cast<THD *>(&identity);
  psi_thread_service->set_mem_cnt_THD(nullptr, &backup);
  EXPECT_EQ(backup, nullptr);
}

void *note_run(void *arg) {
  *static_cast<int *>(arg) = 42;
  return arg;
}

TEST(PsiNoop, SpawnThreadStillStartsTheThread) {
  int ran = 0;
  my_thread_handle handle;
  // Even with nothing to instrument, spawn_thread must start the function; joining returns its
  // result and the flag shows it ran.
  ASSERT_EQ(
      psi_thread_service->spawn_thread(1, 0, &handle, nullptr, note_run, &ran),
      0);
  void *result = nullptr;
  EXPECT_EQ(my_thread_join(&handle, &result), 0);
  EXPECT_EQ(ran, 42);
  EXPECT_EQ(result, &ran);
}

// ---- Wrappers with a monitoring host installed --------------------------

struct Mutex_counts {
  int start = 0, end = 0, unlock = 0, destroy = 0;
} mutex_counts;
PSI_mutex fake_mutex;
// counting_end ignores this non-null locker; fake_mutex is what counting_init hands out, and the
// test flips its m_enabled.
PSI_mutex_locker *fake_locker = reinterpret_cast<PSI_mutex_locker *>(1);

PSI_mutex *counting_init(PSI_mutex_key, const void *) { return &fake_mutex; }
void counting_destroy(PSI_mutex *) { mutex_counts.destroy++; }
PSI_mutex_locker *counting_start(PSI_mutex_locker_state *, PSI_mutex *,
                                 PSI_mutex_operation, const char *,
                                 unsigned int) {
  mutex_counts.start++;
  return fake_locker;
}
void counting_end(PSI_mutex_locker *, int) { mutex_counts.end++; }
void counting_unlock(PSI_mutex *) { mutex_counts.unlock++; }

TEST(InstrumentedMutex, HostIsToldOnlyAboutEnabledMutexes) {
  PSI_mutex_service_t *saved = psi_mutex_service;
  // Copying the no-op table keeps every other slot filled while five operations are replaced.
  PSI_mutex_service_t counting = *saved;
  counting.init_mutex = counting_init;
  counting.destroy_mutex = counting_destroy;
  counting.start_mutex_wait = counting_start;
  counting.end_mutex_wait = counting_end;
  counting.unlock_mutex = counting_unlock;
  set_psi_mutex_service(&counting);
  mutex_counts = Mutex_counts();

  mysql_mutex_t m;
  ASSERT_EQ(mysql_mutex_init(1, &m, MY_MUTEX_INIT_FAST), 0);
  // mysql_mutex_init keeps the host's instrument in m_psi.
  EXPECT_EQ(m.m_psi, &fake_mutex);
  fake_mutex.m_enabled = true;
  EXPECT_EQ(mysql_mutex_lock(&m), 0);
  EXPECT_EQ(mysql_mutex_unlock(&m), 0);
  EXPECT_EQ(mysql_mutex_trylock(&m), 0);
  EXPECT_EQ(mysql_mutex_unlock(&m), 0);
  // With the instrument enabled, lock and trylock each start and end one wait and each unlock is
  // reported, so all three counts are 2.
  EXPECT_EQ(mutex_counts.start, 2);
  EXPECT_EQ(mutex_counts.end, 2);
  EXPECT_EQ(mutex_counts.unlock, 2);

  // A disabled instrument skips the wait timing but still hears unlocks.
  fake_mutex.m_enabled = false;
  EXPECT_EQ(mysql_mutex_lock(&m), 0);
  EXPECT_EQ(mysql_mutex_unlock(&m), 0);
  EXPECT_EQ(mutex_counts.start, 2);
  EXPECT_EQ(mutex_counts.unlock, 3);

  // Destroy tells the host and clears m_psi.
  EXPECT_EQ(mysql_mutex_destroy(&m), 0);
  EXPECT_EQ(mutex_counts.destroy, 1);
  EXPECT_EQ(m.m_psi, nullptr);
  // Puts the saved table back, since counting lives on this test's stack.
  set_psi_mutex_service(saved);
  EXPECT_EQ(psi_mutex_service, saved);
}

TEST(InstrumentedLocks, PlainLocksWorkWithoutInstrumentation) {
  mysql_mutex_t m;
  // Key 0 gives no instrument.
  ASSERT_EQ(mysql_mutex_init(0, &m, MY_MUTEX_INIT_ERRCHK), 0);
  EXPECT_EQ(m.m_psi, nullptr);
  EXPECT_EQ(mysql_mutex_lock(&m), 0);
  // An error-checking mutex refuses a second lock by its owner.
  EXPECT_EQ(mysql_mutex_trylock(&m), EBUSY);

  mysql_cond_t c;
  ASSERT_EQ(mysql_cond_init(0, &c), 0);
  struct timespec past;
  // A deadline of now has passed by the time the wait checks it, so timedwait returns ETIMEDOUT
  // with no signal; the mutex is held, as a timed wait needs.
  clock_gettime(CLOCK_REALTIME, &past);
  EXPECT_EQ(mysql_cond_timedwait(&c, &m, &past), ETIMEDOUT);
  EXPECT_EQ(mysql_cond_signal(&c), 0);
  EXPECT_EQ(mysql_cond_broadcast(&c), 0);
  EXPECT_EQ(mysql_mutex_unlock(&m), 0);
  EXPECT_EQ(mysql_cond_destroy(&c), 0);
  EXPECT_EQ(mysql_mutex_destroy(&m), 0);

  mysql_rwlock_t l;
  ASSERT_EQ(mysql_rwlock_init(0, &l), 0);
  EXPECT_EQ(mysql_rwlock_rdlock(&l), 0);
  // Two read locks coexist but block a writer, so two unlocks are needed before wrlock succeeds,
  // and a reader is then refused.
  EXPECT_EQ(mysql_rwlock_tryrdlock(&l), 0);
  EXPECT_EQ(mysql_rwlock_trywrlock(&l), EBUSY);
  EXPECT_EQ(mysql_rwlock_unlock(&l), 0);
  EXPECT_EQ(mysql_rwlock_unlock(&l), 0);
  EXPECT_EQ(mysql_rwlock_wrlock(&l), 0);
  EXPECT_EQ(mysql_rwlock_tryrdlock(&l), EBUSY);
  EXPECT_EQ(mysql_rwlock_unlock(&l), 0);
  EXPECT_EQ(mysql_rwlock_destroy(&l), 0);
}

// ---- Thread wrappers ------------------------------------------------------

void *name_self(void *arg) {
  // Names itself, then reads back the name the system kept; the buffer is allocated with new[] and
  // the test frees it after join.
  my_thread_self_setname(static_cast<const char *>(arg));
  char *name = new char[32];
  pthread_getname_np(pthread_self(), name, 32);
  return name;
}

TEST(MyThread, CreateJoinAndNameCutTo15Characters) {
  // A thread name keeps at most 15 characters, so longer names are cut and a 15-character one is
  // kept whole.
  const struct {
    const char *given;
    const char *kept;
  } cases[] = {{"abcdefghijklmnopqrst", "abcdefghijklmno"},
               {"short", "short"},
               {"exactly15chars!", "exactly15chars!"}};
  for (const auto &c : cases) {
    my_thread_handle handle;
    ASSERT_EQ(my_thread_create(&handle, nullptr, name_self,
                               const_cast<char *>(c.given)),
              0);
    void *result = nullptr;
    ASSERT_EQ(my_thread_join(&handle, &result), 0);
    char *name = static_cast<char *>(result);
    EXPECT_STREQ(name, c.kept);
    delete[] name;
  }
}

// my_thread_exit ends the thread at once, and its argument is the value join returns.
void *exit_early(void *) { my_thread_exit(reinterpret_cast<void *>(7)); }

TEST(MyThread, ExitGivesValueToJoin) {
  my_thread_handle handle;
  ASSERT_EQ(my_thread_create(&handle, nullptr, exit_early, nullptr), 0);
  void *result = nullptr;
  EXPECT_EQ(my_thread_join(&handle, &result), 0);
  EXPECT_EQ(result, reinterpret_cast<void *>(7));
}

void *wait_forever(void *) {
  // pause is a cancellation point, so cancel ends the loop and join returns PTHREAD_CANCELED.
  for (;;) pause();
  return nullptr;
}

TEST(MyThread, CancelStopsThread) {
  my_thread_handle handle;
  ASSERT_EQ(my_thread_create(&handle, nullptr, wait_forever, nullptr), 0);
  EXPECT_EQ(my_thread_cancel(&handle), 0);
  void *result = nullptr;
  EXPECT_EQ(my_thread_join(&handle, &result), 0);
  EXPECT_EQ(result, PTHREAD_CANCELED);
}

}  // namespace
