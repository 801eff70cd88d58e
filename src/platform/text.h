#pragma once
// Small text helpers used across the core.
#include <string>
#include <string_view>

namespace marvolt {

// The text without the given characters at either end (spaces and tabs by default).
inline std::string Trim(std::string_view s, std::string_view chars = " \t") {
  auto b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(chars) - b + 1));
}
// Fixed-width record texts are padded with spaces only.
inline std::string TrimSpaces(std::string_view s) { return Trim(s, " "); }

// ASCII case changes (names of settings, keys, codes).
inline std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}
inline std::string Lower(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

}  // namespace marvolt
