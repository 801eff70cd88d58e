/*
 * Reads and writes the printer settings through ReadSetting and WriteSetting, under the "Printer"
 * section of the "KV" or "QRN" store. Each report kind's keys are its key part plus "Font",
 * "FontSize" or "Ort". The PrinterKinds table supplies the defaults for the report writer, the
 * screen loader, the presets and the store. PrinterScreenValues::kinds holds only the kinds shown
 * on screen, in table order, and every function that walks it keeps that order with its own index.
 * Reading never fails: a bad value shows its default. Storing refuses bad sizes and colours, and
 * brings scroll and margin values onto their lists.
 */
#include "reports/PrinterSettings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/text.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

// The fallback font for every report kind, and the font stored when a kind's font is blank.
constexpr const char* kDefaultPrinterFont = "Courier New";

// For "Boards" these give "BoardsFontSize", "BoardsFont" and "BoardsOrt".
std::string SizeKey(const PrinterKind& k) { return std::string(k.key) + "FontSize"; }
std::string FontKey(const PrinterKind& k) { return std::string(k.key) + "Font"; }
std::string OrtKey(const PrinterKind& k) { return std::string(k.key) + "Ort"; }

// A stored whole number, or nullopt when the key holds something else. An absent key gives
// fallback.
std::optional<int> StoredInt(const char* app, const std::string& key, int fallback) {
  // Passing the fallback's text as ReadSetting's default makes an absent key parse to the
  // fallback.
  std::string text = ReadSetting(app, "Printer", key, std::to_string(fallback));
  // A blank stored value also reads as the fallback.
  if (Trim(text).empty()) return fallback;
  int v = 0;
  if (ParseWholeNumber(text, v)) return v;
  // Sizes chosen in a font dialog may have been stored with a fraction ("10.5").
  double d = 0;
  // The value is rounded to the nearest whole number ("10.5" gives 11). The bounds keep the cast
  // inside int range.
  if (ParseDecimal(text, d) && d > -1e6 && d < 1e6) return static_cast<int>(std::lround(d));
  return std::nullopt;
}

}  // namespace

const std::vector<PrinterKind>& PrinterKinds() {
  // Sizes and orientations: A4 (the default of every kind), A3, fan-fold paper.
  static const std::vector<PrinterKind> kinds = {
      {"Ranks", "Ranks", "Ranks", {{{11, 0}, {11, 1}, {14, 0}}}, true},
      {"Boards", "Travellers", "Travellers", {{{9, 1}, {10, 1}, {10, 0}}}, true},
      {"Scorecards", "Scorecards", "Scorecards", {{{9, 1}, {11, 1}, {14, 0}}}, true},
      {"Match", "Matchpoints", "MatchPoints", {{{9, 1}, {11, 1}, {14, 0}}}, true},
      {"Freqs", "Frequencies", "Frequencies", {{{10, 1}, {11, 1}, {14, 0}}}, true},
      {"Start", "Start Lineup", "LineUp", {{{11, 1}, {11, 1}, {12, 0}}}, true},
      {"Free", "Free Ticket", "FreeTickets", {{{12, 0}, {12, 1}, {13, 0}}}, true},
      {"History", "History", "PairHistory", {{{10, 1}, {12, 1}, {14, 0}}}, true},
      {"Move", "", "MoveCards", {{{12, 0}, {12, 0}, {12, 0}}}, false},
  };
  return kinds;
}

const PrinterKind* FindPrinterKind(std::string_view name) {
  std::string n = Lower(Trim(name));
  // The early return matters: otherwise an empty name would match the movement kind's empty
  // caption.
  if (n.empty()) return nullptr;
  for (const auto& k : PrinterKinds())
    if (n == Lower(k.key) || n == Lower(k.caption) || n == Lower(k.report)) return &k;
  return nullptr;
}

