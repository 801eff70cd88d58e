/*
 * Formats text for report columns by character rather than by byte. UTF-8 text is cut into
 * characters and then padded, cut or poured into '@' patterns. Numbers are rounded to two places
 * before they are printed into a pattern.
 */
#include "reports/modReportFormat.h"

#include <cstdio>
#include <vector>

#include "scoring/Rounding.h"

namespace marvolt {

namespace {

// The text cut into characters: a UTF-8 lead byte with its continuation bytes, or one stray byte.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx start 2-, 3- and 4-byte characters; any other
    // byte, a stray continuation byte included, counts as one. "é" (C3 A9) is one character of two
    // bytes.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    std::size_t n = 1;
    while (n < len && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    if (n < len) n = 1;  // a broken sequence: its lead byte stands alone
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Join(const std::vector<std::string_view>& chars, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += chars[i];
  return s;
}

std::string Fixed2(double rounded) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  std::string s = buf;
  // %.2f prints a negative zero, or a negative value under half a hundredth, as "-0.00"; it is
  // shown as "0.00" instead.
  return s == "-0.00" ? "0.00" : s;
}

}  // namespace

std::size_t TextWidth(std::string_view utf8) { return Characters(utf8).size(); }

std::string ExpandString(std::string_view text, int length, bool left) {
  std::size_t want = length < 0 ? 0 : static_cast<std::size_t>(length);
  std::vector<std::string_view> chars = Characters(text);
  std::size_t have = chars.size();
  // Text that is too long keeps its first characters when left and its last when not: "Smith" in 3
  // gives "Smi" or "ith". "ab" in 4 gives "ab  " or "  ab". A negative length counts as 0.
  if (have >= want) return left ? Join(chars, 0, want) : Join(chars, have - want, have);
  std::string pad(want - have, ' ');
  return left ? std::string(text) + pad : pad + std::string(text);
}

std::string CutText(std::string_view text, int length) {
  const std::size_t want = length < 0 ? 0 : static_cast<std::size_t>(length);
  // This only cuts and never pads: "ab" in 4 stays "ab".
  if (TextWidth(text) <= want) return std::string(text);
  return ExpandString(text, length, true);
}

std::string FormatPattern(std::string_view text, std::string_view pattern) {
  bool leftAligned = !pattern.empty() && pattern.front() == '!';
  if (leftAligned) pattern.remove_prefix(1);
  std::size_t places = 0;
  for (char c : pattern)
    if (c == '@') ++places;
  std::vector<std::string_view> chars = Characters(text);
  std::size_t n = chars.size();

  // What each place of the field receives, in order.
  std::vector<std::string> fill(places, " ");
  if (places > 0) {
    if (leftAligned) {
      // Left-aligned text fills places from the first one, and any overflow goes whole into the
      // last place.
      for (std::size_t i = 0; i < places && i < n; ++i) fill[i] = chars[i];
      if (n > places) fill[places - 1] = Join(chars, places - 1, n);
    } else if (n >= places) {
      // Right-aligned overflow goes whole into the first place, so nothing is lost: "12.50" in
      // "@@@" fills "12.", "5", "0" and prints "12.50". Shorter text leaves the leading places
      // blank.
      fill[0] = Join(chars, 0, n - places + 1);
      for (std::size_t i = 1; i < places; ++i) fill[i] = chars[n - places + i];
    } else {
      for (std::size_t i = 0; i < n; ++i) fill[places - n + i] = chars[i];
    }
  }
  std::string out;
  std::size_t place = 0;
  for (char c : pattern) {
    if (c == '@') out += fill[place++];
    else out += c;
  }
  if (places == 0) out = std::string(text) + out;  // a pattern without places keeps the text in front
  return out;
}

std::string FormatTwoDecimals(double value) { return Fixed2(RoundHalfAway(value, 2)); }
std::string FormatTwoDecimals(float value) { return Fixed2(RoundHalfAwaySingle(value, 2)); }

std::string FormatNumberPattern(double value, std::string_view pattern) {
  return FormatPattern(FormatTwoDecimals(value), pattern);
}
std::string FormatNumberPattern(float value, std::string_view pattern) {
  return FormatPattern(FormatTwoDecimals(value), pattern);
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      // Single quotes are left as they are, so the result suits text and double-quoted attributes.
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace marvolt
