#pragma once
// The text layout of reports: fixed-width columns, field patterns, number formats and the
// escaping of data written into HTML. Pure functions of their arguments.
//
// Texts are UTF-8 in memory and one byte per character in the report files, so every width here
// counts characters, not bytes: a name holding an accented letter takes one column, as it does in
// the file.
#include <cstddef>
#include <string>
#include <string_view>

namespace marvolt {

// The number of characters of a UTF-8 text (a malformed byte counts as one character).
std::size_t TextWidth(std::string_view utf8);

// The text made exactly `length` characters long. Longer: cut, keeping the left part when left,
// else the right part. Shorter: padded with spaces on the right when left, else on the left.
std::string ExpandString(std::string_view text, int length, bool left);

// The first `length` characters of a UTF-8 text, or the whole text when it is no longer; a
// character is never split.
std::string CutText(std::string_view text, int length);

// Places a text in a field pattern. Each "@" of the pattern is one place of the field; the text
// fills the places right-aligned, or left-aligned when the pattern begins with "!". Every other
// character of the pattern (spaces, "=", "%") is written where it stands. A text longer than the
// field is kept whole: the extra characters go before the first place (right-aligned) or after
// the last (left-aligned).
//   FormatPattern("7", "@@@")     == "  7"
//   FormatPattern("7", "!@@@")    == "7  "
//   FormatPattern("12", "@@@ %")  == " 12 %"
std::string FormatPattern(std::string_view text, std::string_view pattern);

// A number with two decimals and at least one digit before the point ("##0.00", "###0.00",
// "####0.00" all read so): halves rounded away from zero on the decimal value, no "-0.00".
std::string FormatTwoDecimals(double value);
std::string FormatTwoDecimals(float value);  // rounds the Single's own shortest decimal
// A number formatted with two decimals, then placed in an "@" pattern.
std::string FormatNumberPattern(double value, std::string_view pattern);
std::string FormatNumberPattern(float value, std::string_view pattern);

// The text with &, <, > and " written as HTML entities, so that data (a name, a club, an event
// title) is shown as it reads and never taken as markup.
std::string HtmlEscape(std::string_view text);

}  // namespace marvolt
