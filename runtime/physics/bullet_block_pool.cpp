#include "runtime/physics/bullet_block_pool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <LinearMath/btAlignedAllocator.h>

namespace {
// Each block starts with a header of kHeader bytes, which keeps the payload at the
// alignment malloc gives (16 on the platforms we build for) and names the block's class.
constexpr size_t kHeader = 16;
constexpr size_t kSmallest = 32;  // payload bytes of class 0; class k holds kSmallest << k
constexpr int kClasses = 8;       // up to kSmallest << 7 = kLargestPooled
static_assert((kSmallest << (kClasses - 1)) == BulletBlockPool::kLargestPooled);
constexpr uint32_t kLarge = 0xffffffffu;  // the class of a block made for one large request

struct Header {
  uint32_t sizeClass;
  uint32_t unused;
  void* raw;  // what the C allocator returned for a large block; not read for a pooled one
};
static_assert(sizeof(Header) <= kHeader);

// A free block's payload holds the next free block of its class.
struct FreeBlock {
  FreeBlock* next;
};

std::mutex mutex;
FreeBlock* freeLists[kClasses] = {};
size_t blocksMade = 0;

int ClassOf(size_t size) {
  int k = 0;
  while ((kSmallest << k) < size) ++k;
  return k;
}

Header* HeaderOf(void* payload) { return reinterpret_cast<Header*>(static_cast<char*>(payload) - kHeader); }

void* Large(size_t size, size_t alignment) {
  // Room for the header in front of a payload aligned as asked.
  const size_t align = alignment > kHeader ? alignment : kHeader;
  char* raw = static_cast<char*>(std::malloc(size + kHeader + align));
  if (!raw) return nullptr;
  uintptr_t at = reinterpret_cast<uintptr_t>(raw) + kHeader;
  at = (at + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
  void* payload = reinterpret_cast<void*>(at);
  *HeaderOf(payload) = {kLarge, 0, raw};
  return payload;
}

void* Allocate(size_t size, int alignment) {
  const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : 1;
  if (size > BulletBlockPool::kLargestPooled || align > kHeader) return Large(size, align);
  const int k = ClassOf(size);
  std::lock_guard<std::mutex> lock(mutex);
  if (FreeBlock* block = freeLists[k]) {
    freeLists[k] = block->next;
    return block;
  }
  char* raw = static_cast<char*>(std::malloc(kHeader + (kSmallest << k)));
  if (!raw) return nullptr;
  ++blocksMade;
  void* payload = raw + kHeader;
  *HeaderOf(payload) = {static_cast<uint32_t>(k), 0, raw};
  return payload;
}

void Free(void* payload) {
  if (!payload) return;
  Header* header = HeaderOf(payload);
  if (header->sizeClass == kLarge) {
    std::free(header->raw);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex);
  auto* block = static_cast<FreeBlock*>(payload);
  block->next = freeLists[header->sizeClass];
  freeLists[header->sizeClass] = block;
}

// Stocks every class with kStockBytes of blocks carved from one allocation, so that the
// first pairs, contacts and tree nodes of a world (and the most a busy scene has at once)
// come from the lists as well: a world of the game's size never reaches the C allocator
// for a small block. The open world's busiest streets, with traffic among the buildings,
// hold more than 32 blocks of 512 bytes and 128 of 128 bytes at once, past a 16 KiB stock.
// The stock is never returned.
constexpr size_t kStockBytes = 32 * 1024;

void Stock() {
  size_t total = 0;
  for (int k = 0; k < kClasses; ++k) total += kStockBytes / (kSmallest << k) * (kHeader + (kSmallest << k));
  char* at = static_cast<char*>(std::malloc(total));
  if (!at) return;
  ++blocksMade;
  for (int k = 0; k < kClasses; ++k) {
    const size_t payload = kSmallest << k;
    for (size_t i = 0; i < kStockBytes / payload; ++i, at += kHeader + payload) {
      void* block = at + kHeader;
      *HeaderOf(block) = {static_cast<uint32_t>(k), 0, nullptr};
      auto* free = static_cast<FreeBlock*>(block);
      free->next = freeLists[k];
      freeLists[k] = free;
    }
  }
}

// Before main, so that no block Bullet makes in this process comes from another allocator.
[[maybe_unused]] const bool installedAtStart = (BulletBlockPool::Install(), true);
}  // namespace

// Under the address sanitizer Bullet keeps the C allocator, so that a block used after it
// was freed is caught rather than handed out again.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseBlocks = false;
#else
constexpr bool kReuseBlocks = true;
#endif

void BulletBlockPool::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!kReuseBlocks) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      Stock();
    }
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
  });
}

size_t BulletBlockPool::BlocksMade() {
  std::lock_guard<std::mutex> lock(mutex);
  return blocksMade;
}
