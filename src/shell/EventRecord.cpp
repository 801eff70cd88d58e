/*
 * Converts an EventRecord to and from its fixed slot image, checks its counts and indices, lists
 * its fields as text and sets one field by name. Each job is a visitor struct handed to
 * VisitEventRecord, which calls its Byte, Char, Integer, Boolean, Single, Text and Skip methods
 * field by field in file order. Encoder and Decoder keep a byte cursor `pos` into the slot. Lister
 * sends non-blank fields to a callback. Setter finds the single field whose formatted name equals
 * the one asked for and parses the value into it.
 */
#include "shell/EventRecord.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/text.h"

namespace marvolt {

namespace {

// Writes each field at `pos`, low byte first. The buffer must have room for kSlotSize bytes, since
// EncodeEventRecord zero-fills up to that length.
struct Encoder {
  uint8_t* p;
  std::size_t pos = 0;
  void Byte(const FieldName&, const uint8_t& v) { p[pos++] = v; }
  void Char(const FieldName&, const char& v) { p[pos++] = static_cast<uint8_t>(v); }
  void Integer(const FieldName&, const int16_t& v) {
    auto u = static_cast<uint16_t>(v);
    p[pos++] = static_cast<uint8_t>(u & 0xFF);
    p[pos++] = static_cast<uint8_t>(u >> 8);
  }
  // True is stored as the 16-bit value -1 (bytes FF FF), false as 0.
  void Boolean(const FieldName& n, const bool& v) { Integer(n, v ? int16_t(-1) : int16_t(0)); }
  void Single(const FieldName&, const float& v) {
    uint32_t u;
    // The float's bit pattern is copied and written low byte first, so the image does not depend
    // on the host's byte order.
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) p[pos++] = static_cast<uint8_t>(u >> (8 * i));
  }
  void Text(const FieldName&, const std::string& s, int width) {
    bool ascii = true;
    for (char c : s)
      if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    // Only text holding a non-ASCII byte is converted, because ASCII bytes are the same in
    // Windows-1252.
    std::string bytes = ascii ? s : Utf8ToCp1252(s);
    // The cut counts encoded bytes. For example, "Club" in a width of 6 becomes "Club" followed by
    // two spaces, and a longer text loses its tail.
    std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width));
    std::memcpy(p + pos, bytes.data(), n);
    std::memset(p + pos + n, ' ', static_cast<std::size_t>(width) - n);
    pos += static_cast<std::size_t>(width);
  }
  void Skip(int n) {
    // Reserved bytes are written as zeros.
    std::memset(p + pos, 0, static_cast<std::size_t>(n));
    pos += static_cast<std::size_t>(n);
  }
};

// Reads the same layout as Encoder. `p` must point to at least kImageSize bytes, which DecodeWith
// guarantees.
struct Decoder {
  const uint8_t* p;
  std::size_t pos = 0;
  void Byte(const FieldName&, uint8_t& v) { v = p[pos++]; }
  void Char(const FieldName&, char& v) {
    v = static_cast<char>(p[pos++]);
    // A zero byte reads as a space, the blank value of a Char field such as Declarer.
    if (v == '\0') v = ' ';
  }
  void Integer(const FieldName&, int16_t& v) {
    // Bytes FF FF read as the unsigned 65535, which becomes -1 as int16_t.
    v = static_cast<int16_t>(static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8)));
    pos += 2;
  }
  void Boolean(const FieldName& n, bool& v) {
    int16_t i;
    Integer(n, i);
    // Any non-zero value is true, not only -1.
    v = i != 0;
  }
  void Single(const FieldName&, float& v) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[pos + i]) << (8 * i);
    std::memcpy(&v, &u, 4);
    pos += 4;
  }
  void Text(const FieldName&, std::string& s, int width) {
    const char* b = reinterpret_cast<const char*>(p + pos);
    // Trailing spaces and NULs are trimmed, so an all-blank field decodes to the empty string.
    int n = width;
    while (n > 0 && (b[n - 1] == ' ' || b[n - 1] == '\0')) --n;
    bool ascii = true;
    for (int i = 0; i < n; ++i)
      if (static_cast<unsigned char>(b[i]) >= 0x80) ascii = false;
    if (ascii) s.assign(b, static_cast<std::size_t>(n));
    else s = Cp1252ToUtf8(std::string_view(b, static_cast<std::size_t>(n)));
    // The cursor always moves the full width, however much text was kept.
    pos += static_cast<std::size_t>(width);
  }
  void Skip(int n) { pos += static_cast<std::size_t>(n); }
};

