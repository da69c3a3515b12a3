/*
 * Turns typed text into valid, printable UTF-8 of limited length, stores it and reports it.
 * EndEdit runs Fit first, then raises the change event if the text differs, and finally the end
 * event in either case.
 */
#include "platform/engine/input_field.h"

#include <cstdint>

namespace {
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at s[i], or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t SequenceAt(std::string_view s, size_t i, uint32_t& codePoint) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b = byte(i);
  // The lead byte's high bits give the length; a stray continuation byte gives 0.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  codePoint = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) >> 6) != 0x2) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
  }
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (codePoint < kLeast[n] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return n;
}

bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
}  // namespace

// The limit counts code points, not bytes, and 0 or less means none. Control characters are
// dropped uncounted: a, newline, b, c with limit 2 gives ab.
std::string InputField::Fit(std::string_view typed, int limit) {
  std::string out;
  out.reserve(typed.size() < 256 ? typed.size() : 256);
  int count = 0;
  for (size_t i = 0; i < typed.size() && (limit <= 0 || count < limit);) {
    uint32_t c = 0;
    size_t n = SequenceAt(typed, i, c);
    if (n == 0) {
      out += kReplacement;
      // Only one byte is skipped, so a valid sequence right after a bad byte is still found.
      ++i;
      ++count;
      continue;
    }
    if (!IsControl(c)) {
      out.append(typed.substr(i, n));
      ++count;
    }
    i += n;
  }
  return out;
}

void InputField::EndEdit(const std::string& typed) {
  if (!interactable || !IsActiveAndEnabled()) return;
  std::string value = Fit(typed, characterLimit);  // `typed` may be `text` itself, and listeners may change `text`
  const bool changed = value != text;
  text = value;
  Ref<InputField> self(this);
  // Both events carry this value, even if a listener changes the text in between.
  const Value raised(value);
  if (changed) {
    onValueChanged.Invoke(value);
    if (self) CallBindings(*this, "onValueChanged", onValueChangedBindings, &raised);
  }
  if (!self) return;
  onEndEdit.Invoke(value);
  if (self) CallBindings(*this, "onEndEdit", onEndEditBindings, &raised);
}

void InputField::describe(TypeBuilder<InputField>& t) {
  t.field("interactable", &InputField::interactable)
      .field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .op("EndEdit", &InputField::EndEdit);
}
