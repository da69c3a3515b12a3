#pragma once
// SQLite's heap blocks, kept for reuse: every allocation SQLite makes of up to
// kLargestPooled bytes comes from a free list of its size class, and a freed block goes
// back on a list instead of to the C allocator.
//
// A stored-settings write prepares and steps statements whose working memory SQLite
// allocates and frees each time; with the lists, a write in the middle of play (a prize
// paid, a run's result kept) takes nothing from the C allocator once the same write has
// run before.
//
// The lists are per thread, so that no thread ever waits for another to take or give back
// a block: a checkpoint thread taken off the CPU in the middle of it cannot stall the main
// thread's next write. A block freed on another thread than the one that made it joins the
// freeing thread's list. The lists only grow, to the most blocks of a size that were alive
// at once in a thread; a thread's list is left behind when it ends (its blocks are not
// given back), which bounds that loss to the few threads that touch the store.
//
// Installed once per process, before SQLite initializes; not under the address sanitizer,
// which is to see every block freed.

#include <cstddef>

namespace SqliteBlockPool {
constexpr size_t kLargestPooled = 64 * 1024;  // bytes of a block's payload

// Routes SQLite's allocations through the lists. Call before the first SQLite call; later
// calls do nothing. False when SQLite had already initialized with its own allocator.
bool Install();
}  // namespace SqliteBlockPool