// Decodes the texts named and passes over the others.
struct SomeTextsDecoder : Decoder {
  std::initializer_list<std::string_view> texts;
  // The match is on the pattern, not the formatted name, so "PlayerNames(#)" selects all 100
  // names.
  void Text(const FieldName& n, std::string& s, int width) {
    for (std::string_view t : texts)
      if (t == n.pattern) return Decoder::Text(n, s, width);
    // An unnamed text is passed over and the record's string keeps its old value.
    Skip(width);
  }
};

// Runs d over the slot, read as if zero-filled when it is short.
template <class D>
void DecodeWith(std::string_view slot, EventRecord& r, D& d) {
  // Declared outside the if so the padded copy lives while the visitor reads it.
  std::string padded;
  // For example, a 100-byte slot is copied and zero-extended to 27707 bytes. A longer slot is read
  // in place, and bytes past kImageSize are ignored.
  if (slot.size() < static_cast<std::size_t>(kImageSize)) {
    padded.assign(slot);
    padded.resize(kImageSize, '\0');
    slot = padded;
  }
  // Set after the padding step so `p` points at whichever buffer `slot` now views.
  d.p = reinterpret_cast<const uint8_t*>(slot.data());
  VisitEventRecord(r, d);
}

}  // namespace

// `slot` must hold kSlotSize bytes. After the visit, `e.pos` is the image length, and the
// remaining bytes are zeroed.
void EncodeEventRecord(const EventRecord& r, uint8_t* slot) {
  Encoder e{slot};
  VisitEventRecord(const_cast<EventRecord&>(r), e);  // the encoder only reads
  std::memset(slot + e.pos, 0, kSlotSize - e.pos);
}

std::string EncodeEventRecord(const EventRecord& r) {
  std::string s(kSlotSize, '\0');
  EncodeEventRecord(r, reinterpret_cast<uint8_t*>(s.data()));
  return s;
}

void DecodeEventRecord(std::string_view slot, EventRecord& r) {
  // `p` stays null until DecodeWith points it at the slot.
  Decoder d{nullptr};
  DecodeWith(slot, r, d);
}

void DecodeEventRecord(std::string_view slot, EventRecord& r, std::initializer_list<std::string_view> texts) {
  SomeTextsDecoder d{{nullptr}, texts};
  DecodeWith(slot, r, d);
}

