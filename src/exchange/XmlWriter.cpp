/*
 * Turns UTF-8 text into what an ISO-8859-1 XML file may hold and writes that XML as an indented
 * text buffer. NextChar decodes one character at a time and maps any malformed, overlong,
 * surrogate or out-of-range sequence to U+FFFD while consuming a single byte. Forbidden marks the
 * characters XML 1.0 rejects. XmlEscape, XmlTidy and Utf8Left all rely on that decoder, so they
 * agree on where each character starts and ends. XmlWriter appends to out_ and tracks nesting in
 * level_, which Open raises and Close lowers; each Open needs a matching Close for the indentation
 * and the document to be right.
 */
#include "exchange/XmlWriter.h"

#include <cstdint>

namespace marvolt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next character of a UTF-8 text; a malformed or overlong sequence takes one byte and gives
// the replacement character.
char32_t NextChar(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // ASCII bytes stand for themselves and take exactly one byte.
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = 0;
  char32_t c = 0;
  // The lead byte gives the number of continuation bytes and the first payload bits. For example,
  // C3 gives extra 1 with payload 0x03.
  if ((b & 0xE0) == 0xC0) extra = 1, c = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) extra = 2, c = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) extra = 3, c = b & 0x07;
  else {
    ++i;
    return kReplacement;
  }
  // A sequence that would run past the end of the text is cut short, so only its lead byte is
  // consumed.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  // Each continuation byte must be 10xxxxxx and adds six bits. For C3 A9 this gives (0x03 << 6) |
  // 0x29 = 0xE9, which is é.
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (n & 0x3F);
  }
  // kLeast holds the smallest value each length may encode. For example, C0 80 decodes to 0 but is
  // below 0x80, so it is refused as overlong.
  static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  // Only a sequence that passed every check consumes all of its bytes.
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

// U+FFFE and U+FFFF are dropped along with the C0 controls. U+FFFD is not forbidden, so a
// malformed byte survives as a reference.
bool Forbidden(char32_t c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF; }

}  // namespace

std::string XmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Text is handled per decoded character, so a forbidden control is dropped rather than escaped.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextChar(utf8, i);
    if (Forbidden(c)) continue;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // A character up to U+00FF is written as its single Latin-1 byte, so é (C3 A9 in memory)
        // becomes byte E9. Anything above, including U+FFFD, becomes a decimal reference such as
        // &#65533;.
        if (c <= 0xFF) out += static_cast<char>(static_cast<unsigned char>(c));
        else out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
    }
  }
  return out;
}

std::string XmlTidy(std::string_view utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  // The original bytes of every kept character are copied unchanged. A malformed byte decodes to
  // U+FFFD, which is not forbidden, so it stays raw until XmlEscape runs.
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = NextChar(utf8, i);
    if (!Forbidden(c)) kept.append(utf8.substr(start, i - start));
  }
  // Only blanks, tabs and line breaks are trimmed. A text made only of these gives "".
  const std::size_t first = kept.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = kept.find_last_not_of(" \t\r\n");
  return kept.substr(first, last - first + 1);
}

std::string Utf8Left(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  // Counting goes through NextChar, so a malformed byte counts as one character.
  for (std::size_t n = 0; n < count && i < utf8.size(); ++n) NextChar(utf8, i);
  return std::string(utf8.substr(0, i));
}

// Three blanks for each open level.
void XmlWriter::Indent() { out_.append(static_cast<std::size_t>(level_) * 3, ' '); }

void XmlWriter::Prologue(std::string_view root, std::string_view systemId) {
  out_ += "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
  out_ += "<!DOCTYPE " + std::string(root) + " SYSTEM \"" + XmlEscape(XmlTidy(systemId)) + "\">\n";
}

void XmlWriter::Open(std::string_view name, const Attributes& attributes) {
  Indent();
  out_ += '<';
  out_ += name;
  // Each attribute value is tidied first and then escaped. The keys are written as they are.
  for (const auto& [key, value] : attributes) out_ += " " + key + "=\"" + XmlEscape(XmlTidy(value)) + "\"";
  out_ += ">\n";
  ++level_;
}

void XmlWriter::Close(std::string_view name) {
  // The level drops before indenting, so a closing tag lines up with its opening one. A Close with
  // no open element stays at level 0.
  if (level_ > 0) --level_;
  Indent();
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

void XmlWriter::Value(std::string_view name, std::string_view value) {
  // The value is tidied once and then escaped, so a value that is only blanks or controls writes
  // no element at all.
  const std::string text = XmlTidy(value);
  if (text.empty()) return;
  Indent();
  out_ += "<" + std::string(name) + ">" + XmlEscape(text) + "</" + std::string(name) + ">\n";
}

void XmlWriter::Comment(std::string_view text) {
  // "--" may not stand inside a comment.
  std::string body = XmlEscape(XmlTidy(text));
  // The search restarts from the front after each replacement. "---" becomes "- --" and then "- -
  // -".
  for (std::size_t p; (p = body.find("--")) != std::string::npos;) body.replace(p, 2, "- -");
  Indent();
  out_ += "<!-- " + body + " -->\n";
}

// Blank lines only space the file for reading and do not change the indentation level.
void XmlWriter::Blank() { out_ += '\n'; }

}  // namespace marvolt
