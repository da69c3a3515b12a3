#include "runtime/storage/sqlite_block_pool.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
// Each block starts with a header of kHeader bytes, which keeps the payload at the
// alignment malloc gives (16 on the platforms we build for; SQLite needs 8) and records the
// payload's size.
constexpr size_t kHeader = 16;

// Payload sizes of the classes: 16, 24, 32, 48, 64, 96 ... up to kLargestPooled, two a
// doubling, so that a block wastes at most a third of itself (a page of 4 KiB and its few
// bytes of bookkeeping take a 6 KiB block, not an 8 KiB one).
constexpr int kClasses = 25;
constexpr std::array<size_t, kClasses> MakeClassSizes() {
  std::array<size_t, kClasses> sizes{};
  for (int k = 0; k < kClasses; ++k) {
    const size_t base = size_t{16} << (k / 2);
    sizes[static_cast<size_t>(k)] = k % 2 == 0 ? base : base + base / 2;
  }
  return sizes;
}
constexpr std::array<size_t, kClasses> kClassSizes = MakeClassSizes();
static_assert(kClassSizes[kClasses - 1] == SqliteBlockPool::kLargestPooled);

constexpr uint32_t kLarge = 0xffffffffu;  // the class of a block made for one large request

struct Header {
  uint32_t sizeClass;
  uint32_t unused;
  uint64_t size;  // payload bytes
};
static_assert(sizeof(Header) <= kHeader);

// A free block's payload holds the next free block of its class.
struct FreeBlock {
  FreeBlock* next;
};

thread_local std::array<FreeBlock*, kClasses> freeLists{};

int ClassOf(size_t size) {
  int k = 0;
  while (kClassSizes[static_cast<size_t>(k)] < size) ++k;
  return k;
}

Header* HeaderOf(void* payload) { return reinterpret_cast<Header*>(static_cast<char*>(payload) - kHeader); }

void* Allocate(int requested) {
  if (requested <= 0) return nullptr;
  const size_t size = static_cast<size_t>(requested);
  if (size > SqliteBlockPool::kLargestPooled) {
    char* raw = static_cast<char*>(std::malloc(kHeader + size));
    if (!raw) return nullptr;
    *reinterpret_cast<Header*>(raw) = {kLarge, 0, size};
    return raw + kHeader;
  }
  const int k = ClassOf(size);
  if (FreeBlock* block = freeLists[static_cast<size_t>(k)]) {
    freeLists[static_cast<size_t>(k)] = block->next;
    return block;
  }
  const size_t payload = kClassSizes[static_cast<size_t>(k)];
  char* raw = static_cast<char*>(std::malloc(kHeader + payload));
  if (!raw) return nullptr;
  *reinterpret_cast<Header*>(raw) = {static_cast<uint32_t>(k), 0, payload};
  return raw + kHeader;
}

void Free(void* payload) {
  if (!payload) return;
  Header* header = HeaderOf(payload);
  if (header->sizeClass == kLarge) {
    std::free(header);
    return;
  }
  auto* block = static_cast<FreeBlock*>(payload);
  block->next = freeLists[header->sizeClass];
  freeLists[header->sizeClass] = block;
}

int SizeOf(void* payload) { return payload ? static_cast<int>(HeaderOf(payload)->size) : 0; }

void* Reallocate(void* payload, int requested) {
  if (!payload) return Allocate(requested);
  if (requested <= 0) {
    Free(payload);
    return nullptr;
  }
  const size_t have = HeaderOf(payload)->size;
  if (static_cast<size_t>(requested) <= have) return payload;
  void* moved = Allocate(requested);
  if (!moved) return nullptr;  // SQLite keeps the old block, as with realloc
  std::memcpy(moved, payload, have);
  Free(payload);
  return moved;
}

int RoundUp(int requested) {
  if (requested <= 0) return 0;
  const size_t size = static_cast<size_t>(requested);
  return size > SqliteBlockPool::kLargestPooled ? requested
                                                 : static_cast<int>(kClassSizes[static_cast<size_t>(ClassOf(size))]);
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

// Under the address sanitizer SQLite keeps the C allocator, so that a block used after it
// was freed is caught rather than handed out again.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseBlocks = false;
#else
constexpr bool kReuseBlocks = true;
#endif
}  // namespace

bool SqliteBlockPool::Install() {
  static bool installed = false;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!kReuseBlocks) return;
    static const sqlite3_mem_methods methods{&Allocate, &Free,      &Reallocate, &SizeOf,
                                             &RoundUp,  &Init,      &Shutdown,   nullptr};
    installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  });
  return installed;
}
