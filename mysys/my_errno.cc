// The per-thread error number of the runtime.

#include "my_sys.h"

namespace {
thread_local int THR_myerrno = 0;
}  // namespace

int my_errno() { return THR_myerrno; }

void set_my_errno(int err) { THR_myerrno = err; }
