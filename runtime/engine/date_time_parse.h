#pragma once
// Reading DateTime text: a cursor over the text, the fields a text states, the exact
// reader (one format token at a time), the lenient reader (a date in the culture's order,
// then an optional time and zone) and the check that turns the fields into a moment.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/engine/culture_info.h"
#include "platform/engine/date_time.h"
#include "runtime/engine/date_time_format.h"

namespace date_time_internal {

inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  size_t Position() const { return pos_; }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool NextIsDigit() const { return IsDigit(Peek()); }
  void SkipSpaces() {
    while (IsSpace(Peek())) ++pos_;
  }
  bool Skip(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Up to maxDigits digits, at least minDigits. Runs too long for any date part read as
  // 10^9, which every range check refuses, instead of overflowing.
  std::optional<int> Digits(int minDigits, int maxDigits, int* read = nullptr) {
    int value = 0, n = 0;
    while (n < maxDigits && NextIsDigit()) {
      int digit = text_[pos_++] - '0';
      value = value >= 100'000'000 ? 1'000'000'000 : value * 10 + digit;
      ++n;
    }
    if (read) *read = n;
    if (n < minDigits) return std::nullopt;
    return value;
  }
  bool MatchIgnoringCase(std::string_view word) {
    if (word.empty() || text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (Lower(text_[pos_ + i]) != Lower(word[i])) return false;
    }
    pos_ += word.size();
    return true;
  }
  bool Match(std::string_view literal) {
    if (text_.substr(pos_, literal.size()) != literal) return false;
    pos_ += literal.size();
    return true;
  }
  // Index of the longest name that matches here, or -1.
  template <size_t N>
  int MatchName(const std::array<std::string, N>& names) {
    int best = -1;
    for (size_t i = 0; i < N; ++i) {
      bool longer = best < 0 || names[i].size() > names[static_cast<size_t>(best)].size();
      if (longer && Cursor(*this).MatchIgnoringCase(names[i])) best = static_cast<int>(i);
    }
    if (best >= 0) pos_ += names[static_cast<size_t>(best)].size();
    return best;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

enum class Designator { None, Am, Pm };

// What a text said, before it is checked and turned into a moment.
struct Fields {
  std::optional<int> year, month, day, hour, minute, second;
  int64_t fraction = 0;
  std::optional<int> dayOfWeek;
  Designator designator = Designator::None;
  std::optional<int64_t> offsetTicks;  // set when the text carried a zone
};

// Throws FormatException quoting `text`.
[[noreturn]] void ThrowUnparsable(std::string_view text);
std::optional<DateTime> Compose(const Fields& f);
// Reads one format token at the cursor into `f`; false when the text does not match it.
bool ReadToken(Cursor& in, Fields& f, const Token& t, const CultureInfo& c);
bool IsOptionalPoint(const std::vector<Token>& tokens, size_t i);
// The literal without its final '.'.
Token WithoutPoint(Token t);
// The whole text as a date, optionally followed by a time and a zone.
bool ReadLenient(Cursor& in, Fields& f, const CultureInfo& culture);

}  // namespace date_time_internal
