#pragma once
// CultureInfo: how dates, times and numbers are written and read in one language and
// region. The known cultures are fixed, immutable objects; the current culture (the
// device's, "en-US" unless changed) is what formatting and parsing use by default.

#include <array>
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/engine/time_span.h"  // FormatException

class CultureInfo {
 public:
  // "en-US", "en-GB" and "InvariantCulture" (also reachable as ""), case-insensitively.
  // An unknown name throws std::invalid_argument naming it.
  static const CultureInfo& Get(std::string_view name);
  static std::vector<std::string> Names();
  static const CultureInfo& InvariantCulture();
  // Safe to read from any thread; set it from the main thread.
  static const CultureInfo& CurrentCulture();
  // An unknown name throws and leaves the current culture as it was.
  static void SetCurrentCulture(std::string_view name);

  // Number forms, case-insensitive letter plus an optional precision 0..99:
  //   "Nk" grouped thousands and k decimals (no precision: 2), "Fk" k decimals (no
  //   precision: 2), "Dk" integers only, zero-padded to at least k digits after the sign.
  // Decimals round half away from zero on the exact binary value, as .NET does; a
  // negative value that rounds to zero keeps its sign ("-0.00"). Non-finite values are
  // written "NaN", "Infinity", "-Infinity". Other forms throw FormatException.
  template <class T>
    requires std::integral<T> && (!std::same_as<T, bool>)
  static std::string FormatNumber(T value, std::string_view format,
                                  const CultureInfo& culture = CurrentCulture()) {
    if (!std::in_range<long long>(value)) {
      throw std::out_of_range("FormatNumber: value does not fit in 64 signed bits.");
    }
    return FormatInteger(static_cast<long long>(value), format, culture);
  }
  template <std::floating_point T>
  static std::string FormatNumber(T value, std::string_view format,
                                  const CultureInfo& culture = CurrentCulture()) {
    return FormatReal(static_cast<double>(value), format, culture);
  }

  std::string name;
  std::string shortDatePattern;
  std::string longDatePattern;
  std::string shortTimePattern;
  std::string longTimePattern;
  std::string amDesignator;
  std::string pmDesignator;
  std::string dateSeparator;  // what '/' in a date format stands for
  std::string timeSeparator;  // what ':' in a date format stands for
  std::string numberGroupSeparator;
  std::string numberDecimalSeparator;
  std::array<std::string, 12> monthNames;  // January first
  std::array<std::string, 12> abbreviatedMonthNames;
  std::array<std::string, 7> dayNames;  // Sunday first, as DayOfWeek counts
  std::array<std::string, 7> abbreviatedDayNames;

 private:
  static std::string FormatInteger(long long value, std::string_view format,
                                   const CultureInfo& culture);
  static std::string FormatReal(double value, std::string_view format, const CultureInfo& culture);
};
