#pragma once
// REDLINE_CHECK(condition, what): an invariant the code relies on, stated where it is relied
// on. Debug and sanitizer builds evaluate it and, when it does not hold, print the file,
// line, condition and `what` on one line and abort, so that the fault shows where it began
// rather than frames later. Release builds compile it out and do not evaluate the condition,
// so a check must have no effect of its own.
//
// REDLINE_CHECKS_ON tells code whether checks run, for validation passes that are too
// costly to keep in a release frame.

#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(REDLINE_CHECKS)
#define REDLINE_CHECKS_ON 1
#define REDLINE_CHECK(condition, what) \
  ((condition) ? static_cast<void>(0) : ::RedlineCheckFailed(__FILE__, __LINE__, #condition, what))
#else
#define REDLINE_CHECKS_ON 0
#define REDLINE_CHECK(condition, what) static_cast<void>(sizeof(!(condition)))
#endif

[[noreturn]] inline void RedlineCheckFailed(const char* file, int line, const char* condition, const char* what) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, what, condition);
  std::fflush(stderr);
  std::abort();
}
