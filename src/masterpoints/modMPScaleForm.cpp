/*
 * Moves the masterpoint details of one event between its record and an MPScaleForm of text cells,
 * checks the cells, and writes them back. LoadMPScaleForm reads Events(n) into the form, showing 0
 * as an empty cell and falling back to remembered settings for an unknown scale or a club factor
 * outside 4 to 6. MPScaleOK runs CheckMPDetails, then the Zeltan, special and local grid checks in
 * that order, and passes ApplyMPScaleForm to ChangeEvent; the remembering settings are written
 * only after that change succeeds. The print functions apply the form to a copy of the record and
 * hand it to ScaleAwardsFlex, so nothing printed is stored.
 */
#include "masterpoints/modMPScaleForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "masterpoints/modMasterpoints.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// Names this module to ChangeEvent and Guarded, beside the name of the step.
constexpr const char* kModule = "modMPScaleForm";

// The local awards are stored as 16-bit integers and the match change as a byte: a larger value
// would wrap round into a different award, so it is refused.
constexpr int kMaxLocalValue = 32767;
constexpr int kMaxChangeToGreen = 255;
constexpr double kMaxGPTop = 32768;   // the GP rank awards' own limit
constexpr double kMaxBandTop = 50;    // green points
constexpr double kMaxMatchGreen = 50; // green points

std::string NumberText(double v) {
  if (v == 0) return {};
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}
std::string NumberText(int v) { return v == 0 ? std::string() : std::to_string(v); }

// A cell as a number; an empty cell is 0.
bool CellNumber(const std::string& cell, double& v) {
  // Whitespace alone counts as empty; anything else must satisfy ParseDecimal.
  if (Trim(cell).empty()) {
    v = 0;
    return true;
  }
  return ParseDecimal(cell, v);
}
// A number with no fractional part: 3 and an empty cell pass, 2.5 fails, as does text that is no
// number.
bool CellWhole(const std::string& cell, double& v) { return CellNumber(cell, v) && v == std::floor(v); }
// For cells already checked, or where an unreadable cell may count as 0, as ApplyMPScaleForm needs
// when at most one grid was checked before printing.
double CellValue(const std::string& cell) {
  double v = 0;
  return CellNumber(cell, v) ? v : 0;
}

// Case is ignored after trimming. Any other text returns false and leaves on untouched, which
// ApplyMPScaleForm relies on to keep the record's flag.
bool DeductCell(const std::string& cell, bool& on) {
  const std::string t = Upper(Trim(cell));
  if (t == "Y" || t == "YES") on = true;
  else if (t.empty() || t == "N" || t == "NO") on = false;
  else return false;
  return true;
}

// A remembered number; a setting that is not one (edited by hand) reads as the default rather
// than keeping the screen from opening.
int RememberedNumber(const char* app, const char* section, const char* key, int defaultValue) {
  int v = defaultValue;
  return ParseWholeNumber(ReadSetting(app, section, key), v) ? v : defaultValue;
}

// Pulls a stored index into 0 .. size - 1: an event type of 9 with five entries becomes 4, and -1
// becomes 0. Every list passed here has entries, as std::clamp needs its bounds in order.
int Clamp(int v, std::size_t size) { return std::clamp(v, 0, static_cast<int>(size) - 1); }

}  // namespace

// ---- Fixed lists

