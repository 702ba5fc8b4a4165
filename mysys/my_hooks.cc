// Process-wide hooks a host program may replace, and my_abort.

#include <cstdlib>

#include "my_sys.h"

namespace {

// The defaults do nothing; is_killed_default returns 0 for every argument.
int is_killed_default(const void *) { return 0; }
void enter_stage_default(void *, const PSI_stage_info *, PSI_stage_info *,
                         const char *, const char *, const unsigned int) {}
void set_waiting_for_disk_space_default(void *, bool) {}
void enter_cond_default(void *, mysql_cond_t *, mysql_mutex_t *,
                        const PSI_stage_info *, PSI_stage_info *, const char *,
                        const char *, int) {}
void exit_cond_default(void *, const PSI_stage_info *, const char *,
                       const char *, int) {}

}  // namespace

// A host program may assign these pointers to its own functions; until then the do-nothing
// defaults run.
int (*is_killed_hook)(const void *) = is_killed_default;
void (*enter_stage_hook)(void *, const PSI_stage_info *, PSI_stage_info *,
                         const char *, const char *,
                         const unsigned int) = enter_stage_default;
void (*set_waiting_for_disk_space_hook)(void *, bool) =
    set_waiting_for_disk_space_default;
void (*enter_cond_hook)(void *, mysql_cond_t *, mysql_mutex_t *,
                        const PSI_stage_info *, PSI_stage_info *, const char *,
                        const char *, int) = enter_cond_default;
void (*exit_cond_hook)(void *, const PSI_stage_info *, const char *,
                       const char *, int) = exit_cond_default;
// abort by default; set_my_abort changes it.
void (*my_abort_func)() = abort;

void my_abort() {
  my_abort_func();
  // A replacement that returns must not let the caller continue.
  abort();
}

// The new function runs on each later my_abort call, which still ends in abort if that function
// returns.
void set_my_abort(void (*new_my_abort_func)()) {
  my_abort_func = new_my_abort_func;
}
