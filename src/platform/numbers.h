#pragma once
// Numbers typed by the user or stored as text. Kept apart from the other text helpers (which
// include this header) so that a file with its own trim can read numbers too.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace marvolt {

namespace text_detail {
// The digits of a number as typed: without surrounding spaces and tabs and one leading '+'
// (a sign after the '+' is refused); "" when nothing is left.
inline std::string_view NumberPart(std::string_view text) {
  auto b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  text = text.substr(b, text.find_last_not_of(" \t") - b + 1);
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
  }
  return text;
}
}  // namespace text_detail

// A whole number typed or stored as text: surrounding spaces and tabs and one leading '+' are
// allowed, anything else (a fraction, trailing letters, a value out of the type's range) is
// refused. A refused text leaves value alone.
template <typename Int>
inline bool ParseWholeNumber(std::string_view text, Int& value) {
  text = text_detail::NumberPart(text);
  if (text.empty()) return false;
  Int v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  value = v;
  return true;
}
// A decimal number ("1.5", "-2", "1e3") with the same allowances; infinities and NaN are refused.
inline bool ParseDecimal(std::string_view text, double& value) {
  text = text_detail::NumberPart(text);
  if (text.empty()) return false;
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace marvolt