// Reports only the first failure, as "name is value". For example, EventNo 300 returns "EventNo is
// 300". Unsigned fields get only an upper bound, since they cannot be negative.
std::string CheckEventRecord(const EventRecord& r) {
  auto bad = [](const std::string& what, long v) { return what + " is " + std::to_string(v); };
  if (r.EventNo < 0 || r.EventNo > kMaxEvents) return bad("EventNo", r.EventNo);
  if (r.ComponentCount > kMaxComponents) return bad("ComponentCount", r.ComponentCount);
  for (int i = 1; i <= kMaxComponents; ++i)
    if (r.Components[i] < 0 || r.Components[i] > kMaxEvents) return bad("Components(" + std::to_string(i) + ")", r.Components[i]);
  // A control event counts the tables and players of all its sections.
  const bool control = r.EventKind == kKindMultiSection || r.EventKind == kKindMultiSession;
  // A control event may hold up to 500 tables in all.
  if (r.TableCount < 0 || r.TableCount > (control ? 500 : kMaxTables)) return bad("TableCount", r.TableCount);
  if (r.RoundCount > kMaxRounds) return bad("RoundCount", r.RoundCount);
  // A control event may hold up to 72 × 100 = 7200 players.
  if (r.PlayerCount < 0 || r.PlayerCount > (control ? kMaxComponents * kMaxPlayers : kMaxPlayers))
    return bad("PlayerCount", r.PlayerCount);
  if (r.Phantom > kMaxPlayers) return bad("Phantom", r.Phantom);
  if (r.FirstBoard > kMaxBoards) return bad("FirstBoard", r.FirstBoard);
  // A multisession control event's LastBoard counts the boards of all its sessions.
  if (r.LastBoard > kMaxBoards && r.EventKind != kKindMultiSession) return bad("LastBoard", r.LastBoard);
  for (int b = 1; b <= kMaxBoards; ++b) {
    if (r.BoardRows[b] < 0 || r.BoardRows[b] > kMaxRows) return bad("BoardRows(" + std::to_string(b) + ")", r.BoardRows[b]);
    if (r.BoardRowsEntered[b] < 0 || r.BoardRowsEntered[b] > kMaxRows)
      return bad("BoardRowsEntered(" + std::to_string(b) + ")", r.BoardRowsEntered[b]);
    for (int row = 1; row <= kMaxRows; ++row) {
      const TravellerRow& t = r.Travellers[b][row];
      for (uint8_t p : {t.North, t.South, t.East, t.West})
        if (p > kMaxPlayers) return bad("a player number of board " + std::to_string(b), p);
      // The limits match the code ranges noted on TravellerRow.
      if (t.Contract > 106) return bad("a contract code of board " + std::to_string(b), t.Contract);
      if (t.Lead > 116) return bad("a lead code of board " + std::to_string(b), t.Lead);
      if (t.Result > 20) return bad("a result code of board " + std::to_string(b), t.Result);
      // Codes 7601..9999 are used only by weighted scores, whose slot must be 1..5.
      if (t.Score > 7600 && t.Score < 10000 && (t.Score < 8001 || t.Score > 8000 + kMaxSplitSlots))
        return bad("the weighted-score slot of board " + std::to_string(b), t.Score - 8000);
    }
  }
  for (int i = 1; i <= kMaxSplitSlots; ++i) {
    const SplitScore& s = r.SplitScores[i];
    if (s.Board > kMaxBoards) return bad("SplitScores(" + std::to_string(i) + ").Board", s.Board);
    if (s.Row > kMaxRows) return bad("SplitScores(" + std::to_string(i) + ").Row", s.Row);
  }
  for (int t = 1; t <= kMaxTables; ++t)
    for (int rd = 1; rd <= kMaxRounds; ++rd)
      for (int s = 1; s <= 4; ++s)
        if (r.Seating[t][rd][s] > kMaxPlayers)
          return bad("Seating(" + std::to_string(t) + "," + std::to_string(rd) + "," + std::to_string(s) + ")",
                     r.Seating[t][rd][s]);
  // The empty string means every check passed.
  return {};
}

// ---- Field names and values as text

std::string FormatFieldName(const FieldName& f) {
  std::string out;
  const int idx[3] = {f.i, f.j, f.k};
  int used = 0;
  // Each '#' takes the next of i, j, k. "Seating(#,#,#)" with 3, 7, 2 gives "Seating(3,7,2)". A
  // fourth '#' would be kept as it is.
  for (const char* c = f.pattern; *c; ++c) {
    if (*c == '#' && used < 3) out += std::to_string(idx[used++]);
    else out += *c;
  }
  return out;
}