ReportPrintSettings ReportPrinterSettings(const PrinterKind& kind) {
  // The A4 preset doubles as each kind's default.
  const PaperSetting& a4 = kind.presets[0];
  ReportPrintSettings s;
  s.font = Trim(ReadSetting("KV", "Printer", FontKey(kind), kDefaultPrinterFont));
  if (s.font.empty()) s.font = kDefaultPrinterFont;
  auto size = StoredInt("KV", SizeKey(kind), a4.size);
  // A size that cannot be read, or that lies outside 5 to 72, falls back to the A4 size.
  s.size = size && PrinterFontSizeAllowed(*size) ? *size : a4.size;
  auto ort = StoredInt("KV", OrtKey(kind), a4.orientation);
  // Only 0 or 1 is kept; any other orientation falls back to the A4 one.
  s.orientation = ort && (*ort == 0 || *ort == 1) ? *ort : a4.orientation;
  return s;
}

// Font, size 10, orientation 1 (landscape).
ReportPrintSettings ClubPrintSettings() { return {kDefaultPrinterFont, 10, 1}; }

std::optional<ReportPrintSettings> PrintSettingsFor(std::string_view name) {
  // "ClubPrint" is tested before the kinds, in any case.
  if (Lower(Trim(name)) == "clubprint") return ClubPrintSettings();
  if (const PrinterKind* k = FindPrinterKind(name)) return ReportPrinterSettings(*k);
  return std::nullopt;
}

const std::vector<ScrollList>& ScrollLists() {
  // The fields are key, first, last, step and default; ScrollWaitS runs 5, 10, ... 100.
  static const std::vector<ScrollList> lists = {
      {"ScrollLines", 1, 5, 1, 2},
      {"ScrollSpeed", 1, 40, 1, 20},
      {"ScrollWaitS", 5, 100, 5, 20},
      {"ScrollTimeS", 5, 65, 5, 20},
  };
  return lists;
}

const ScrollList& ScrollListOf(std::string_view key) {
  for (const auto& l : ScrollLists())
    if (Lower(l.key) == Lower(key)) return l;
  // Every caller in this file passes one of the four listed keys.
  throw std::invalid_argument("not a scroll setting: " + std::string(key));
}

int ScrollValueShown(const ScrollList& list, std::string_view stored) {
  int v = 0;
  if (!ParseWholeNumber(stored, v)) return list.defaultValue;
  // A value must lie on the step grid as well as in range: ScrollWaitS 22 gives (22-5)%5 = 2, so
  // it shows 20; 25 is kept.
  if (v < list.first || v > list.last || (v - list.first) % list.step != 0) return list.defaultValue;
  return v;
}

int ScrollSetting(std::string_view key) {
  const ScrollList& l = ScrollListOf(key);
  return ScrollValueShown(l, ReadSetting("QRN", "Printer", l.key, std::to_string(l.defaultValue)));
}

const std::vector<std::string>& LeftMarginList() {
  static const std::vector<std::string> list = {"0",   "0.1", "0.2", "0.3", "0.4", "0.5",
                                                "0.6", "0.7", "0.8", "0.9", "1.0"};
  return list;
}

std::string LeftMarginShown(std::string_view stored) {
  double v = 0;
  if (ParseDecimal(stored, v))
    for (std::size_t i = 0; i < LeftMarginList().size(); ++i)
      if (std::fabs(v - static_cast<double>(i) / 10.0) < 1e-6) return LeftMarginList()[i];
  return "0.1";
}

double LeftMarginInches() {
  double v = 0;
  // Unlike LeftMarginShown, any decimal from 0 to 1 is used as it is, so 0.25 stays 0.25.
  if (!ParseDecimal(ReadSetting("QRN", "Printer", "LeftMargin", "0.1"), v) || v < 0 || v > 1) return 0.1;
  return v;
}

std::string LongToRGB(int red, int green, int blue) {
  // Channels are clamped to 0..255: (300, -5, 150) gives "#FF0096".
  auto clamp = [](int c) { return c < 0 ? 0 : c > 255 ? 255 : c; };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", clamp(red), clamp(green), clamp(blue));
  return buf;
}

std::optional<Rgb> ParseColour(std::string_view text) {
  std::string t = Trim(text);
  if (t.size() != 7 || t[0] != '#') return std::nullopt;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int d[6];
  for (int i = 0; i < 6; ++i)
    if ((d[i] = hex(t[static_cast<std::size_t>(i) + 1])) < 0) return std::nullopt;
  // Two hex digits per channel: "#96F5FF" gives 150, 245, 255.
  return Rgb{d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]};
}

