#pragma once
// Texts are UTF-8 in memory and single-byte Windows-1252 in the data files.
#include <string>
#include <string_view>

namespace marvolt {

// Every character without a Windows-1252 byte (and every malformed UTF-8 byte) becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the
// control characters of the same value, so they survive a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);
// Whether the bytes are well-formed UTF-8 (files from outside come in UTF-8 or in Windows-1252).
bool IsUtf8(std::string_view bytes);

}  // namespace marvolt