const std::vector<std::string>& MPScaleList() {
  // Entry 0 is "None". The position of each entry is what the MPScaleIndex settings and club
  // defaults store, so the order carries meaning; codes come from the first two characters, so "A
  // Club" gives "A" and "QC  County" gives "QC".
  static const std::vector<std::string> list = {
      "None",
      "A   Club (4-Winner Teams Scale)",
      "B   District (4-Winner Teams Scale)",
      "C   County (4-Winner Teams Scale)",
      "D   Regional (4-Winner Teams Scale)",
      "E   National (4-Winner Teams Scale)",
      "FA  Club Individual (1-Winner)",
      "FB  District Individual (1-Winner)",
      "FC  County Individual (1-Winner)",
      "FD  Regional Individual (1-Winner)",
      "FE  National Individual (1-Winner)",
      "QA  Club QualiFinal (4-Winner Teams Scale)",
      "QB  District QualiFinal (4-Winner Teams Scale)",
      "QC  County QualiFinal (4-Winner Teams Scale)",
      "QD  Regional QualiFinal (4-Winner Teams Scale)",
      "QE  National QualiFinal (4-Winner Teams Scale)",
      "AF  Special QualiFinal Club",
      "BF  Special QualiFinal District",
      "CF  Special QualiFinal County",
      "DF  Special QualiFinal Regional",
      "EF  Special QualiFinal National",
      "SP  Special Scale (ref SP/ZG Scale Tab)",
      "ZG  Zeltan GP Scale (ref SP/ZG Scale Tab)",
  };
  return list;
}

// Index 0 and any index outside the list give "", so "None" stores a blank scale.
std::string MPScaleCode(int index) {
  const auto& list = MPScaleList();
  if (index < 1 || index >= static_cast<int>(list.size())) return {};
  return Trim(list[static_cast<std::size_t>(index)].substr(0, 2));
}

// Starts at 1 so "None" never matches; the code is trimmed and uppercased first, so " sp" finds
// 21.
int MPScaleIndexOf(const std::string& code) {
  const std::string c = Upper(Trim(code));
  if (c.empty()) return -1;
  for (int i = 1; i < static_cast<int>(MPScaleList().size()); ++i)
    if (MPScaleCode(i) == c) return i;
  return -1;
}

const std::vector<std::string>& MPEventTypeList() {
  static const std::vector<std::string> list = {"Basic (or First Qualifier)", "Second or Subsequent Qualifier",
                                                "A Final (Premier)", "B Final (Consolation)", "C Final"};
  return list;
}

const std::vector<std::string>& MPNumBoardsList() {
  static const std::vector<std::string> list = {"Unused", "1-11", "12-17", "18-35", "36+"};
  return list;
}

const std::vector<std::string>& GPRowCaptions() {
  static const std::vector<std::string> list = {"Top Award", "Lowest Award", "Percent of Field"};
  return list;
}
const std::vector<std::string>& GPColumnCaptions() {
  static const std::vector<std::string> list = {"A", "B", "C", "D"};
  return list;
}
const std::vector<std::string>& SPColumnCaptions() {
  static const std::vector<std::string> list = {"Low Place", "Top", "Decrement"};
  return list;
}
const std::vector<std::string>& LocalRowCaptions() {
  static const std::vector<std::string> list = {
      "Match Won Local Award", "Match Drawn Local Award", "Match Won Green Award",
      "Match Drawn Green Award", "Change to Green after Match", "Top Local Award",
      "Lowest Local Award", "Number of Awards", "Deduct Green Awards"};
  return list;
}

void MPScaleForm::ClearGrids() {
  for (auto& row : gp) row.fill({});
  for (auto& row : sp) row.fill({});
  local.fill({});
}

// ---- Load

