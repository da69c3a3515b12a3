#pragma once
// IndexIterator: a forward iterator over the elements an owner hands out by position,
// `owner.At(i)`, for ranges whose elements do not lie in one array (a record window that
// wraps round, a list kept partly inline).

#include <cstddef>

template <class Owner, class T>
class IndexIterator {
 public:
  IndexIterator(const Owner* owner, size_t i) : owner_(owner), i_(i) {}
  const T& operator*() const { return owner_->At(i_); }
  const T* operator->() const { return &owner_->At(i_); }
  IndexIterator& operator++() {
    ++i_;
    return *this;
  }
  bool operator==(const IndexIterator& o) const { return i_ == o.i_; }
  bool operator!=(const IndexIterator& o) const { return i_ != o.i_; }

 private:
  const Owner* owner_;
  size_t i_;
};