PrinterScreenValues LoadPrinterScreen(std::vector<std::string>* unreadable) {
  PrinterScreenValues v;
  // Keys are collected only when the caller passed a list.
  auto bad = [unreadable](const std::string& key) {
    if (unreadable) unreadable->push_back(key);
  };
  // A size that is no number or outside 5 to 72 shows the fallback.
  auto size = [&](const char* app, const std::string& key, int fallback) {
    auto s = StoredInt(app, key, fallback);
    if (s && PrinterFontSizeAllowed(*s)) return *s;
    bad(key);
    return fallback;
  };
  auto text = [](const char* app, const std::string& key, const std::string& fallback) {
    std::string s = Trim(ReadSetting(app, "Printer", key, fallback));
    return s.empty() ? fallback : s;
  };
  // A valid colour is rewritten through LongToRGB, so "#96f5ff" shows "#96F5FF".
  auto colour = [&](const std::string& key, const std::string& fallback) {
    std::string s = ReadSetting("QRN", "Printer", key, fallback);
    if (auto c = ParseColour(s)) return LongToRGB(c->red, c->green, c->blue);
    bad(key);
    return fallback;
  };

  // Only kinds with onScreen set are added, in table order; ApplyPaperPreset and
  // StorePrinterScreen rely on these positions.
  for (const auto& k : PrinterKinds()) {
    if (!k.onScreen) continue;
    PrinterScreenValues::Kind sk;
    sk.font = text("KV", FontKey(k), kDefaultPrinterFont);
    sk.size = size("KV", SizeKey(k), k.presets[0].size);
    auto ort = StoredInt("KV", OrtKey(k), k.presets[0].orientation);
    if (ort && (*ort == 0 || *ort == 1)) {
      sk.orientation = *ort;
    } else {
      sk.orientation = k.presets[0].orientation;
      bad(OrtKey(k));
    }
    v.kinds.push_back(sk);
  }
  auto perPage = StoredInt("KV", "ScorecardsPerPage", 0);
  // Only a stored 1 keeps 1; anything else shows 0 ("Auto"), and any value other than 0 or 1 is
  // reported.
  v.scorecardsPerPage = perPage && *perPage == 1 ? 1 : 0;
  if (!perPage || (*perPage != 0 && *perPage != 1)) bad("ScorecardsPerPage");

  std::string margin = ReadSetting("QRN", "Printer", "LeftMargin", "0.1");
  // A margin off the list shows "0.1" and is not added to the unreadable keys.
  v.leftMargin = LeftMarginShown(margin);

  v.notePadFont = text("QRN", "NotePadFont", "Courier New");
  v.notePadFontSize = size("QRN", "NotePadFontSize", 10);
  v.ranksFont = text("QRN", "HTMRanksFont", "Arial");
  v.ranksFontSize = size("QRN", "HTMRanksFontSize", 11);
  v.normalFont = text("QRN", "HTMNormalFont", "Arial");
  v.normalFontSize = size("QRN", "HTMNormalFontSize", 11);
  v.htmTable = colour("HTMTable", "#FFFFFF");
  v.htmCol = colour("HTMCol", "#FFFFFF");
  v.htmRow = colour("HTMRow", "#FFFFFF");
  v.htmBgd = colour("HTMBgd", "#FFFFFF");
  v.moveCardColor = colour("MoveCardColor", "#96F5FF");
  v.scrollLines = ScrollSetting("ScrollLines");
  v.scrollSpeed = ScrollSetting("ScrollSpeed");
  v.scrollWaitS = ScrollSetting("ScrollWaitS");
  v.scrollTimeS = ScrollSetting("ScrollTimeS");
  return v;
}

