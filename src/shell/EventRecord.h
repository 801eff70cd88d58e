#pragma once
// The record of one event (one section of one session, or a control event that groups such
// components) and its 32767-byte image in the events file.
//
// Arrays are 1-based as the record numbers them: element 0 of a (1..N) array is never stored.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace marvolt {

inline constexpr int kSlotSize = 32767;
inline constexpr int kImageSize = 27707;  // bytes used up to and including UMSCreated
inline constexpr int kMaxEvents = 250;
inline constexpr int kMaxComponents = 72;
inline constexpr int kMaxBoards = 50;
inline constexpr int kMaxRows = 25;  // traveller lines per board
inline constexpr int kMaxTables = 25;
inline constexpr int kMaxRounds = 45;
inline constexpr int kMaxPlayers = 100;
inline constexpr int kMaxSplitSlots = 5;

// Event kinds
inline constexpr uint8_t kKindNew = 99;
inline constexpr uint8_t kKindOneWinner = 3;
inline constexpr uint8_t kKindFourWinner = 4;
inline constexpr uint8_t kKindMultiSection = 9;
inline constexpr uint8_t kKindMultiSession = 10;

// Score codes of a traveller line
inline constexpr int16_t kScoreNoResult = 1;

struct TravellerRow {
  uint8_t North = 0, South = 0, East = 0, West = 0;
  uint8_t Contract = 0;   // 0 none, 1 PASS, 2..106
  char Declarer = ' ';    // 'N', 'S', 'E', 'W' or ' '
  uint8_t Lead = 0;       // 0..116
  uint8_t Result = 0;     // 0 none, 1..13 down, 14 made, 15..20 overtricks
  int16_t Score = 0;      // see the score codes
};

struct SplitItem {
  uint8_t Percent = 0;
  int16_t Score = 0;
  std::string Side;  // "NS", "EW" or "Both" (stored as "NS  ", "EW  ", "Both")
};

struct SplitScore {
  int16_t InUse = 0;  // -1 holds a weighted score, 0 free
  uint8_t Board = 0;
  uint8_t Row = 0;
  std::array<SplitItem, 6> Items{};  // 1..5
};

struct MPScaleRow {
  int16_t LowPlace = 0;
  float BandTop = 0;
  float Decrement = 0;
};

struct LinkRow {
  uint8_t Section = 0, FromPlayer = 0, ToPlayer = 0, NextSection = 0, NextFromPlayer = 0, NextToPlayer = 0;
};

struct PrizeRow {
  std::string Category;  // one character
  uint8_t Places = 0;
};

