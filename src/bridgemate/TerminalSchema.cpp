#include "bridgemate/TerminalSchema.h"

#include "platform/environment.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

// Int, Date and Flag leave size and emptyAllowed to DbField's own defaults. Only Text sets a size,
// and it refuses empty text unless asked to allow it.
DbField Int(const char* name) { return {name, DbKind::Integer}; }
DbField Text(const char* name, int size, bool empty = false) { return {name, DbKind::Text, size, empty}; }
DbField Date(const char* name) { return {name, DbKind::Date}; }
DbField Flag(const char* name) { return {name, DbKind::YesNo}; }

std::vector<DbField> Ints(std::initializer_list<const char*> names) {
  std::vector<DbField> out;
  for (const char* n : names) out.push_back(Int(n));
  return out;
}

// a is taken by value, so in a chain like x + y + z each step appends to the vector returned by
// the step before.
std::vector<DbField> operator+(std::vector<DbField> a, const std::vector<DbField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Recording("Bid") gives 12 fields in this order: ID Long; Section, Table, Round, Board and
// Counter as Integer; Direction Text(2) and Bid Text(10), both allowing empty text; DateLog,
// TimeLog and Erased.
std::vector<DbField> Recording(const char* what) {
  return std::vector<DbField>{{"ID", DbKind::Long}} + Ints({"Section", "Table", "Round", "Board", "Counter"}) +
         std::vector<DbField>{Text("Direction", 2, true), Text(what, 10, true), Date("DateLog"), Date("TimeLog"),
                              Flag("Erased")};
}

// Returns "" only for a value outside the listed kinds; TerminalSchemaText would then print the
// field name followed by a space.
const char* KindName(DbKind k) {
  switch (k) {
    case DbKind::Counter: return "Counter";
    case DbKind::Long: return "Long";
    case DbKind::Integer: return "Integer";
    case DbKind::Text: return "Text";
    case DbKind::Date: return "Date";
    case DbKind::YesNo: return "YesNo";
    case DbKind::Real: return "Real";
  }
  return "";
}

}  // namespace

// Order matters: TerminalTables builds the Settings columns, and TerminalSettingsRow builds the
// values, from this list in this order. An entry with a key takes its stored option through
// TerminalOptionValue; an entry with a nullptr key always carries its fixed text. Integer entries
// give their low and high; other entries keep the 0..1 default. Field and key differ in two
// entries: MemberNumbersNoBlankEntry reads NoBlankEntry, and BoardOrderVerification reads
// BoardOrder.
const std::vector<TerminalSetting>& TerminalSettings() {
  using K = DbKind;
  static const std::vector<TerminalSetting> settings = {
      {"ShowResults", K::YesNo, "ShowResults", nullptr},
      {"ShowOwnResult", K::YesNo, "ShowOwnResult", nullptr},
      {"RepeatResults", K::YesNo, "RepeatResults", nullptr},
      {"MaximumResults", K::Integer, "MaximumResults", nullptr, 0, 99},
      {"ShowPercentage", K::YesNo, "ShowPercentage", nullptr},
      {"GroupSections", K::YesNo, "GroupSections", nullptr},
      {"ScorePoints", K::Integer, "ScorePoints", nullptr, 0, 1},
      {"EnterResultsMethod", K::Integer, "EnterResultsMethod", nullptr, 0, 2},
      {"ShowPairNumbers", K::YesNo, nullptr, "1"},
      {"IntermediateResults", K::YesNo, nullptr, "0"},
      {"AutopoweroffTime", K::Integer, "AutopoweroffTime", nullptr, 5, 45},
      {"VerificationTime", K::Integer, "VerificationTime", nullptr, 1, 7},
      {"ShowContract", K::Integer, "ShowContract", nullptr, 0, 1},
      {"LeadCard", K::YesNo, "LeadCard", nullptr},
      {"MemberNumbers", K::YesNo, "MemberNumbers", nullptr},
      {"MemberNumbersNoBlankEntry", K::YesNo, "NoBlankEntry", nullptr},
      {"BoardOrderVerification", K::YesNo, "BoardOrder", nullptr},
      {"HandRecordValidation", K::YesNo, nullptr, "1"},
      {"AutoShutDownBPC", K::YesNo, "AutoShutDownBPC", nullptr},
      {"BM2PINcode", K::Text, "BM2PINcode", nullptr},
      {"BM2ConfirmNP", K::YesNo, "BM2ConfirmNP", nullptr},
      {"BM2RemainingBoards", K::YesNo, "BM2RemainingBoards", nullptr},
      {"BM2NextSeatings", K::YesNo, "BM2NextSeatings", nullptr},
      {"BM2ScoreRecap", K::YesNo, "BM2ScoreRecap", nullptr},
      {"BM2AutoShowScoreRecap", K::YesNo, "BM2AutoShowScoreRecap", nullptr},
      {"BM2ScoreCorrection", K::YesNo, "BM2ScoreCorrection", nullptr},
      {"BM2AutoBoardNumber", K::YesNo, "BM2AutoBoardNumber", nullptr},
      {"BM2FirstBoardManually", K::YesNo, "BM2FirstBoardManually", nullptr},
      {"BM2ResultsOverview", K::Integer, "BM2ResultsOverview", nullptr, 0, 5},
      {"BM2ShowPlayerNames", K::Integer, "BM2ShowPlayerNames", nullptr, 0, 2},
      {"BM2Ranking", K::Integer, "BM2Ranking", nullptr, 0, 2},
      {"BM2GameSummary", K::YesNo, "BM2GameSummary", nullptr},
      {"BM2SummaryPoints", K::Integer, "BM2SummaryPoints", nullptr, 0, 1},
      {"BM2PairNumberEntry", K::Integer, "BM2PairNumberEntry", nullptr, 0, 2},
      {"BM2ResetFunctionKey", K::YesNo, "BM2ResetFunctionKey", nullptr},
      {"BM2RecordBidding", K::YesNo, "BM2RecordBidding", nullptr},
      {"BM2RecordPlay", K::YesNo, "BM2RecordPlay", nullptr},
      {"BM2ValidateRecording", K::YesNo, "BM2ValidateRecording", nullptr},
      {"BM2ShowHands", K::YesNo, "BM2ShowHands", nullptr},
      {"BM2NumberValidation", K::Integer, "BM2NumberValidation", nullptr, 0, 2},
      {"BM2NameSource", K::Integer, "BM2NameSource", nullptr, 0, 3},
      {"BM2ViewHandRecord", K::YesNo, "BM2ViewHandRecord", nullptr},
      {"BM2EnterHandRecord", K::YesNo, "BM2EnterHandRecord", nullptr},
      {"BM2EnterHandRecordWhen", K::Integer, "BM2EnterHandRecordWhen", nullptr, 0, 1},
      {"BM2TextBasedNumber", K::YesNo, "BM2TextBasedNumber", nullptr},
      // Line-up changes each round are for teams: never offered here, always off.
      {"BM2NumberEntryEachRound", K::YesNo, nullptr, "0"},
      {"BM2NumberEntryPreloadValues", K::YesNo, nullptr, "1"},
  };
  return settings;
}

