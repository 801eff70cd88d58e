#pragma once
// Small text helpers used across the core.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"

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

// One CSV field with the standard quoting: a field holding a comma, a double quote, a carriage
// return or a line feed is put in double quotes, its quotes doubled; any other field is written as
// it stands.
inline std::string CsvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string q = "\"";
  for (char c : field) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}
// Fields joined by commas, each quoted as CsvField does (no line break at the end).
inline std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += CsvField(fields[i]);
  }
  return line;
}
inline std::string CsvLine(std::initializer_list<std::string_view> fields) {
  std::string line;
  bool first = true;
  for (std::string_view f : fields) {
    if (!first) line += ',';
    first = false;
    line += CsvField(f);
  }
  return line;
}

// A stored truth value: "True"/"False" in any case, "-1" (a stored flag), "1", "0", "Yes"/"No";
// empty reads as false. Any other number reads as true when it is not zero. Returns false (and
// leaves on alone) for text that is no truth value.
inline bool ParseTrueFalse(std::string_view text, bool& on) {
  std::string t = Lower(Trim(text));
  if (t == "true" || t == "yes" || t == "-1" || t == "1") return on = true, true;
  if (t == "false" || t == "no" || t == "0" || t.empty()) return on = false, true;
  double v = 0;
  if (!ParseDecimal(t, v)) return false;
  on = v != 0;
  return true;
}

}  // namespace marvolt
