#pragma once
// ProcessHeap: how the process's C heap grows and what it keeps, set once by the engine.
//
// A page the process touches for the first time is the dearest part of a start on the
// virtual machines the game runs on (2 to 4 µs each, against a few hundred nanoseconds on
// bare metal): the first menu alone touches a thousand. The heap therefore grows, and keeps
// what it frees, in steps of a megabyte, and large blocks come from it rather than from maps
// of their own. A span of it can be touched while the main thread would only wait, so that
// the allocations of the loads after land on pages already there.

#include <cstddef>
#include <functional>

class ProcessHeap {
 public:
  static constexpr size_t kStep = size_t{1} << 20;  // bytes the heap grows and keeps beyond its use

  // Once per process; later calls do nothing. Where the C library has no such settings
  // (a sanitizer's allocator), the heap stays as it is.
  static void Configure();

  // Touches up to `bytes` of heap in blocks while `waiting()` holds, then frees them: the heap
  // keeps them for the allocations to come. Returns the bytes touched.
  static size_t WarmWhile(const std::function<bool()>& waiting, size_t bytes);
};