MPScaleForm LoadMPScaleForm(int n, const std::string& country) {
  const EventRecord& r = Events(n);
  MPScaleForm f;
  f.event = n;
  f.country = Trim(country.empty() ? r.Country : country);
  // A blank or unknown stored code, "None" included since MPScaleIndexOf gives -1 for a blank,
  // opens on the last remembered index, or 1 when none is remembered; Clamp then keeps a damaged
  // setting inside the list.
  int index = MPScaleIndexOf(r.MPScale);
  if (index < 0) index = RememberedNumber("KV", "Event Details", "MPScaleIndex", 1);
  f.scaleIndex = Clamp(index, MPScaleList().size());
  // The stored bytes are clamped so a damaged record cannot pick an entry past a list's end.
  f.eventType = Clamp(r.MPEventType, MPEventTypeList().size());
  f.numBoards = Clamp(r.MPNumBoards, MPNumBoardsList().size());
  f.numTables = std::clamp<int>(r.MPNumTables, 0, kMaxMPTables);
  // A factor outside 4 to 6 tries the remembered one, then kDefaultClubFactor; only the form
  // changes here, the record keeps its value until stored.
  f.clubFactor = r.ClubFactor;
  if (f.clubFactor < 4 || f.clubFactor > 6)
    f.clubFactor = RememberedNumber("QRN", "MasterPoints", "ClubFactor", kDefaultClubFactor);
  if (f.clubFactor < 4 || f.clubFactor > 6) f.clubFactor = kDefaultClubFactor;
  f.bluePointed = r.BluePointed;
  f.stratified = r.Stratified;

  const float tops[4] = {r.GPTopAwardA, r.GPTopAwardB, r.GPTopAwardC, r.GPTopAwardD};
  const float lows[4] = {r.GPLowestAwardA, r.GPLowestAwardB, r.GPLowestAwardC, r.GPLowestAwardD};
  const int16_t percents[4] = {r.GPPercentA, r.GPPercentB, r.GPPercentC, r.GPPercentD};
  for (int s = 0; s < 4; ++s) {
    f.gp[kGPTop][s] = NumberText(tops[s]);
    f.gp[kGPLowest][s] = NumberText(lows[s]);
    f.gp[kGPPercent][s] = NumberText(static_cast<int>(percents[s]));
  }
  // Record bands are numbered from 1, so grid row i shows band i + 1 and slot 0 is not read here.
  for (int i = 0; i < kSpecialScaleRows; ++i) {
    const MPScaleRow& band = r.MPSpecialScale[static_cast<std::size_t>(i + 1)];
    f.sp[i][kSPLowPlace] = NumberText(static_cast<int>(band.LowPlace));
    f.sp[i][kSPTop] = NumberText(band.BandTop);
    f.sp[i][kSPDecrement] = NumberText(band.Decrement);
  }
  f.roundUp = r.MPRoundUp;
  f.local[kMatchWonLocal] = NumberText(static_cast<int>(r.MatchWonLocalAward));
  f.local[kMatchDrawnLocal] = NumberText(static_cast<int>(r.MatchDrawnLocalAward));
  f.local[kMatchWonGreen] = NumberText(r.MatchWonGreenAward);
  f.local[kMatchDrawnGreen] = NumberText(r.MatchDrawnGreenAward);
  f.local[kChangeToGreen] = NumberText(static_cast<int>(r.ChangeToGreenAfterMatch));
  f.local[kTopLocal] = NumberText(static_cast<int>(r.TopLocalAward));
  f.local[kLowestLocal] = NumberText(static_cast<int>(r.LowestLocalAward));
  f.local[kLocalNumberOfAwards] = NumberText(static_cast<int>(r.LocalNumberOfAwards));
  f.local[kDeductGreen] = r.DeductGreenAwards ? "Y" : "N";
  return f;
}

// ---- Checks

std::optional<std::string> CheckZeltanGrid(const MPScaleForm& f) {
  // Every cell is tested as a number before any range, so a typing fault is reported ahead of a
  // range fault in an earlier column.
  for (const auto& row : f.gp)
    for (const auto& cell : row) {
      double v = 0;
      if (!CellNumber(cell, v)) return "Nonnumeric entry in Zeltan Standard Rank Awards Table";
    }
  for (int s = 0; s < 4; ++s) {
    const double top = CellValue(f.gp[kGPTop][s]), lowest = CellValue(f.gp[kGPLowest][s]);
    if (top > kMaxGPTop) return "Error - Number of Awards > 32768";
    if (lowest > top) return "Error - Top Award less than Low Award?";
    double percent = 0;
    // The percentage is stored whole: a fraction would be cut without a word.
    if (!CellWhole(f.gp[kGPPercent][s], percent) || percent < 0 || percent > 100)
      return "Percent must be between 0 and 100";
  }
  return std::nullopt;
}

