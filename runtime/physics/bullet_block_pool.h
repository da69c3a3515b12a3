#pragma once
// Bullet's heap blocks, kept for reuse: every allocation Bullet makes (through
// btAlignedAlloc) of up to kLargestPooled bytes comes from a free list of its size class,
// and a freed block goes back on that list instead of to the C allocator.
//
// In steady play Bullet keeps allocating and freeing the same few sizes: broadphase tree
// nodes whenever an object moves between the tree of moving objects and the tree of still
// ones, the child list of each new pair with a compound shape. With the lists, those come
// back without a call to malloc. The lists only grow, to the most blocks of a size that
// were alive at once; larger blocks (pools, big arrays) go to the C allocator as before.
//
// Installed once per process, before Bullet allocates anything (a block must be freed by
// the allocator that made it); not under the address sanitizer, which is to see every block
// freed. Thread-safe.

#include <cstddef>

namespace BulletBlockPool {
constexpr size_t kLargestPooled = 4096;  // bytes of a block's payload

// Routes Bullet's allocations through the lists; later calls do nothing.
void Install();
// Blocks taken from the C allocator so far, for tests and benchmarks.
size_t BlocksMade();
}  // namespace BulletBlockPool
