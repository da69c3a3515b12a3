/*
 * Provides three fixed cultures and formats numbers in their style. The cultures are built on
 * first use; the current one is an atomic pointer into that table, starting at en-US. Formatting
 * parses the format first, then splits the number into sign, whole and fraction digits, and
 * Assemble joins them with the culture's separators. Real numbers that lie exactly halfway are
 * rounded away from zero.
 */
#include "platform/engine/culture_info.h"

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::array<const char*, 12> EnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> EnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

CultureInfo English(std::string name, std::string shortDate, std::string longDate,
                    std::string shortTime, std::string longTime, std::string am, std::string pm) {
  CultureInfo c;
  c.name = std::move(name);
  c.shortDatePattern = std::move(shortDate);
  c.longDatePattern = std::move(longDate);
  c.shortTimePattern = std::move(shortTime);
  c.longTimePattern = std::move(longTime);
  c.amDesignator = std::move(am);
  c.pmDesignator = std::move(pm);
  c.dateSeparator = "/";
  c.timeSeparator = ":";
  c.numberGroupSeparator = ",";
  c.numberDecimalSeparator = ".";
  for (size_t i = 0; i < 12; ++i) {
    c.monthNames[i] = EnglishMonths[i];
    // The first three letters serve as the short form, so September gives Sep.
    c.abbreviatedMonthNames[i] = c.monthNames[i].substr(0, 3);
  }
  for (size_t i = 0; i < 7; ++i) {
    c.dayNames[i] = EnglishDays[i];
    c.abbreviatedDayNames[i] = c.dayNames[i].substr(0, 3);
  }
  return c;
}

// Built once, never changed, so references handed out stay valid for the whole run.
const std::array<CultureInfo, 3>& Known() {
  static const std::array<CultureInfo, 3> cultures = {
      English("InvariantCulture", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", "AM",
              "PM"),
      English("en-US", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "AM", "PM"),
      English("en-GB", "dd/MM/yyyy", "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", "am", "pm"),
  };
  return cultures;
}

std::atomic<const CultureInfo*>& Current() {
  // Calling Known() in the initializer builds the table before a pointer into it is taken.
  static std::atomic<const CultureInfo*> current{&Known()[1]};
  return current;
}

// Folds ASCII letters alone, which is enough for the names in the table.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct NumberFormat {
  char kind;      // 'N', 'D' or 'F'
  int precision;  // -1 when the format names none
};

[[noreturn]] void ThrowBadNumberFormat(std::string_view format) {
  throw FormatException("Number format '" + std::string(format) + "' is not supported.");
}

NumberFormat ParseNumberFormat(std::string_view format) {
  // Three characters at most means a letter and two digits, so precision stays within 0 to 99;
  // RoundedDigits sizes its buffer by that.
  if (format.empty() || format.size() > 3) ThrowBadNumberFormat(format);
  char kind = format[0] >= 'a' && format[0] <= 'z' ? static_cast<char>(format[0] - 32) : format[0];
  if (kind != 'N' && kind != 'D' && kind != 'F') ThrowBadNumberFormat(format);
  // -1 leaves the default to the caller: two decimals for N and F, no padding for D.
  if (format.size() == 1) return {kind, -1};
  int precision = 0;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') ThrowBadNumberFormat(format);
    precision = precision * 10 + (c - '0');
  }
  return {kind, precision};
}

// Inserts the culture's group separator every three digits of an unsigned digit run.
std::string Grouped(std::string_view digits, const CultureInfo& culture) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // With 1234567, six digits remain at i = 1 and three at i = 4, giving 1,234,567. The test on i
    // prevents a leading separator when the length is divisible by three.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += culture.numberGroupSeparator;
    out += digits[i];
  }
  return out;
}

