#pragma once
// A small XML writer for files sent to outside services that declare encoding="iso-8859-1".
//
// Texts are UTF-8 in memory. In the file every character U+0000..U+00FF is its Latin-1 byte and
// every other character a numeric character reference ("’" becomes "&#8217;"), so the file is
// exactly what its declaration says whatever the receiver's code page. Every text and attribute
// value is escaped (& < > " and '), and the control characters XML 1.0 forbids (C0 controls other
// than tab, line feed and carriage return; NULs come from fixed-width fields) are dropped: one
// stray character must never make the whole file unreadable.
//
// The layout is one element a line, indented by three blanks a level, a value element on one line
// and written only when its value is not empty.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marvolt {

// The text escaped for an XML text or attribute value, as Latin-1 bytes and references.
// A malformed UTF-8 byte becomes U+FFFD.
std::string XmlEscape(std::string_view utf8);

// The text without the control characters XML forbids, trimmed of blanks at both ends.
std::string XmlTidy(std::string_view utf8);

// The first count characters (not bytes) of a UTF-8 text: a cut never splits a character, and
// it is made before escaping, so no reference is ever cut in half.
std::string Utf8Left(std::string_view utf8, std::size_t count);

class XmlWriter {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // <?xml version="1.0" encoding="iso-8859-1"?> and <!DOCTYPE root SYSTEM "systemId">.
  void Prologue(std::string_view root, std::string_view systemId);
  void Open(std::string_view name, const Attributes& attributes = {});
  void Close(std::string_view name);
  // <name>value</name> on one line; nothing when the tidied value is empty.
  void Value(std::string_view name, std::string_view value);
  void Comment(std::string_view text);
  void Blank();

  int level() const { return level_; }
  const std::string& bytes() const { return out_; }

 private:
  void Indent();
  std::string out_;
  int level_ = 0;
};

}  // namespace marvolt