const std::vector<TerminalTable>& TerminalTables() {
  // Built once, on the first call, by an immediately invoked lambda. Later calls return the same
  // vector, so the pointers FindTerminalTable hands out keep pointing at it.
  static const std::vector<TerminalTable> tables = [] {
    std::vector<TerminalTable> t;
    t.push_back({"Clients", {{"ID", DbKind::Counter}, Text("Computer", 255)}});
    t.push_back({"Section", {Int("ID"), Text("Letter", 3), Int("Tables"), Text("Description", 255), Int("MissingPair"),
                             Int("EWMoveBeforePlay"), Int("Session"), Int("Winners"), Int("ScoringType")}});
    t.push_back({"Tables", Ints({"Section", "Table", "ComputerID", "Status", "LogOnOff", "CurrentRound", "CurrentBoard",
                                 "UpdateFromRound", "Group"})});
    t.push_back({"RoundData", Ints({"Section", "Table", "Round", "NSPair", "EWPair", "LowBoard", "HighBoard", "South", "West"}) +
                                  std::vector<DbField>{Text("CustomBoards", 255, true)}});
    t.push_back({"ReceivedData",
                 std::vector<DbField>{{"ID", DbKind::Counter}} +
                     Ints({"Section", "Table", "Round", "Board", "PairNS", "PairEW", "Declarer"}) +
                     std::vector<DbField>{Text("NS/EW", 2), Text("Contract", 10, true), Text("Result", 10, true),
                                          Text("LeadCard", 10, true), Text("Remarks", 255, true), Date("DateLog"),
                                          Date("TimeLog"), Flag("Processed"), Flag("Processed1"), Flag("Processed2"),
                                          Flag("Processed3"), Flag("Processed4"), Flag("Erased")}});
    t.push_back({"PlayerNumbers", {Int("Section"), Int("Table"), Text("Direction", 2), Text("Number", 16, true),
                                   Date("TimeLog"), Flag("Processed"), Int("Round"), Text("Name", 18, true), Flag("Updated")}});
    t.push_back({"PlayerNames", {{"ID", DbKind::Long}, Text("Name", 18, true), Text("strID", 18, true)}});
    // The Settings columns follow TerminalSettings one to one. The Text entry becomes Text(255)
    // with empty text refused, and every other entry becomes a column of its own kind.
    std::vector<DbField> settings;
    for (const auto& s : TerminalSettings())
      settings.push_back(s.kind == DbKind::Text ? Text(s.field, 255) : DbField{s.field, s.kind});
    t.push_back({"Settings", settings});
    t.push_back({"BiddingData", Recording("Bid")});
    t.push_back({"PlayData", Recording("Card")});
    std::vector<DbField> hands = Ints({"Section", "Board"});
    // Four seats by four suits give 16 Text(13) columns allowing empty text, named like
    // "NorthSpades" and placed after Section and Board.
    for (const char* seat : {"North", "East", "South", "West"})
      for (const char* suit : {"Spades", "Hearts", "Diamonds", "Clubs"})
        hands.push_back(Text((std::string(seat) + suit).c_str(), 13, true));
    t.push_back({"HandRecord", hands});
    return t;
  }();
  return tables;
}

