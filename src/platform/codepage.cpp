/*
 * Converts text between UTF-8 and Windows-1252, and checks whether bytes are well-formed UTF-8.
 * Bytes below 0x80 and bytes 0xA0..0xFF equal their code points. kHigh gives the 32 code points
 * for 0x80..0x9F and is read in both directions, so a Windows-1252 text converted to UTF-8 and
 * back keeps its bytes. Utf8ToCp1252 and IsUtf8 decode a sequence the same way: a length from the
 * lead byte, a check of each continuation byte, then ShortestForm.
 */
#include "platform/codepage.h"

#include <array>
#include <cstdint>

namespace marvolt {

namespace {
// Code points of bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Whether a sequence of len bytes decoded to cp is the one UTF-8 form of a character: not an
// over-long form of a shorter one, not a surrogate, not past U+10FFFF.
bool ShortestForm(char32_t cp, std::size_t len) {
  // Example: E0 80 80 decodes to cp 0 with len 3 and is refused as over-long. Any len other than 2
  // or 3 is tested as a four-byte form.
  if (len == 2) return cp >= 0x80;
  if (len == 3) return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
  return cp >= 0x10000 && cp <= 0x10FFFF;
}

// Code points with no byte, such as U+0080 or U+4E00, become '?'. The five undefined bytes map
// back from their own code points, because kHigh lists them unchanged.
char ByteFor(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// Writes at most three bytes. That is enough for every value Cp1252ToUtf8 passes in: bytes up to
// 0xFF and kHigh entries, all below U+10000.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Lead bytes 0xC0, 0xC1 and 0xF5..0xFF get len 0, as do stray continuation bytes 0x80..0xBF.
    int len = (c >= 0xF0 && c <= 0xF4) ? 4 : (c >= 0xE0) && c < 0xF0 ? 3 : (c >= 0xC2 && c < 0xE0) ? 2 : 0;
    // A bad or truncated sequence costs one '?' and advances one byte. Any continuation bytes that
    // follow are then met as lead bytes and each give their own '?'.
    if (len == 0 || i + len > s.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || !ShortestForm(cp, static_cast<std::size_t>(len))) {
      out += '?';
      ++i;
      continue;
    }
    out += ByteFor(cp);
    i += len;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else if (b < 0xA0) AppendUtf8(out, kHigh[b - 0x80]);
    else AppendUtf8(out, b);
  }
  return out;
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // Stray continuation bytes and leads 0xF8..0xFF match no pattern, get extra 4 and fail at
    // once.
    std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || (extra > 0 && i + extra >= s.size())) return false;
    char32_t cp = c & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
    for (std::size_t k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (extra > 0 && !ShortestForm(cp, extra + 1)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace marvolt
