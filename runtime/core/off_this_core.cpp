#include "runtime/core/off_this_core.h"

#include <sched.h>

int CurrentCore() { return sched_getcpu(); }

void LeaveCore(int core) {
  if (core < 0 || core >= CPU_SETSIZE || sched_getcpu() != core) return;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  cpu_set_t elsewhere = allowed;
  CPU_CLR(static_cast<size_t>(core), &elsewhere);
  if (CPU_COUNT(&elsewhere) == 0) return;
  // The first call migrates the thread at once; the second only widens what it may use.
  if (sched_setaffinity(0, sizeof elsewhere, &elsewhere) == 0) sched_setaffinity(0, sizeof allowed, &allowed);
}
