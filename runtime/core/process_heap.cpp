#include "runtime/core/process_heap.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {
// Below the heap's own map threshold, so that each block comes from the heap's top.
constexpr size_t kBlock = size_t{32} << 10;
// Blocks up to this size come from the heap, so that a load's large arrays reuse pages a
// load before them freed instead of mapping fresh ones each time.
constexpr int kMapThreshold = 4 << 20;
}  // namespace

void ProcessHeap::Configure() {
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_TOP_PAD, static_cast<int>(kStep));
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  });
}

size_t ProcessHeap::WarmWhile(const std::function<bool()>& waiting, size_t bytes) {
  std::vector<void*> blocks;
  blocks.reserve(bytes / kBlock);
  while (blocks.size() < bytes / kBlock && waiting()) {
    void* block = std::malloc(kBlock);
    if (block == nullptr) break;
    std::memset(block, 0, kBlock);  // the touch is the point: it maps the pages
    blocks.push_back(block);
  }
  for (void* block : blocks) std::free(block);
  return blocks.size() * kBlock;
}