void ApplyPaperPreset(PrinterScreenValues& v, PaperPreset preset) {
  std::size_t i = 0;
  for (const auto& k : PrinterKinds()) {
    if (!k.onScreen) continue;
    // A short vector is grown so that each shown kind gets an entry.
    if (i >= v.kinds.size()) v.kinds.resize(i + 1);
    // The enum's values 0, 1 and 2 index the A4, A3 and fan-fold presets.
    const PaperSetting& p = k.presets[static_cast<std::size_t>(preset)];
    v.kinds[i++] = {kDefaultPrinterFont, p.size, p.orientation};
  }
  v.scorecardsPerPage = 0;
  v.leftMargin = "0.1";
}

void RestoreHtmlFonts(PrinterScreenValues& v) {
  v.ranksFont = "Arial";
  v.ranksFontSize = 11;
  v.normalFont = "Arial";
  v.normalFontSize = 10;
}

void RestoreHtmlColours(PrinterScreenValues& v) {
  v.htmTable = v.htmCol = v.htmRow = v.htmBgd = "#FFFFFF";
  v.moveCardColor = "#96F5FF";
}

void RestoreScrollDefaults(PrinterScreenValues& v) {
  v.scrollLines = 2;
  v.scrollSpeed = 20;
  v.scrollWaitS = 20;
  v.scrollTimeS = 20;
}

std::vector<std::string> StorePrinterScreen(const PrinterScreenValues& v) {
  std::vector<std::string> refused;
  auto storeSize = [&](const char* app, const std::string& key, int size) {
    // A refused size is not written, so the value already stored stays.
    if (PrinterFontSizeAllowed(size)) WriteSetting(app, "Printer", key, std::to_string(size));
    else refused.push_back(key);
  };
  std::size_t i = 0;
  for (const auto& k : PrinterKinds()) {
    // Shown kinds beyond the end of v.kinds are skipped, and their stored values stay as they
    // were.
    if (!k.onScreen || i >= v.kinds.size()) continue;
    const auto& sk = v.kinds[i++];
    WriteSetting("KV", "Printer", FontKey(k), sk.font.empty() ? kDefaultPrinterFont : sk.font);
    storeSize("KV", SizeKey(k), sk.size);
    // Any orientation other than 1 is stored as portrait.
    WriteSetting("KV", "Printer", OrtKey(k), sk.orientation == 1 ? "1" : "0");
  }
  WriteSetting("KV", "Printer", "ScorecardsPerPage", v.scorecardsPerPage == 1 ? "1" : "0");
  // The margin is stored as a list entry, so text the list does not hold is stored as "0.1".
  WriteSetting("QRN", "Printer", "LeftMargin", LeftMarginShown(v.leftMargin));
  WriteSetting("QRN", "Printer", "NotePadFont", v.notePadFont);
  storeSize("QRN", "NotePadFontSize", v.notePadFontSize);
  WriteSetting("QRN", "Printer", "HTMRanksFont", v.ranksFont);
  storeSize("QRN", "HTMRanksFontSize", v.ranksFontSize);
  WriteSetting("QRN", "Printer", "HTMNormalFont", v.normalFont);
  storeSize("QRN", "HTMNormalFontSize", v.normalFontSize);
  auto storeColour = [&](const char* key, const std::string& value) {
    // Colours are stored in the same upper-case form that LongToRGB gives.
    if (auto c = ParseColour(value)) WriteSetting("QRN", "Printer", key, LongToRGB(c->red, c->green, c->blue));
    else refused.push_back(key);
  };
  storeColour("HTMTable", v.htmTable);
  storeColour("HTMCol", v.htmCol);
  storeColour("HTMRow", v.htmRow);
  storeColour("HTMBgd", v.htmBgd);
  storeColour("MoveCardColor", v.moveCardColor);
  auto storeScroll = [&](const char* key, int value) {
    const ScrollList& l = ScrollListOf(key);
    // A value off the list stores the list's default: a speed of 55 is stored as 20.
    WriteSetting("QRN", "Printer", key, std::to_string(ScrollValueShown(l, std::to_string(value))));
  };
  storeScroll("ScrollLines", v.scrollLines);
  storeScroll("ScrollSpeed", v.scrollSpeed);
  storeScroll("ScrollWaitS", v.scrollWaitS);
  storeScroll("ScrollTimeS", v.scrollTimeS);
  return refused;
}

}  // namespace marvolt
