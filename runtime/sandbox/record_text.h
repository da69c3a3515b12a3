#pragma once
// RecordText: a text of a kept record, held inside the record up to N bytes, so that a
// window of records is one block of memory and writing a record over allocates nothing.
// A longer text goes to a heap string of the record's own, which the record then keeps,
// with its room, for the long texts after it: nothing is ever cut.
//
// Reads as a std::string_view (and converts to a std::string where one is wanted);
// compares with any text.

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

template <size_t N>
class RecordText {
 public:
  RecordText() {}  // NOLINT: the buffer is read only up to size_, so it is left unwritten
  RecordText(std::string_view text) { Assign(text); }  // NOLINT: converts from any text, as std::string does
  RecordText(const RecordText& o) { Assign(o.View()); }
  RecordText& operator=(const RecordText& o) {
    if (this != &o) Assign(o.View());
    return *this;
  }
  RecordText(RecordText&& o) noexcept { MoveFrom(o); }
  RecordText& operator=(RecordText&& o) noexcept {
    if (this != &o) MoveFrom(o);
    return *this;
  }

  void Assign(std::string_view text) {
    size_ = text.size();
    long_ = text.size() > N;
    if (!long_) {
      if (size_ > 0) std::memcpy(inline_, text.data(), size_);
      return;
    }
    if (!heap_) heap_ = std::make_unique<std::string>();
    heap_->assign(text);
  }
  std::string_view View() const { return long_ ? std::string_view(*heap_) : std::string_view(inline_, size_); }
  operator std::string_view() const { return View(); }             // NOLINT: reads as a text
  operator std::string() const { return std::string(View()); }     // NOLINT: for callers that keep one
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  friend bool operator==(const RecordText& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const RecordText& a, const RecordText& b) { return a.View() == b.View(); }
  friend std::string operator+(const RecordText& a, std::string_view b) { return std::string(a.View()).append(b); }
  friend std::string operator+(std::string a, const RecordText& b) { return a.append(b.View()); }
  friend std::ostream& operator<<(std::ostream& out, const RecordText& t) { return out << t.View(); }

 private:
  void MoveFrom(RecordText& o) {
    size_ = o.size_;
    long_ = o.long_;
    if (!long_ && size_ > 0) std::memcpy(inline_, o.inline_, size_);
    heap_ = std::move(o.heap_);
    o.size_ = 0;
    o.long_ = false;
  }

  size_t size_ = 0;
  bool long_ = false;  // the text is in heap_, not in inline_
  char inline_[N];
  std::unique_ptr<std::string> heap_;
};