struct EventRecord {
  std::array<float, 101> PlayerAdjust{};
  uint8_t BMUpdateFromRound = 0;
  uint8_t Reserved1 = 0;
  std::array<std::array<TravellerRow, 26>, 51> Travellers{};  // [board 1..50][row 1..25]
  uint8_t BoardsPerSet = 0;
  std::string BridgeWebsClub;
  std::string BridgeWebsCode;
  uint8_t ButlerDrops = 0;
  std::array<float, 101> PlayerCarry{};
  std::array<std::string, 101> PlayerCategory{};
  std::string ClubNumber;
  std::string ClubName;
  std::array<int16_t, 73> Components{};
  std::string ContactEmail;
  std::string ContactName;
  std::string ContactPhone;
  std::string Country;
  std::string HandRecordFile;
  std::string Director;
  float GPLowestAwardA = 0, GPLowestAwardB = 0, GPLowestAwardC = 0, GPLowestAwardD = 0;
  float GPTopAwardA = 0, GPTopAwardB = 0, GPTopAwardC = 0, GPTopAwardD = 0;
  int16_t GPPercentA = 0, GPPercentB = 0, GPPercentC = 0, GPPercentD = 0;
  int16_t Reserved2 = 0;
  uint8_t P2PCharged = 0;
  std::string EventDate;
  std::string EventName;
  std::string EventCode;
  int16_t EventNo = 0;
  bool DeductGreenAwards = false;
  float MatchDrawnGreenAward = 0;
  bool MPRoundUp = false;
  float MatchWonGreenAward = 0;
  std::array<MPScaleRow, 21> MPSpecialScale{};
  uint8_t LastBoard = 0;
  bool InSection = false;
  bool LinkSaved = false;
  std::array<LinkRow, 73> LinkRows{};
  uint8_t FirstBoard = 0;
  int16_t MatchDrawnLocalAward = 0, MatchWonLocalAward = 0, LowestLocalAward = 0, TopLocalAward = 0;
  std::array<int16_t, 51> BoardRows{};
  std::array<uint8_t, 101> PlayerMissing{};
  uint8_t Phantom = 0;
  std::array<std::array<std::array<uint8_t, 6>, 46>, 26> Seating{};  // [table][round][slot]
  uint8_t MovementIndex = 0;
  uint8_t EventKind = 0;
  bool BluePointed = false;
  uint8_t ChangeToGreenAfterMatch = 0;
  uint8_t ClubFactor = 0;
  uint8_t MPEventType = 0;
  uint8_t MPNumBoards = 0;
  int16_t MPNumTables = 0;
  std::string MPScale;
  std::array<std::string, 101> PlayerNames{};
  std::array<uint8_t, 101> PlayerNGx{};
  std::string EventNote;
  std::array<int16_t, 51> BoardRowsEntered{};
  int16_t LocalNumberOfAwards = 0;
  int16_t PlayerCount = 0;
  uint8_t RoundCount = 0;
  uint8_t ComponentCount = 0;
  uint8_t SessionCount = 0;
  int16_t TableCount = 0;
  bool OneWinnerOverride = false;
  std::array<PrizeRow, 21> Prizes{};
  std::string Scorer;
  uint8_t Scoring = 0;
  std::string SectionName;
  int16_t SessionNo = 0;
  bool SimpleMPs = false;
  std::array<SplitScore, 6> SplitScores{};
  bool Stratified = false;
  std::array<std::string, 101> PlayerStratLevel{};
  int16_t StratOption = 0;
  bool BridgeWebsUploaded = false;
  int16_t Reserved3 = 0;
  bool UMSCreated = false;
};

// Where a field's element sits: a name pattern whose '#' marks are replaced by the indices,
// e.g. "Seating(#,#,#)" with i, j, k.
struct FieldName {
  const char* pattern;
  int i = 0, j = 0, k = 0;
};

