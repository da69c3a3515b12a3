#include <gtest/gtest.h>
#include <sys/resource.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "runtime/core/process_heap.h"

// Warming stops when the wait ends and never passes its budget; the pages it touched stay
// with the heap, so allocations after it map almost nothing new.
TEST(ProcessHeapTest, WarmingStopsWithTheWaitAndAtItsBudget) {
  ProcessHeap::Configure();
  EXPECT_EQ(ProcessHeap::WarmWhile([] { return false; }, ProcessHeap::kStep), 0u);
  int polls = 0;
  size_t warmed = ProcessHeap::WarmWhile([&] { return ++polls <= 3; }, ProcessHeap::kStep);
  EXPECT_EQ(warmed, 3 * (ProcessHeap::kStep / 32));  // three blocks of 32 KiB
  EXPECT_EQ(ProcessHeap::WarmWhile([] { return true; }, ProcessHeap::kStep), ProcessHeap::kStep);
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's allocator keeps its own heap
namespace {
long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}
}  // namespace

TEST(ProcessHeapTest, TheHeapKeepsTheWarmedPages) {
  ProcessHeap::Configure();
  ProcessHeap::WarmWhile([] { return true; }, ProcessHeap::kStep);
  long before = PageFaults();
  std::vector<void*> blocks;
  for (int i = 0; i < 24; ++i) {  // 768 KiB in the sizes a load allocates
    blocks.push_back(std::malloc(32 << 10));
    std::memset(blocks.back(), 1, 32 << 10);
  }
  long faults = PageFaults() - before;
  for (void* b : blocks) std::free(b);
  EXPECT_LT(faults, 24) << "192 pages were touched; a cold heap maps each one";
}
#endif