// Sign, integer digits and decimal digits of a number already rounded to its precision.
struct Digits {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

std::string Assemble(const Digits& d, char kind, const CultureInfo& culture) {
  std::string out = d.negative ? "-" : "";
  out += kind == 'N' ? Grouped(d.whole, culture) : d.whole;
  if (!d.fraction.empty()) out += culture.numberDecimalSeparator + d.fraction;
  return out;
}

// True when value * 10^decimals lies exactly halfway between two integers, the one case
// where the shortest correct rounding (ties to even) differs from .NET's (away from zero).
// With value = odd * 2^e, value * 2 * 10^decimals = odd * 5^decimals * 2^(e + 1 + decimals),
// an odd integer exactly when that power of two is 2^0.
bool IsExactTie(double value, int decimals) {
  // Zero must leave early: its mantissa has no set bit, so the count of trailing zeros would mean
  // nothing.
  if (value == 0 || !std::isfinite(value)) return false;
  int exponent = 0;
  double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  // Trailing zeros move into the exponent to leave an odd mantissa. For 0.125, exponent is -2 and
  // the mantissa 2^52, so e is -2 - 53 + 52 = -3; with two decimals, -3 + 1 + 2 = 0 marks a tie.
  int e = exponent - 53 + std::countr_zero(mantissa);
  return e + 1 + decimals == 0;
}

Digits RoundedDigits(double value, int decimals) {
  if (IsExactTie(value, decimals)) {
    // One step away from zero breaks the tie, so 0.125 at two decimals prints as 0.13 and not
    // 0.12.
    value = std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
  }
  // Enough for 309 integer digits, a sign, a point and 99 decimals.
  char buffer[448];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  Digits d;
  d.negative = !text.empty() && text[0] == '-';
  if (d.negative) text.remove_prefix(1);
  size_t point = text.find('.');
  // At zero decimals there is no point: find gives npos, and substr then takes the whole text.
  d.whole = std::string(text.substr(0, point));
  if (point != std::string_view::npos) d.fraction = std::string(text.substr(point + 1));
  return d;
}

}  // namespace

// An unknown name throws; an empty one gives the invariant culture.
const CultureInfo& CultureInfo::Get(std::string_view name) {
  if (name.empty()) return InvariantCulture();
  for (const CultureInfo& c : Known()) {
    if (SameIgnoringCase(c.name, name)) return c;
  }
  throw std::invalid_argument("Culture '" + std::string(name) + "' is not supported.");
}

std::vector<std::string> CultureInfo::Names() {
  std::vector<std::string> names;
  for (const CultureInfo& c : Known()) names.push_back(c.name);
  return names;
}

const CultureInfo& CultureInfo::InvariantCulture() { return Known()[0]; }

const CultureInfo& CultureInfo::CurrentCulture() {
  return *Current().load(std::memory_order_acquire);
}

void CultureInfo::SetCurrentCulture(std::string_view name) {
  // Get throws before the store, so an unknown name leaves the current culture as it was.
  Current().store(&Get(name), std::memory_order_release);
}

std::string CultureInfo::FormatInteger(long long value, std::string_view format,
                                       const CultureInfo& culture) {
  NumberFormat f = ParseNumberFormat(format);
  Digits d;
  d.negative = value < 0;
  // Negating as unsigned also works for the lowest long long, whose magnitude, 2^63, does not fit
  // the signed type.
  unsigned long long magnitude = d.negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
  d.whole = std::to_string(magnitude);
  if (f.kind == 'D') {
    // Precision is a minimum digit count that leaves out the sign: -42 as D5 gives -00042.
    if (f.precision > static_cast<int>(d.whole.size())) {
      d.whole.insert(0, static_cast<size_t>(f.precision) - d.whole.size(), '0');
    }
  } else {
    // An integer has no decimals to round, so zeros fill them: 1234 as N gives 1,234.00 in en-US.
    d.fraction.assign(f.precision < 0 ? 2 : static_cast<size_t>(f.precision), '0');
  }
  return Assemble(d, f.kind, culture);
}

std::string CultureInfo::FormatReal(double value, std::string_view format,
                                    const CultureInfo& culture) {
  // Parsed before the NaN and infinity checks, so a bad format throws for those values too.
  NumberFormat f = ParseNumberFormat(format);
  if (f.kind == 'D') ThrowBadNumberFormat(format);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return Assemble(RoundedDigits(value, f.precision < 0 ? 2 : f.precision), f.kind, culture);
}