// Calls the visitor for every stored field of the record in file order:
//   v.Byte(name, uint8_t&), v.Integer(name, int16_t&), v.Boolean(name, bool&), v.Single(name, float&),
//   v.Char(name, char&), v.Text(name, std::string&, width), v.Skip(bytes)
// Encoding, decoding, showing and setting fields all walk this one description of the layout.
template <class V>
void VisitEventRecord(EventRecord& r, V& v) {
  for (int i = 1; i <= 100; ++i) v.Single(FieldName{"PlayerAdjust(#)", i}, r.PlayerAdjust[i]);
  v.Byte(FieldName{"BMUpdateFromRound"}, r.BMUpdateFromRound);
  v.Byte(FieldName{"Reserved1"}, r.Reserved1);
  for (int b = 1; b <= kMaxBoards; ++b) {
    v.Skip(12);  // row 0 is never used
    for (int row = 1; row <= kMaxRows; ++row) {
      TravellerRow& t = r.Travellers[b][row];
      v.Byte(FieldName{"Travellers(#,#).North", b, row}, t.North);
      v.Byte(FieldName{"Travellers(#,#).South", b, row}, t.South);
      v.Byte(FieldName{"Travellers(#,#).East", b, row}, t.East);
      v.Byte(FieldName{"Travellers(#,#).West", b, row}, t.West);
      v.Byte(FieldName{"Travellers(#,#).Contract", b, row}, t.Contract);
      v.Char(FieldName{"Travellers(#,#).Declarer", b, row}, t.Declarer);
      v.Byte(FieldName{"Travellers(#,#).Lead", b, row}, t.Lead);
      v.Byte(FieldName{"Travellers(#,#).Result", b, row}, t.Result);
      v.Integer(FieldName{"Travellers(#,#).Score", b, row}, t.Score);
      v.Skip(2);  // reserved
    }
  }
  v.Byte(FieldName{"BoardsPerSet"}, r.BoardsPerSet);
  v.Text(FieldName{"BridgeWebsClub"}, r.BridgeWebsClub, 30);
  v.Text(FieldName{"BridgeWebsCode"}, r.BridgeWebsCode, 20);
  v.Byte(FieldName{"ButlerDrops"}, r.ButlerDrops);
  for (int i = 1; i <= 100; ++i) v.Single(FieldName{"PlayerCarry(#)", i}, r.PlayerCarry[i]);
  for (int i = 1; i <= 100; ++i) v.Text(FieldName{"PlayerCategory(#)", i}, r.PlayerCategory[i], 4);
  v.Text(FieldName{"ClubNumber"}, r.ClubNumber, 6);
  v.Text(FieldName{"ClubName"}, r.ClubName, 30);
  for (int i = 1; i <= kMaxComponents; ++i) v.Integer(FieldName{"Components(#)", i}, r.Components[i]);
  v.Text(FieldName{"ContactEmail"}, r.ContactEmail, 60);
  v.Text(FieldName{"ContactName"}, r.ContactName, 30);
  v.Text(FieldName{"ContactPhone"}, r.ContactPhone, 30);
  v.Text(FieldName{"Country"}, r.Country, 30);
  v.Text(FieldName{"HandRecordFile"}, r.HandRecordFile, 50);
  v.Text(FieldName{"Director"}, r.Director, 30);
  v.Single(FieldName{"GPLowestAwardA"}, r.GPLowestAwardA);
  v.Single(FieldName{"GPLowestAwardB"}, r.GPLowestAwardB);
  v.Single(FieldName{"GPLowestAwardC"}, r.GPLowestAwardC);
  v.Single(FieldName{"GPLowestAwardD"}, r.GPLowestAwardD);
  v.Single(FieldName{"GPTopAwardA"}, r.GPTopAwardA);
  v.Single(FieldName{"GPTopAwardB"}, r.GPTopAwardB);
  v.Single(FieldName{"GPTopAwardC"}, r.GPTopAwardC);
  v.Single(FieldName{"GPTopAwardD"}, r.GPTopAwardD);
  v.Integer(FieldName{"GPPercentA"}, r.GPPercentA);
  v.Integer(FieldName{"GPPercentB"}, r.GPPercentB);
  v.Integer(FieldName{"GPPercentC"}, r.GPPercentC);
  v.Integer(FieldName{"GPPercentD"}, r.GPPercentD);
  v.Integer(FieldName{"Reserved2"}, r.Reserved2);
  v.Byte(FieldName{"P2PCharged"}, r.P2PCharged);
  v.Text(FieldName{"EventDate"}, r.EventDate, 10);
  v.Text(FieldName{"EventName"}, r.EventName, 40);
  v.Text(FieldName{"EventCode"}, r.EventCode, 6);
  v.Integer(FieldName{"EventNo"}, r.EventNo);
  v.Boolean(FieldName{"DeductGreenAwards"}, r.DeductGreenAwards);
  v.Single(FieldName{"MatchDrawnGreenAward"}, r.MatchDrawnGreenAward);
  v.Boolean(FieldName{"MPRoundUp"}, r.MPRoundUp);
  v.Single(FieldName{"MatchWonGreenAward"}, r.MatchWonGreenAward);
  for (int i = 1; i <= 20; ++i) {
    v.Integer(FieldName{"MPSpecialScale(#).LowPlace", i}, r.MPSpecialScale[i].LowPlace);
    v.Single(FieldName{"MPSpecialScale(#).BandTop", i}, r.MPSpecialScale[i].BandTop);
    v.Single(FieldName{"MPSpecialScale(#).Decrement", i}, r.MPSpecialScale[i].Decrement);
  }
  v.Byte(FieldName{"LastBoard"}, r.LastBoard);
  v.Boolean(FieldName{"InSection"}, r.InSection);
  v.Boolean(FieldName{"LinkSaved"}, r.LinkSaved);
  for (int i = 1; i <= kMaxComponents; ++i) {
    LinkRow& l = r.LinkRows[i];
    v.Byte(FieldName{"LinkRows(#).Section", i}, l.Section);
    v.Byte(FieldName{"LinkRows(#).FromPlayer", i}, l.FromPlayer);
    v.Byte(FieldName{"LinkRows(#).ToPlayer", i}, l.ToPlayer);
    v.Byte(FieldName{"LinkRows(#).NextSection", i}, l.NextSection);
    v.Byte(FieldName{"LinkRows(#).NextFromPlayer", i}, l.NextFromPlayer);
    v.Byte(FieldName{"LinkRows(#).NextToPlayer", i}, l.NextToPlayer);
  }
  v.Byte(FieldName{"FirstBoard"}, r.FirstBoard);
  v.Integer(FieldName{"MatchDrawnLocalAward"}, r.MatchDrawnLocalAward);
  v.Integer(FieldName{"MatchWonLocalAward"}, r.MatchWonLocalAward);
  v.Integer(FieldName{"LowestLocalAward"}, r.LowestLocalAward);
  v.Integer(FieldName{"TopLocalAward"}, r.TopLocalAward);
  for (int i = 1; i <= kMaxBoards; ++i) v.Integer(FieldName{"BoardRows(#)", i}, r.BoardRows[i]);
  for (int i = 1; i <= 100; ++i) v.Byte(FieldName{"PlayerMissing(#)", i}, r.PlayerMissing[i]);
  v.Byte(FieldName{"Phantom"}, r.Phantom);
  // The first index varies fastest.
  for (int s = 1; s <= 5; ++s)
    for (int rd = 1; rd <= kMaxRounds; ++rd)
      for (int t = 1; t <= kMaxTables; ++t) v.Byte(FieldName{"Seating(#,#,#)", t, rd, s}, r.Seating[t][rd][s]);
  v.Byte(FieldName{"MovementIndex"}, r.MovementIndex);
  v.Byte(FieldName{"EventKind"}, r.EventKind);
  v.Boolean(FieldName{"BluePointed"}, r.BluePointed);
  v.Byte(FieldName{"ChangeToGreenAfterMatch"}, r.ChangeToGreenAfterMatch);
  v.Byte(FieldName{"ClubFactor"}, r.ClubFactor);
  v.Byte(FieldName{"MPEventType"}, r.MPEventType);
  v.Byte(FieldName{"MPNumBoards"}, r.MPNumBoards);
  v.Integer(FieldName{"MPNumTables"}, r.MPNumTables);
  v.Text(FieldName{"MPScale"}, r.MPScale, 2);
  for (int i = 1; i <= 100; ++i) v.Text(FieldName{"PlayerNames(#)", i}, r.PlayerNames[i], 31);
  for (int i = 1; i <= 100; ++i) v.Byte(FieldName{"PlayerNGx(#)", i}, r.PlayerNGx[i]);
  v.Text(FieldName{"EventNote"}, r.EventNote, 100);
  for (int i = 1; i <= kMaxBoards; ++i) v.Integer(FieldName{"BoardRowsEntered(#)", i}, r.BoardRowsEntered[i]);
  v.Integer(FieldName{"LocalNumberOfAwards"}, r.LocalNumberOfAwards);
  v.Integer(FieldName{"PlayerCount"}, r.PlayerCount);
  v.Byte(FieldName{"RoundCount"}, r.RoundCount);
  v.Byte(FieldName{"ComponentCount"}, r.ComponentCount);
  v.Byte(FieldName{"SessionCount"}, r.SessionCount);
  v.Integer(FieldName{"TableCount"}, r.TableCount);
  v.Boolean(FieldName{"OneWinnerOverride"}, r.OneWinnerOverride);
  for (int i = 1; i <= 20; ++i) {
    v.Text(FieldName{"Prizes(#).Category", i}, r.Prizes[i].Category, 1);
    v.Byte(FieldName{"Prizes(#).Places", i}, r.Prizes[i].Places);
  }
  v.Text(FieldName{"Scorer"}, r.Scorer, 30);
  v.Byte(FieldName{"Scoring"}, r.Scoring);
  v.Text(FieldName{"SectionName"}, r.SectionName, 30);
  v.Integer(FieldName{"SessionNo"}, r.SessionNo);
  v.Boolean(FieldName{"SimpleMPs"}, r.SimpleMPs);
  for (int i = 1; i <= kMaxSplitSlots; ++i) {
    SplitScore& s = r.SplitScores[i];
    v.Integer(FieldName{"SplitScores(#).InUse", i}, s.InUse);
    v.Byte(FieldName{"SplitScores(#).Board", i}, s.Board);
    v.Byte(FieldName{"SplitScores(#).Row", i}, s.Row);
    for (int j = 1; j <= 5; ++j) {
      v.Byte(FieldName{"SplitScores(#).Items(#).Percent", i, j}, s.Items[j].Percent);
      v.Skip(1);  // reserved
      v.Integer(FieldName{"SplitScores(#).Items(#).Score", i, j}, s.Items[j].Score);
      v.Text(FieldName{"SplitScores(#).Items(#).Side", i, j}, s.Items[j].Side, 4);
    }
  }
  v.Boolean(FieldName{"Stratified"}, r.Stratified);
  for (int i = 1; i <= 100; ++i) v.Text(FieldName{"PlayerStratLevel(#)", i}, r.PlayerStratLevel[i], 1);
  v.Integer(FieldName{"StratOption"}, r.StratOption);
  v.Boolean(FieldName{"BridgeWebsUploaded"}, r.BridgeWebsUploaded);
  v.Integer(FieldName{"Reserved3"}, r.Reserved3);
  v.Boolean(FieldName{"UMSCreated"}, r.UMSCreated);
}