std::optional<std::string> CheckSPGrid(const MPScaleForm& f) {
  for (int i = 0; i < kSpecialScaleRows; ++i)
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      if (!CellNumber(f.sp[i][c], v))
        return "SP Scale - Non-Numeric Entry - Row " + std::to_string(i + 1) + " Col " + std::to_string(c + 1);
    }
  // The bands run to the first row whose Low Place is 0; the rows after it are not part of the
  // table and are not checked.
  int previous = 0;
  int bands = 0;
  for (int i = 0; i < kSpecialScaleRows; ++i) {
    const std::string line = std::to_string(i + 1);
    double low = 0;
    if (!CellWhole(f.sp[i][kSPLowPlace], low)) return "SP Scale - NonInteger Low Place in Block on line " + line;
    const double top = CellValue(f.sp[i][kSPTop]), decrement = CellValue(f.sp[i][kSPDecrement]);
    if (low == 0) {
      // A Top or Decrement on the row that ends the table would be silently ignored.
      if (top != 0 || decrement != 0) return "SP Scale - Incompatible combination in Block Awards on row " + line;
      break;
    }
    // Low Place is stored as a 16-bit value, so a place above 32767 is refused rather than
    // clamped.
    if (low < 0 || low > kMaxLocalValue) return "SP Scale - Invalid Low Place in Block on line " + line;
    if (low <= previous) return "SP Scale - Low Place in Block must be in ascending order";
    if (top < 0 || top > kMaxBandTop) return "SP Scale - Block Tops must be in range 0.00 - 50 GPs";
    // With the previous band ending at place 0, Low Place 10, Top 5 and Decrement 0.5 leave the
    // tenth place 5 - 9 x 0.5 = 0.5 and pass the check below; a Decrement of 0.6 would leave -0.4
    // and is refused. The small tolerance lets a last award of exactly 0 pass despite binary
    // error.
    if (decrement < 0) return "SP Scale - Decrements must be >= 0";
    // The band's last place must not fall below nothing.
    if (top - (low - previous - 1) * decrement < -1e-9)
      return "SP Scale - Incompatible combination in Block Awards on row " + line;
    previous = static_cast<int>(low);
    ++bands;
  }
  // An empty table is refused only when the scale chosen is SP; under any other scale it simply
  // holds no bands.
  if (bands == 0 && MPScaleCode(f.scaleIndex) == "SP") return "SP Scale - No entries";
  return std::nullopt;
}

std::optional<std::string> CheckLocalGrid(const MPScaleForm& f) {
  for (int i = 0; i < kLocalRows; ++i) {
    if (i == kDeductGreen) {
      bool on = false;
      if (!DeductCell(f.local[i], on)) return "Deduct Green Awards must be Y or N";
      continue;
    }
    double v = 0;
    if (!CellNumber(f.local[i], v)) return "Non-Numeric MP Awards entry";
    // Green rows take fractions up to kMaxMatchGreen; every other row must be whole, up to 255 for
    // the match change and 32767 for the rest. Negatives are refused everywhere.
    const bool green = i == kMatchWonGreen || i == kMatchDrawnGreen;
    const int limit = i == kChangeToGreen ? kMaxChangeToGreen : kMaxLocalValue;
    // Local awards are whole masterpoints; a fraction would be cut without a word.
    if (v < 0 || (!green && (v > limit || v != std::floor(v)))) return "Invalid MP Awards entry " + std::to_string(i + 1);
    if (green && v > kMaxMatchGreen) return "Green Win/Draw Awards must be between 0.25 - 50 GPs";
  }
  // The three rank-award rows go together: Top 10, Lowest 2 and no Number of Awards is refused,
  // while all three empty passes.
  const bool top = CellValue(f.local[kTopLocal]) != 0, lowest = CellValue(f.local[kLowestLocal]) != 0,
             places = CellValue(f.local[kLocalNumberOfAwards]) != 0;
  if ((top || lowest || places) && !(top && lowest && places))
    return "Top, No.Places, Minimum must all be specified for Local Rank Awards";
  return std::nullopt;
}

