#pragma once
// RecordRing: the last `capacity` records of a sandbox, oldest first, in slots made once and
// written over in turn, so that a long session keeps a bounded window and recording into a
// slot whose texts already have room allocates nothing. Records are numbered in the order
// they came (their sequence number); Total() is how many came in all, First() the number of
// the oldest still kept.

#include <cstddef>
#include <functional>
#include <vector>

template <typename T>
class RecordRing {
 public:
  // `prepare` readies each slot once (reserving room for its texts: a copied prototype would
  // not keep the capacity).
  RecordRing(size_t capacity, const std::function<void(T&)>& prepare) : slots_(capacity ? capacity : 1) {
    for (T& slot : slots_) prepare(slot);
  }

  // The slot of the next record: the oldest one's once the ring is full. The caller writes
  // every field of it.
  T& Next() {
    T& slot = slots_[total_ % slots_.size()];
    ++total_;
    return slot;
  }
  size_t Total() const { return total_; }
  size_t First() const { return total_ > slots_.size() ? total_ - slots_.size() : 0; }
  size_t Capacity() const { return slots_.size(); }
  // The record with sequence number `seq`, First() <= seq < Total().
  const T& At(size_t seq) const { return slots_[seq % slots_.size()]; }

  // The kept records, oldest first, as a range: for (const T& r : ring.Window()).
  class Window {
   public:
    class Iterator {
     public:
      Iterator(const RecordRing* ring, size_t seq) : ring_(ring), seq_(seq) {}
      const T& operator*() const { return ring_->At(seq_); }
      const T* operator->() const { return &ring_->At(seq_); }
      Iterator& operator++() {
        ++seq_;
        return *this;
      }
      bool operator==(const Iterator& o) const { return seq_ == o.seq_; }
      bool operator!=(const Iterator& o) const { return seq_ != o.seq_; }

     private:
      const RecordRing* ring_;
      size_t seq_;
    };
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
  std::vector<T> slots_;
  size_t total_ = 0;
};