// The name match ignores case, so "settings" finds "Settings". Returns nullptr when no table
// matches.
const TerminalTable* FindTerminalTable(const std::string& name) {
  for (const auto& t : TerminalTables())
    if (Lower(t.name) == Lower(name)) return &t;
  return nullptr;
}

// The tables are created in list order, and only then are the application_id and user_version
// marks written.
void CreateTerminalTables(Database& db) {
  for (const auto& t : TerminalTables()) db.CreateTable(t.name, t.fields, true);
  db.Execute("PRAGMA application_id = " + std::to_string(kTerminalApplicationId));
  db.Execute("PRAGMA user_version = " + std::to_string(kTerminalSchemaVersion));
}

// The first field follows ": " and later ones follow ", ". For example, Clients renders as
// "Clients: ID Counter, Computer Text(255)", and a Text field allowing empty text gets " empty"
// after its size.
std::string TerminalSchemaText() {
  std::string out;
  for (const auto& t : TerminalTables()) {
    out += t.name + ":";
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
      const DbField& f = t.fields[i];
      out += (i ? ", " : " ") + f.name + " " + KindName(f.kind);
      if (f.kind == DbKind::Text) out += "(" + std::to_string(f.size) + ")" + (f.emptyAllowed ? " empty" : "");
    }
    out += "\n";
  }
  return out;
}

// The fallback always comes from section "Settings", even when clubSet reads "ClubSettings", so
// the club's set falls back to the same defaults; a key with no default falls back to "0". A blank
// or whitespace-only stored value returns the fallback without logging.
std::string TerminalOptionValue(const std::string& key, bool clubSet) {
  const char* section = clubSet ? "ClubSettings" : "Settings";
  const std::string fallback = DefaultSetting("KV", "Settings", key).value_or("0");
  const std::string stored = Trim(ReadSetting("KV", section, key, ""));
  if (stored.empty()) return fallback;
  const TerminalSetting* s = nullptr;
  // Keys are matched ignoring case, and entries with a nullptr key are skipped. There is no break,
  // so if two entries matched, the last one would be used.
  for (const auto& t : TerminalSettings())
    if (t.key && Lower(t.key) == Lower(key)) s = &t;
  bool ok = false;
  std::string value = stored;
  // A key not found in the list is checked as a flag. Text (the PIN) is returned as stored. A flag
  // is normalised to "1" or "0". An integer must lie within low..high: AutopoweroffTime "50" falls
  // outside 5..45 and the default is used, while "30" is returned as "30".
  if (s && s->kind == DbKind::Text) {
    // The PIN: exactly four digits.
    ok = stored.size() == 4 && stored.find_first_not_of("0123456789") == std::string::npos;
  } else if (!s || s->kind == DbKind::YesNo) {
    bool on = false;
    ok = ParseTrueFalse(stored, on);
    value = on ? "1" : "0";
  } else {
    int n = 0;
    ok = ParseWholeNumber(stored, n) && n >= s->low && n <= s->high;
    value = std::to_string(n);
  }
  if (ok) return value;
  // The log line names the key, the stored text and the default put in its place.
  BMWriteLog("Option " + key + " holds \"" + stored + "\" - default " + fallback + " used");
  return fallback;
}

// One value per TerminalSettings entry, in the same order as the Settings columns. Every non-Text
// value, whether fixed, stored or a fallback, is read by std::stoi into an integer, so it must be
// a decimal whole number.
std::vector<DbValue> TerminalSettingsRow() {
  std::vector<DbValue> row;
  for (const auto& s : TerminalSettings()) {
    std::string v = s.key ? TerminalOptionValue(s.key) : s.fixed;
    if (s.kind == DbKind::Text) row.emplace_back(v);
    else row.emplace_back(static_cast<long long>(std::stoi(v)));
  }
  return row;
}

}  // namespace marvolt