// The indices are checked against their lists because a form need not come from LoadMPScaleForm;
// the club factor only where clubFactorShown is true, since other countries never store it.
std::optional<std::string> CheckMPDetails(const MPScaleForm& f) {
  if (f.scaleIndex < 0 || f.scaleIndex >= static_cast<int>(MPScaleList().size())) return "Please choose a Masterpoint Scale";
  if (f.eventType < 0 || f.eventType >= static_cast<int>(MPEventTypeList().size())) return "Please choose the Type of Event";
  if (f.numBoards < 0 || f.numBoards >= static_cast<int>(MPNumBoardsList().size()))
    return "Please choose the Total Boards Played (Override)";
  if (f.numTables < 0 || f.numTables > kMaxMPTables)
    return "Number of Tables must be between 0 (Unused) and " + std::to_string(kMaxMPTables);
  if (f.clubFactorShown() && (f.clubFactor < 4 || f.clubFactor > 6)) return "Club Factor must be 4, 5 or 6";
  return std::nullopt;
}

// ---- Store

void ApplyMPScaleForm(const MPScaleForm& f, EventRecord& r, bool withGrids) {
  r.MPScale = MPScaleCode(f.scaleIndex);
  r.BluePointed = f.bluePointed;
  r.Stratified = f.stratified;
  // Every non-grid value is clamped again, so a form that skipped CheckMPDetails still fits the
  // record's fields.
  r.MPNumTables = static_cast<int16_t>(std::clamp(f.numTables, 0, kMaxMPTables));
  r.MPEventType = static_cast<uint8_t>(Clamp(f.eventType, MPEventTypeList().size()));
  r.MPNumBoards = static_cast<uint8_t>(Clamp(f.numBoards, MPNumBoardsList().size()));
  if (f.clubFactorShown()) r.ClubFactor = static_cast<uint8_t>(std::clamp(f.clubFactor, 4, 6));
  if (!withGrids) return;

  auto real = [](const std::string& cell) { return static_cast<float>(CellValue(cell)); };
  // Whole values are clamped to 0 .. 32767 and then converted, which drops any fraction: 12.7 is
  // stored as 12 and -3 as 0.
  auto whole = [](const std::string& cell) {
    return static_cast<int16_t>(std::clamp<double>(CellValue(cell), 0, kMaxLocalValue));
  };
  r.GPTopAwardA = real(f.gp[kGPTop][0]);
  r.GPTopAwardB = real(f.gp[kGPTop][1]);
  r.GPTopAwardC = real(f.gp[kGPTop][2]);
  r.GPTopAwardD = real(f.gp[kGPTop][3]);
  r.GPLowestAwardA = real(f.gp[kGPLowest][0]);
  r.GPLowestAwardB = real(f.gp[kGPLowest][1]);
  r.GPLowestAwardC = real(f.gp[kGPLowest][2]);
  r.GPLowestAwardD = real(f.gp[kGPLowest][3]);
  r.GPPercentA = whole(f.gp[kGPPercent][0]);
  r.GPPercentB = whole(f.gp[kGPPercent][1]);
  r.GPPercentC = whole(f.gp[kGPPercent][2]);
  r.GPPercentD = whole(f.gp[kGPPercent][3]);
  for (int i = 0; i < kSpecialScaleRows; ++i) {
    MPScaleRow& band = r.MPSpecialScale[static_cast<std::size_t>(i + 1)];
    band.LowPlace = whole(f.sp[i][kSPLowPlace]);
    band.BandTop = real(f.sp[i][kSPTop]);
    band.Decrement = real(f.sp[i][kSPDecrement]);
  }
  r.MPRoundUp = f.roundUp;
  r.MatchWonLocalAward = whole(f.local[kMatchWonLocal]);
  r.MatchDrawnLocalAward = whole(f.local[kMatchDrawnLocal]);
  r.MatchWonGreenAward = real(f.local[kMatchWonGreen]);
  r.MatchDrawnGreenAward = real(f.local[kMatchDrawnGreen]);
  r.ChangeToGreenAfterMatch =
      static_cast<uint8_t>(std::clamp<double>(CellValue(f.local[kChangeToGreen]), 0, kMaxChangeToGreen));
  r.TopLocalAward = whole(f.local[kTopLocal]);
  r.LowestLocalAward = whole(f.local[kLowestLocal]);
  r.LocalNumberOfAwards = whole(f.local[kLocalNumberOfAwards]);
  // The record's flag is the fallback, so an unreadable Deduct cell leaves it as it was.
  bool deduct = r.DeductGreenAwards;
  if (DeductCell(f.local[kDeductGreen], deduct)) r.DeductGreenAwards = deduct;
}

