// Counts heap allocations at the C allocator: malloc, calloc, realloc, aligned_alloc,
// posix_memalign, memalign, valloc and pvalloc, so that operator new (which the C++ runtime
// routes through malloc) and the allocations of C libraries (Bullet's btAlignedAlloc,
// SQLite, the C++ runtime's own) are all seen. Linked into every benchmark executable.
//
// The count is process-wide and includes every thread; benchmarks read it around the
// frames they measure.
#pragma once

#include <cstdint>

namespace MallocCounter {
// Allocations made since the process started.
uint64_t Allocations();
}  // namespace MallocCounter