// The 32767-byte slot image: numbers little-endian, texts Windows-1252 padded with spaces and
// cut to their width, reserved bytes and the tail zero.
void EncodeEventRecord(const EventRecord& r, uint8_t* slot);
std::string EncodeEventRecord(const EventRecord& r);
// Decodes a slot image (texts with trailing spaces and NULs trimmed). A short image reads as if
// zero-filled.
void DecodeEventRecord(std::string_view slot, EventRecord& r);
// The same, but of the texts only those named in texts (e.g. {"EventName"}); every other text of r
// is left as it was. For a reader of many slots that shows a few texts: the numbers, which
// CheckEventRecord judges, are all decoded, and decoding the hundreds of player texts is most of
// the work.
void DecodeEventRecord(std::string_view slot, EventRecord& r, std::initializer_list<std::string_view> texts);

// Checks every count and index the program uses to reach into its tables. Returns the empty text
// when the record is sound, else what is wrong with it.
std::string CheckEventRecord(const EventRecord& r);

// "Field=value" lines for every non-zero, non-blank field, in record order.
std::string FormatFieldName(const FieldName& f);
std::string FormatSingle(float v);
void ListEventFields(EventRecord& r, void (*emit)(void*, const std::string&, const std::string&), void* ctx);
// Sets one field by its name ("EventName", "Seating(1,2,3)", "Travellers(4,1).Score").
// Returns the empty text on success, else the reason.
std::string SetEventField(EventRecord& r, const std::string& name, const std::string& value);

}  // namespace marvolt