MPScaleOutcome MPScaleOK(const MPScaleForm& f) {
  const int n = f.event;
  // An event number outside the table fails without a message, before anything is checked.
  if (n < 1 || n > kMaxEvents) return MPScaleOutcome::Failed;
  if (auto fault = CheckMPDetails(f)) {
    MsgBox(*fault);
    return MPScaleOutcome::Refused;
  }
  // Every grid is checked and stored under every scale, so nothing typed is dropped without a
  // word; the band table must have entries only under the special scale.
  std::optional<std::string> fault = CheckZeltanGrid(f);
  if (!fault) fault = CheckSPGrid(f);
  if (!fault) fault = CheckLocalGrid(f);
  if (fault) {
    MsgBox(*fault);
    // Answering No falls through with fault set, and ApplyMPScaleForm below then gets withGrids
    // false.
    if (MsgBox("Do you want to correct the invalid Scale?", Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes)
      return MPScaleOutcome::Refused;
  }

  MPScaleOutcome outcome = MPScaleOutcome::Failed;
  // A failed save puts the record back: memory keeps matching the file, which still holds the old
  // details.
  if (!ChangeEvent(n, "cmdOK_Click", [&](EventRecord& r) { ApplyMPScaleForm(f, r, !fault); }, kModule)) return outcome;
  Guarded("cmdOK_Click", kModule, Where::Module, [&] {
    const EventRecord& live = Events(n);
    outcome = MPScaleOutcome::Stored;
    // The remembered code is read back from the live record after the change, so it matches what
    // was stored, blank for "None".
    WriteSetting("KV", "Event Details", "MPScaleIndex", std::to_string(f.scaleIndex));
    WriteSetting("KV", "Event Details", "MPScale", live.MPScale);
    WriteSettingBool("KV", "MasterPoints", "Stratified", f.stratified);
    if (f.clubFactorShown()) WriteSetting("QRN", "MasterPoints", "ClubFactor", std::to_string(live.ClubFactor));
  });
  return outcome;
}

void StoreMPClubDefaults(const MPScaleForm& f) {
  Guarded("cmdStoreDefaults_Click", kModule, Where::Module, [&] {
    WriteSetting("KV", "Club Defaults", "MPScaleIndex", std::to_string(f.scaleIndex));
    WriteSettingBool("KV", "Club Defaults", "Stratified", f.stratified);
    WriteSetting("KV", "Club Defaults", "MPNumTables", std::to_string(f.numTables));
    WriteSetting("KV", "Club Defaults", "MPEventType", std::to_string(f.eventType));
    WriteSetting("KV", "Club Defaults", "MPNumBoards", std::to_string(f.numBoards));
  });
}

void RestoreMPClubDefaults(MPScaleForm& f) {
  Guarded("cmdRestoreDefaults_Click", kModule, Where::Module, [&] {
    // A stored value outside its list keeps what the screen shows.
    auto within = [](int v, int low, int high, int keep) { return v >= low && v <= high ? v : keep; };
    // Works on a copy and assigns it only at the end, so a read that throws partway leaves the
    // form as it was. Each read defaults to the current value, so a missing key also keeps what
    // the screen shows.
    MPScaleForm g = f;
    g.scaleIndex = within(ReadSettingInt("KV", "Club Defaults", "MPScaleIndex", f.scaleIndex), 0,
                          static_cast<int>(MPScaleList().size()) - 1, f.scaleIndex);
    g.stratified = ReadSettingBool("KV", "Club Defaults", "Stratified", f.stratified);
    g.numTables = within(ReadSettingInt("KV", "Club Defaults", "MPNumTables", f.numTables), 0, kMaxMPTables, f.numTables);
    g.eventType = within(ReadSettingInt("KV", "Club Defaults", "MPEventType", f.eventType), 0,
                         static_cast<int>(MPEventTypeList().size()) - 1, f.eventType);
    g.numBoards = within(ReadSettingInt("KV", "Club Defaults", "MPNumBoards", f.numBoards), 0,
                         static_cast<int>(MPNumBoardsList().size()) - 1, f.numBoards);
    f = g;
  });
}

std::optional<int> AskFullTables() {
  auto text = dialogs().Input("Number of full tables?", "MP Scale", "");
  // Cancel or a blank answer returns nothing without a message; only a typed value out of range or
  // unreadable is reported.
  if (!text || Trim(*text).empty()) return std::nullopt;
  int tables = 0;
  if (!ParseWholeNumber(*text, tables) || tables < 1 || tables > kMaxMPTables) {
    MsgBox("Number of Tables must be between 1 and " + std::to_string(kMaxMPTables));
    return std::nullopt;
  }
  return tables;
}

int BoardsForPrinting(int n) {
  // A range counts only when FirstBoard is positive and LastBoard not below it: boards 1 to 24
  // give 24, while an unset range gives 0 and moves the search on.
  auto boards = [](const EventRecord& r) {
    return r.FirstBoard > 0 && r.LastBoard >= r.FirstBoard ? r.LastBoard - r.FirstBoard + 1 : 0;
  };
  const EventRecord& r = Events(n);
  if (int b = boards(r)) return b;
  // Components are numbered from 1 and read up to the smaller of ComponentCount and
  // kMaxComponents; an entry outside the event table or naming this event itself is skipped.
  for (int i = 1; i <= std::min<int>(r.ComponentCount, kMaxComponents); ++i) {
    const int c = r.Components[static_cast<std::size_t>(i)];
    if (c >= 1 && c <= kMaxEvents && c != n)
      if (int b = boards(Events(c))) return b;
  }
  return kPrintBoardsWhenUnknown;
}

namespace {

std::optional<FlexTable> AwardsToPrint(const MPScaleForm& f) {
  const auto tables = AskFullTables();
  if (!tables) return std::nullopt;
  // A copy of the record, so the grids applied for printing never reach the stored event; every
  // grid is applied though at most the chosen scale's grid has been checked, and
  // ApplyMPScaleForm's clamps keep the rest inside their fields.
  EventRecord details = Events(f.event);
  ApplyMPScaleForm(f, details, true);
  // With the override cleared, SetMasterPointVals takes the tables from the full tables just
  // asked, passed as the section tables.
  details.MPNumTables = 0;
  std::vector<std::string> messages;
  FlexTable table = ScaleAwardsFlex(details, f.country, *tables, BoardsForPrinting(f.event), &messages);
  for (const std::string& m : messages) MsgBox(m, Buttons::OK, Icon::Warning);
  // The title and heading rows only: nothing is awarded.
  if (table.Rows() <= 2) {
    MsgBox(kMsgNoAwardsSet);
    return std::nullopt;
  }
  return table;
}

}  // namespace

std::optional<FlexTable> ScaleAwardsToPrint(const MPScaleForm& form, bool zeltan) {
  MPScaleForm f = form;
  f.scaleIndex = MPScaleIndexOf(zeltan ? "ZG" : "SP");
  return ChosenScaleAwardsToPrint(f);
}

std::optional<FlexTable> ChosenScaleAwardsToPrint(const MPScaleForm& f) {
  std::optional<std::string> fault;
  // Scales other than ZG and SP have no grid of their own to check and go straight to the tables
  // question.
  if (f.scaleIndex == MPScaleIndexOf("ZG")) fault = CheckZeltanGrid(f);
  else if (f.scaleIndex == MPScaleIndexOf("SP")) fault = CheckSPGrid(f);
  if (fault) {
    MsgBox(*fault);
    return std::nullopt;
  }
  return AwardsToPrint(f);
}

}  // namespace marvolt
