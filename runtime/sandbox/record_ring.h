#pragma once
// RecordRing: the last `capacity` records of a sandbox, oldest first, in slots written over
// in turn, so that a long session keeps a bounded window. The slots are one block taken when
// the ring is made; each slot is constructed when its first record comes, so that making a
// ring costs one allocation and touches none of the block. A record type whose default
// construction allocates nothing (texts held inline, as RecordText does) therefore records
// without allocating. Records are numbered in the order they came (their sequence number);
// Total() is how many came in all, First() the number of the oldest still kept.

#include <algorithm>
#include <cstddef>
#include <new>
#include "runtime/sandbox/index_iterator.h"

template <typename T>
class RecordRing {
 public:
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the block is taken with plain operator new");
  explicit RecordRing(size_t capacity)
      : capacity_(capacity ? capacity : 1), slots_(static_cast<T*>(::operator new(capacity_ * sizeof(T)))) {}
  ~RecordRing() {
    for (size_t i = 0, made = std::min(total_, capacity_); i < made; ++i) slots_[i].~T();
    ::operator delete(slots_);
  }
  RecordRing(const RecordRing&) = delete;
  RecordRing& operator=(const RecordRing&) = delete;

  // The slot of the next record: the oldest one's once the ring is full. The caller writes
  // every field of it.
  T& Next() {
    T* slot = slots_ + total_ % capacity_;
    if (total_ < capacity_) ::new (static_cast<void*>(slot)) T;
    ++total_;
    return *slot;
  }
  size_t Total() const { return total_; }
  size_t First() const { return total_ > capacity_ ? total_ - capacity_ : 0; }
  size_t Capacity() const { return capacity_; }
  // The record with sequence number `seq`, First() <= seq < Total().
  const T& At(size_t seq) const { return slots_[seq % capacity_]; }

  // The kept records, oldest first, as a range: for (const T& r : ring.Records()).
  class Window {
   public:
    using Iterator = IndexIterator<RecordRing, T>;  // by sequence number
    explicit Window(const RecordRing& ring) : ring_(ring) {}
    Iterator begin() const { return {&ring_, ring_.First()}; }
    Iterator end() const { return {&ring_, ring_.Total()}; }
    size_t size() const { return ring_.Total() - ring_.First(); }
    bool empty() const { return size() == 0; }
    // The i-th kept record, oldest first.
    const T& operator[](size_t i) const { return ring_.At(ring_.First() + i); }
    const T& back() const { return ring_.At(ring_.Total() - 1); }

   private:
    const RecordRing& ring_;
  };
  Window Records() const { return Window(*this); }

 private:
  size_t capacity_;
  T* slots_;  // room for capacity_ slots; the first min(total_, capacity_) are made
  size_t total_ = 0;
};