std::string FormatSingle(float v) {
  char buf[32];
  // %.7g keeps up to 7 significant digits, about a float's precision: 0.5 gives "0.5" and 1234567
  // gives "1234567".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

namespace {

// Emits only non-zero, non-blank values, passing `ctx` back to the callback unchanged.
struct Lister {
  void (*emit)(void*, const std::string&, const std::string&);
  void* ctx;
  void Byte(const FieldName& n, uint8_t& v) {
    if (v) emit(ctx, FormatFieldName(n), std::to_string(v));
  }
  void Char(const FieldName& n, char& v) {
    // The single stored Windows-1252 byte is shown as UTF-8.
    if (v != ' ' && v != '\0') emit(ctx, FormatFieldName(n), Cp1252ToUtf8(std::string(1, v)));
  }
  void Integer(const FieldName& n, int16_t& v) {
    if (v) emit(ctx, FormatFieldName(n), std::to_string(v));
  }
  void Boolean(const FieldName& n, bool& v) {
    if (v) emit(ctx, FormatFieldName(n), "True");
  }
  void Single(const FieldName& n, float& v) {
    if (v != 0.0f) emit(ctx, FormatFieldName(n), FormatSingle(v));
  }
  void Text(const FieldName& n, std::string& s, int) {
    // Trailing spaces are dropped, and a text that is empty or all spaces is not emitted.
    std::size_t end = s.find_last_not_of(' ');
    if (end != std::string::npos) emit(ctx, FormatFieldName(n), s.substr(0, end + 1));
  }
  void Skip(int) {}
};

// Holds references to the caller's name and value, so it must not outlive them.
struct Setter {
  const std::string& name;
  const std::string& value;
  std::string error;
  bool found = false;

  bool Match(const FieldName& n) {
    // Once a field has matched, every later field is passed over, so at most one field is set.
    if (found) return false;
    // Cheap check on the fixed start of the pattern before formatting the indices.
    const char* hash = std::strchr(n.pattern, '#');
    std::size_t fixed = hash ? static_cast<std::size_t>(hash - n.pattern) : std::strlen(n.pattern);
    // This rejects most fields without formatting their indices. For "Seating(1,2,3)" against
    // "PlayerAdjust(#)", the prefix "PlayerAdjust(" already differs.
    if (name.size() < fixed || name.compare(0, fixed, n.pattern, fixed) != 0) return false;
    if (FormatFieldName(n) != name) return false;
    found = true;
    return true;
  }
  template <class T>
  void Whole(const FieldName& n, T& v, long lo, long hi) {
    if (!Match(n)) return;
    long x;
    // On a bad value, the error is recorded and the field keeps its old value. For example, "300"
    // for a Byte field gives the range 0 to 255.
    if (!ParseWholeNumber(value, x) || x < lo || x > hi) {
      error = name + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return;
    }
    v = static_cast<T>(x);
  }
  void Byte(const FieldName& n, uint8_t& v) { Whole(n, v, 0, 255); }
  void Integer(const FieldName& n, int16_t& v) { Whole(n, v, -32768, 32767); }
  void Char(const FieldName& n, char& v) {
    if (!Match(n)) return;
    std::string b = Utf8ToCp1252(value);
    if (b.size() > 1) {
      error = name + " takes one character";
      return;
    }
    // An empty value stores a space, the blank Char.
    v = b.empty() ? ' ' : b[0];
  }
  void Boolean(const FieldName& n, bool& v) {
    if (!Match(n)) return;
    // A blank value is refused before ParseTrueFalse is asked.
    if (Trim(value).empty() || !ParseTrueFalse(value, v)) error = name + " takes True or False";
  }
  void Single(const FieldName& n, float& v) {
    if (!Match(n)) return;
    float x;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), x);
    // Refuses empty input, trailing characters (in "1.5x", `ptr` stops at 'x'), infinities and
    // NaN.
    if (ec != std::errc() || ptr != value.data() + value.size() || value.empty() || !std::isfinite(x)) {
      error = name + " takes a number";
      return;
    }
    v = x;
  }
  void Text(const FieldName& n, std::string& s, int width) {
    if (!Match(n)) return;
    // Stored texts are cut to their width, as the file would cut them.
    std::string b = Utf8ToCp1252(value);
    // The value is cut in Windows-1252 bytes and then converted back, so the string holds what
    // encoding would keep. For example, a 35-character ClubName keeps 30.
    if (b.size() > static_cast<std::size_t>(width)) b.resize(static_cast<std::size_t>(width));
    s = Cp1252ToUtf8(b);
  }
  void Skip(int) {}
};

}  // namespace

void ListEventFields(EventRecord& r, void (*emit)(void*, const std::string&, const std::string&), void* ctx) {
  Lister l{emit, ctx};
  VisitEventRecord(r, l);
}

std::string SetEventField(EventRecord& r, const std::string& name, const std::string& value) {
  Setter s{name, value, {}};
  VisitEventRecord(r, s);
  // Found but refused returns Setter's error; found and set returns the empty string.
  if (!s.found) return "There is no field " + name;
  return s.error;
}

}  // namespace marvolt
