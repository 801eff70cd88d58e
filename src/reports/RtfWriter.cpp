#include "reports/RtfWriter.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"

namespace marvolt {

namespace {

// The next character of UTF-8 text as its bytes; advances i.
std::string NextChar(const std::string& s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 110xxxxx two, 1110xxxx three, 11110xxx four; a
  // stray continuation byte is taken alone. Clamping to the bytes left keeps a sequence cut off at
  // the end inside the string.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  n = std::min(n, s.size() - i);
  std::string ch = s.substr(i, n);
  i += n;
  return ch;
}

// The code point of one UTF-8 character (0xFFFD for a malformed one).
long CodePoint(const std::string& ch) {
  const auto b = [&](std::size_t k) { return static_cast<long>(static_cast<unsigned char>(ch[k])); };
  switch (ch.size()) {
    // A lone byte of 0x80 or above maps to U+FFFD; the other sizes join the payload bits, so C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    case 1: return b(0) < 0x80 ? b(0) : 0xFFFD;
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
  return 0xFFFD;
}

void AppendUnicode(std::string& out, long cp) {
  // \uN takes a signed 16-bit number; characters beyond the first plane go as two surrogates.
  auto one = [&out](long unit) {
    out += "\\u" + std::to_string(unit > 32767 ? unit - 65536 : unit) + "?";
  };
  if (cp > 0xFFFF) {
    cp -= 0x10000;
    one(0xD800 + (cp >> 10));
    one(0xDC00 + (cp & 0x3FF));
  } else {
    one(cp);
  }
}

std::string EscapeText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::string ch = NextChar(text, i);
    const auto c = static_cast<unsigned char>(ch[0]);
    // Backslash and braces get a backslash, tab becomes \tab, and other control characters below
    // 0x20, line breaks included, are dropped.
    if (ch.size() == 1 && c < 0x80) {
      if (c == '\\' || c == '{' || c == '}') out += std::string("\\") + static_cast<char>(c);
      else if (c == '\t') out += "\\tab ";
      else if (c >= 0x20) out += static_cast<char>(c);
      continue;
    }
    const std::string b = Utf8ToCp1252(ch);
    // Only a one-byte result other than "?" becomes \'hh (é gives \'e9); anything else is written
    // as a Unicode escape.
    if (b.size() == 1 && b != "?") {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(b[0]));
      out += hex;
    } else {
      AppendUnicode(out, CodePoint(ch));
    }
  }
  return out;
}

}  // namespace

std::string WriteRtf(const std::vector<RtfParagraph>& paragraphs) {
  // Fonts are listed in order of first use without repeats, so a run's font index is its position
  // here.
  std::vector<std::string> fonts;
  for (const auto& p : paragraphs)
    for (const auto& r : p.runs)
      if (std::find(fonts.begin(), fonts.end(), r.font) == fonts.end()) fonts.push_back(r.font);
  // With no runs, the table still needs a font 0 for \deff0 to name.
  if (fonts.empty()) fonts.push_back("Courier New");
  auto fontIndex = [&fonts](const std::string& f) {
    return std::to_string(std::find(fonts.begin(), fonts.end(), f) - fonts.begin());
  };

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i)
    out += "{\\f" + std::to_string(i) + "\\fnil " + EscapeText(fonts[i]) + ";}";
  out += "}\n\\uc1";
  for (const auto& p : paragraphs) {
    out += "\\pard";
    out += p.align == RtfAlign::Center ? "\\qc" : p.align == RtfAlign::Right ? "\\qr" : "\\ql";
    for (const auto& r : p.runs) {
      // Each run is its own braced group, so its styles end with it; \fs counts half-points, so 20
      // means 10 pt.
      out += "{\\f" + fontIndex(r.font) + "\\fs" + std::to_string(r.halfPoints);
      if (r.bold) out += "\\b";
      if (r.italic) out += "\\i";
      if (r.underline) out += "\\ul";
      if (r.caps) out += "\\caps";
      out += " " + EscapeText(r.text) + "}";
    }
    out += "\\par\n";
  }
  out += "}\n";
  return out;
}

}  // namespace marvolt
