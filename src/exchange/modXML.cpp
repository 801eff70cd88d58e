/*
 * Produces the USEBIO XML results file of an event and a plain-text report for the scorer.
 * P2PWriteFile checks received scores, line movements and club details, chooses both file paths,
 * and calls BuildUsebio. BuildUsebio runs one UsebioBuilder, whose Build ranks the event through
 * Rank and writes Header, then Session, Participants and Board through a single XmlWriter. While
 * writing, it builds up the report lines and the UNMATCHED count. After both files are written,
 * the event and its components are flagged and backed up. The remaining public functions handle
 * the XML folder and DTD settings, the session list and counts, scale names and file names.
 */
#include "exchange/modXML.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include "exchange/XmlWriter.h"
#include "masterpoints/modMasterpoints.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/viewer.h"
#include "players/modCodeTables.h"
#include "reports/modPrizes.h"
#include "reports/modRanks.h"
#include "scoring/Rounding.h"
#include "scoring/modContracts.h"
#include "scoring/modMatchPoints.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "setup/modEventDetails.h"
#include "setup/modNames.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace {

constexpr const char* kModule = "modXML";
constexpr const char* kRoot = "USEBIO";
constexpr const char* kDefaultDTDBase = "https://www.usebio.org";

// Negative indices are clamped to 0 before indexing, so an out-of-range player index reads slot 0
// instead of wrapping to a huge size_t.
std::size_t At(int i) { return static_cast<std::size_t>(std::max(i, 0)); }

// A number with k decimals and a full stop, whatever the locale: the decimal the value stands
// for, rounded half away from zero.
std::string Fixed(double v, int k) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, RoundHalfAway(v, k), std::chars_format::fixed, k);
  return std::string(buf, r.ptr);
}
// The float counterpart of Fixed, fixed at two decimals, for the single-precision totals.
std::string Fixed2Single(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, RoundHalfAwaySingle(v, 2), std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

// "#00": a whole number of at least two digits; a code that is no number is written as it is.
std::string TwoDigits(const std::string& code) {
  const std::string c = TrimSpaces(code);
  int v = 0;
  // For example, "7" gives "07", " 12 " gives "12", and "A1" or "-3" is returned trimmed and
  // unchanged.
  if (!ParseWholeNumber(c, v) || v < 0) return c;
  return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

bool AllDigits(const std::string& s) {
  // An empty text is not a number, so a blank membership number counts as unmatched.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsMulti(int n) { return Events(n).EventKind == kKindMultiSession; }

// "dd/mm/yyyy" pieces; the text itself where the date has no such piece.
std::string DatePiece(const std::string& date, std::size_t pos, std::size_t len) {
  // Return "" when the text is too short. Positions 0, 3 and 6 take the day, month and year of
  // "dd/mm/yyyy".
  return date.size() >= pos + len ? date.substr(pos, len) : std::string();
}

std::string ShortMonthName(const std::string& mm) {
  int m = 0;
  // A month outside 1..12, or one that is not a number, is returned as it came.
  if (!ParseWholeNumber(mm, m) || m < 1 || m > 12) return mm;
  return MonthList()[At(m - 1)];
}

bool IsScotland(const EventRecord& e) { return Lower(TrimSpaces(e.Country)) == "scotland"; }
bool IsEngland(const EventRecord& e) { return Lower(TrimSpaces(e.Country)) == "england"; }
bool HasEventIdentifier(const EventRecord& e) {
  // England is handled before this check where both apply, so these three countries are the ones
  // that get EVENT_IDENTIFIER.
  const std::string c = Lower(TrimSpaces(e.Country));
  return c == "australia" || c == "cyprus" || c == "scotland";
}

// The description of the event's code in its country's list (the event-type name of a Scottish
// event, the rate's name of an English one); "" when the list has none at that position.
std::string CodeDescription(const EventRecord& e) {
  const EventCodeList list = LoadEventCode(TrimSpaces(e.Country), TrimSpaces(e.ClubName));
  // P2PCharged is the position in the code list loaded for the event's country and club.
  if (e.P2PCharged < list.codes.size()) return list.codes[e.P2PCharged].description;
  return {};
}

const char* BoardScoringMethod(int scoring) {
  switch (scoring) {
    case kCrossImpsNF: case kCrossImpsF: case kCrossImpsQ: return "CROSS_IMPS";
    case kButlerF: case kButler: return "BUTLER_IMPS";
    case kAggregate: return "AGGREGATE";
    // Any other scoring method is reported as match points.
    default: return "MATCH_POINTS";
  }
}

const char* PointsName(int scoring) {
  switch (scoring) {
    case kCrossImpsNF: case kCrossImpsF: case kCrossImpsQ: return "CROSS_IMP_POINTS";
    case kButlerF: case kButler: return "BUTLER_POINTS";
    case kAggregate: return "AGGREGATE_POINTS";
    default: return "MATCH_POINTS";
  }
}

// The first width characters of a text, padded with blanks to width characters.
std::string PadRight(const std::string& utf8, std::size_t width) {
  std::string cut = Utf8Left(utf8, width);
  std::size_t chars = 0;
  // Characters are counted by their lead bytes (bytes that are not 10xxxxxx). For example, "Ann"
  // at width 5 gives "Ann" plus two blanks, and a longer name is cut to width characters.
  for (unsigned char c : cut) chars += (c & 0xC0) != 0x80;
  return cut + std::string(width - std::min(width, chars), ' ');
}

// One ranked view of the event: the totals of a session range, each player's place ("=" before
// a shared one), prize entry and, where asked, the masterpoint awards.
struct RankedView {
  // place and prize are indexed by player index from 1 to PlayerCount, and slot 0 is unused.
  // awards is set only when masterpoints were asked for.
  EventTotals t;
  MatchPointTables tables;
  std::vector<std::string> place, prize;
  std::optional<MasterpointAwards> awards;
};

// The prize entry a player's code stands for: the prize list's category that begins with it, so
// a category the list holds as several bytes is written whole.
std::string PrizeEntry(const EventRecord& e, char code) {
  // A blank or NUL code means no prize. The first category whose first byte matches wins, and with
  // no match the code alone is written.
  if (code == ' ' || code == '\0') return {};
  for (int i = 1; i <= kPrizeRows; ++i) {
    const std::string c = TrimSpaces(e.Prizes[At(i)].Category);
    if (!c.empty() && c[0] == code) return c;
  }
  return std::string(1, code);
}

std::unique_ptr<RankedView> Rank(int n, int low, int high, bool prizes, bool masterpoints) {
  auto v = std::make_unique<RankedView>();
  // The range 0..0 takes the totals of the whole event. The tables are kept so that Board can read
  // line results and tops from them.
  v->t = GetTotals(n, low, high, false, v->tables);
  EventTotals& t = v->t;
  v->place.assign(At(t.PlayerCount) + 1, "");
  v->prize.assign(At(t.PlayerCount) + 1, "");
  for (const RanksGroup& g : RanksGroups(n, t.PlayerCount)) {
    const Ranking& r = GetRanks(t, g.Players, false);
    // Players are visited in ranked order. A player whose tied rank is below 1 keeps an empty
    // place.
    for (int pos = 1; pos <= r.size(); ++pos) {
      const int j = r.CompRanked[At(pos)];
      const int rank = t.RankTied[At(j)];
      if (rank < 1) continue;
      // A rank is shared when EqualCompRank records more than one player at it, so two players at
      // 3 both get "=3".
      const bool tied = At(rank) < r.EqualCompRank.size() && r.EqualCompRank[At(rank)] > 1;
      v->place[At(j)] = (tied ? "=" : "") + std::to_string(rank);
    }
    if (prizes) {
      // Prizes are set over the whole totals, and each group copies only its own players' entries.
      const std::vector<char> p = SetPrizes(n, t);
      for (int j : g.Players)
        if (j >= 1 && j <= t.PlayerCount && At(j) < p.size()) v->prize[At(j)] = PrizeEntry(Events(n), p[At(j)]);
    }
  }
  if (masterpoints) {
    AwardFlags unused;
    // Awards are worked out over every player at once, after all groups have been ranked.
    v->awards = SetMPs(n, t, 1, t.PlayerCount, kMPKindRanks, unused);
  }
  return v;
}

// A participant: the overall player index of the totals and the number written for him.
struct Participant {
  // In a multisession event the number written is the overall index itself. Otherwise it is the
  // player's number from the totals.
  int j = 0;
  int number = 0;
};

// The SCORE of an artificial line: "A" + North-South and East-West percentages, two digits each.
std::string PercentScore(int ns, int ew) {
  auto two = [](int p) {
    // Each percentage is clamped to 0..99 and written as two digits. For example, 60 and 40 give
    // "A6040", and 5 and 95 give "A0595".
    p = std::clamp(p, 0, 99);
    return (p < 10 ? "0" : "") + std::to_string(p);
  };
  return "A" + two(ns) + two(ew);
}

class UsebioBuilder {
 public:
  // e_ is a reference to Events(n), so the builder sees the live record. One builder serves one
  // Build call, because the writer, the report lines and the unmatched count only grow.
  UsebioBuilder(int n, const UsebioOptions& o) : n_(n), o_(o), e_(Events(n)), multi_(IsMulti(n)) {}

  UsebioDocument Build(const std::filesystem::path& xmlPath);

 private:
  void Header(const RankedView& first, int sessions, bool resultsOnly, int boardsInPlay);
  void Session(const std::string& id, RankedView& v, int s, const RankedView* overall);
  void Participants(const std::vector<Participant>& players, const RankedView& v, const RankedView* overall,
                    bool report);
  void Board(const EventRecord& sec, int secEvent, int b, const RankedView& v, int s, const Links* links);
  int Mapped(int p, int secEvent, int s, const Links* links) const {
    // Without links, a player number passes through. With links, a number in section event
    // secEvent becomes its overall index and then the player linked to it in session s.
    if (!links) return p;
    return links->LinkedPlayer(s, links->PlayerIndex(p, secEvent));
  }
  void ReportLine(const std::string& name, const MemberRecord& m, const PlayerAward* award);

  int n_;
  UsebioOptions o_;
  const EventRecord& e_;
  bool multi_;
  XmlWriter w_;
  std::string reportPlayers_;
  int unmatched_ = 0;
};

void UsebioBuilder::ReportLine(const std::string& name, const MemberRecord& m, const PlayerAward* award) {
  // A number is taken only from a record with a PID. Anything that is not all digits is shown as
  // UNMATCHED and counted for the warning.
  const std::string number = m.PID != 0 ? TrimSpaces(m.NBONo) : std::string();
  std::string line = PadRight(name, 27);
  const std::string shown = AllDigits(number) ? number : "UNMATCHED";
  if (shown == "UNMATCHED") ++unmatched_;
  // The number is right-aligned in nine columns after the 27-column name.
  line += std::string(9 - std::min<std::size_t>(9, shown.size()), ' ') + shown;
  line += " " + (m.PID != 0 ? MasterPointLevel(m.MPRank) : std::string());
  if (award) {
    line += "  " + Fixed(award->Green, 2) + " GP ";
    // Blue points are held in hundredths, so Local 150 gives "1.50 BP". Otherwise the local points
    // are written whole, as "150 LP".
    if (e_.BluePointed) line += Fixed(award->Local / 100.0, 2) + " BP ";
    else line += std::to_string(award->Local) + " LP ";
  }
  reportPlayers_ += line + "\n";
}

void UsebioBuilder::Header(const RankedView& first, int sessions, bool resultsOnly, int boardsInPlay) {
  const bool v12 = o_.Version12;
  // The version choice sets the DTD file and the Version attribute. The base address comes from
  // UsebioDTDBase without a trailing slash.
  w_.Prologue(kRoot, UsebioDTDBase() + (v12 ? "/usebio/usebio_v1_2.dtd" : "/usebio/usebio_v1_1.dtd"));
  w_.Open(kRoot, {{"Version", v12 ? "1.2" : "1.1"}});
  w_.Comment("KV Event " + std::to_string(n_));
  w_.Blank();
  w_.Open("CLUB");
  // Cut to the field's 30 characters before anything is escaped, so no reference is broken.
  w_.Value("CLUB_NAME", Utf8Left(XmlTidy(e_.ClubName), 30));
  w_.Value("CLUB_ID_NUMBER", Utf8Left(XmlTidy(e_.ClubNumber), 6));
  w_.Close("CLUB");
  w_.Blank();
  w_.Open("EVENT", {{"EVENT_TYPE", "INDIVIDUAL"}});
  // The board scoring method and the LABELS block are written only in version 1.2.
  if (v12) {
    w_.Value("BOARD_SCORING_METHOD", BoardScoringMethod(e_.Scoring));
    if (o_.SectionLabels || o_.CategoryLabels) {
      w_.Open("LABELS");
      if (o_.SectionLabels) w_.Value("NAME", "Section");
      if (o_.CategoryLabels) w_.Value("NAME", "Category");
      w_.Close("LABELS");
    }
  }
  w_.Value("PROGRAM_NAME", kProgramTitle);
  w_.Value("PROGRAM_VERSION", MARVOLT_VERSION);
  // Both the all-sessions file and the results-only file are described as "All".
  const std::string sessionText = o_.Session == kUsebioAllSessions || resultsOnly ? "All" : std::to_string(o_.Session);
  w_.Value("EVENT_DESCRIPTION",
           IsScotland(e_) ? CodeDescription(e_) : XmlTidy(e_.EventName) + " Session " + sessionText);
  w_.Value("DATE", Utf8Left(XmlTidy(e_.EventDate), 10));
  w_.Value("MASTER_POINT_SCALE", MasterPointScaleName(e_.MPScale));
  const bool oneChosen = !resultsOnly && o_.Session != kUsebioAllSessions;
  // A single chosen session counts as 1. Otherwise the count comes from the boards in play.
  w_.Value("SESSION_COUNT", std::to_string(oneChosen ? 1 : UsebioSessionCount(boardsInPlay, sessions)));
  w_.Value("SECTION_COUNT",
           std::to_string(SessionSections(n_, multi_ ? std::clamp(o_.Session, 1, sessions) : 0).size()));
  int players = 0;
  // Players marked missing are left out of the count, as they are left out of PARTICIPANTS.
  for (int j = 1; j <= first.t.PlayerCount; ++j) players += !first.t.Missing[At(j)];
  w_.Value("PLAYERS", std::to_string(players));
  w_.Value("BOARDS_PLAYED", std::to_string(boardsInPlay));
  // The results-only file always carries rate "02" in place of the event's code.
  if (IsEngland(e_)) w_.Value("P2P_CHARGE_RATE", resultsOnly ? "02" : TwoDigits(e_.EventCode));
  else if (HasEventIdentifier(e_)) w_.Value("EVENT_IDENTIFIER", TwoDigits(e_.EventCode));
  // The flag depends only on whether a masterpoint scale is set, not on any award being made.
  w_.Value("MPS_AWARDED_FLAG", TrimSpaces(e_.MPScale).empty() ? "N" : "Y");
  // The block opens only if at least one contact field has text, and each empty field inside it is
  // skipped by Value.
  if (!XmlTidy(e_.ContactName).empty() || !XmlTidy(e_.ContactPhone).empty() || !XmlTidy(e_.ContactEmail).empty()) {
    w_.Open("CONTACT");
    w_.Value("FULL_NAME", e_.ContactName);
    w_.Value("TELEPHONE", e_.ContactPhone);
    w_.Value("EMAIL", e_.ContactEmail);
    w_.Close("CONTACT");
    w_.Blank();
  }
}

void UsebioBuilder::Participants(const std::vector<Participant>& players, const RankedView& v,
                                 const RankedView* overall, bool report) {
  const EventTotals& t = v.t;
  // A player whose exempt flag is set is written as RATEABLE="N". A player beyond the exempt list
  // is rateable.
  const std::vector<uint8_t> exempt = SetArrayNGSExempt(n_);
  w_.Open("PARTICIPANTS");
  for (const Participant& p : players) {
    const std::size_t j = At(p.j);
    // Indices outside the totals and players marked missing are skipped without any output.
    if (p.j < 1 || p.j > t.PlayerCount || t.Missing[j]) continue;
    w_.Blank();
    w_.Open("PLAYER", {{"RATEABLE", j < exempt.size() && exempt[j] ? "N" : "Y"}});
    w_.Value("PLAYER_NUMBER", std::to_string(p.number));
    if (o_.Version12) {
      // The category is cut to four characters before escaping.
      const std::string category = Utf8Left(XmlTidy(t.Category[j]), 4);
      if (o_.CategoryLabels && !category.empty()) {
        w_.Open("LABEL");
        w_.Value("NAME", "Category");
        w_.Value("VALUE", category);
        w_.Close("LABEL");
      }
      // The prizes go with the overall result: in the session that carries the masterpoints.
      const RankedView* prizes = overall ? overall : &v;
      if (o_.PrizeAwards && j < prizes->prize.size()) {
        const std::string& prize = prizes->prize[j];
        // A numeric prize is a qualifying place written with a Q, so "2" becomes "2Q". An empty
        // prize goes to PRIZE, which writes nothing.
        if (AllDigits(prize)) w_.Value("QUALIFY", prize + "Q");
        else w_.Value("PRIZE", prize);
      }
    }
    // A zero adjustment is left out.
    if (t.AdjustByPlayer[j] != 0) w_.Value("ADJUSTMENT", Fixed2Single(t.AdjustByPlayer[j]));
    // Match-point events report a percentage. Every other method reports the total score.
    if (t.IsMatchPointMethod()) w_.Value("PERCENTAGE", Fixed2Single(t.Percent[j]));
    else w_.Value("TOTAL_SCORE", Fixed2Single(t.TotalScore[j]));
    if (t.HasCarry) w_.Value("CARRY_FORWARD", Fixed2Single(t.CarryForward[j]));
    w_.Value("PLACE", v.place[j]);
    const PlayerAward* award = nullptr;
    // Awards are written only from the overall view, and only when they were worked out. The local
    // and green entries appear separately, and each only when above zero.
    if (overall && overall->awards && overall->awards->Computed) {
      award = &overall->awards->Player(p.j);
      if (award->Local > 0) {
        w_.Open("MASTER_POINTS");
        w_.Value("MASTER_POINTS_AWARDED", std::to_string(award->Local));
        w_.Value("MASTER_POINT_TYPE", e_.BluePointed ? "BLUE" : "BLACK");
        w_.Close("MASTER_POINTS");
      }
      if (award->Green > 0) {
        w_.Open("MASTER_POINTS");
        w_.Value("MASTER_POINTS_AWARDED", std::to_string(UsebioGreenHundredths(award->Green)));
        w_.Value("MASTER_POINT_TYPE", "GREEN");
        w_.Close("MASTER_POINTS");
      }
    }
    const std::string name = DecodeNumber(t.Names[j]);
    // A blank name gives an empty record with PID 0, so no club or national number is written and
    // the report line shows UNMATCHED.
    const MemberRecord m = TrimSpaces(t.Names[j]).empty() ? MemberRecord{} : GetNameDetails(t.Names[j]);
    w_.Value("PLAYER_NAME", name);
    if (m.PID != 0) w_.Value("CLUB_ID_NUMBER", std::to_string(m.PID));
    const std::string nbo = m.PID != 0 ? TrimSpaces(m.NBONo) : std::string();
    if (AllDigits(nbo)) w_.Value("NATIONAL_ID_NUMBER", nbo);
    w_.Close("PLAYER");
    // The report line reuses the award found above, which is null when this session carries no
    // overall view.
    if (report) ReportLine(XmlTidy(name), m, award);
  }
  w_.Close("PARTICIPANTS");
}

void UsebioBuilder::Board(const EventRecord& sec, int secEvent, int b, const RankedView& v, int s,
                          const Links* links) {
  w_.Blank();
  w_.Open("BOARD");
  w_.Value("BOARD_NUMBER", std::to_string(b));
  const std::string points = PointsName(e_.Scoring);
  // The board's top is read once and used for weighted and fouled lines.
  const int top = v.tables.BoardTop(b);
  for (int row = 1; row <= BoardLineCount(sec, b); ++row) {
    const TravellerRow& line = sec.Travellers[At(b)][At(row)];
    // Rows without a result are skipped, so a board may close with no traveller lines.
    if (!IsResult(line.Score)) continue;
    const LineValue value = v.tables.LineResults(secEvent, b, row);
    w_.Open("TRAVELLER_LINE");
    w_.Value("N_PLAYER_NUMBER", std::to_string(Mapped(line.North, secEvent, s, links)));
    w_.Value("S_PLAYER_NUMBER", std::to_string(Mapped(line.South, secEvent, s, links)));
    w_.Value("E_PLAYER_NUMBER", std::to_string(Mapped(line.East, secEvent, s, links)));
    w_.Value("W_PLAYER_NUMBER", std::to_string(Mapped(line.West, secEvent, s, links)));
    if (IsOrdinaryScore(line.Score)) {
      if (line.Contract != 0) {
        const std::string contract = TrimSpaces(ContractText(line.Contract));
        w_.Value("CONTRACT", contract);
        // Contract code 1 has no declarer and always writes TRICKS 0.
        if (line.Contract != 1 && line.Declarer != ' ') w_.Value("PLAYED_BY", std::string(1, line.Declarer));
        w_.Value("LEAD", TrimSpaces(LeadText(line.Lead)));
        if (line.Contract == 1) {
          w_.Value("TRICKS", "0");
        } else {
          // "=" is the level + 6; "-k" and "+k" count from there; no result, no TRICKS.
          const int level = contract.empty() ? 0 : contract[0] - '0';
          const std::string result = ResultText(line.Result);
          int tricks = -1;
          if (result == "=") tricks = level + 6;
          else if (!result.empty()) {
            int d = 0;
            if (ParseWholeNumber(result.substr(1), d)) tricks = level + 6 + (result[0] == '-' ? -d : d);
          }
          if (tricks >= 0 && tricks <= 13) w_.Value("TRICKS", std::to_string(tricks));
        }
      } else if (line.Score == 0) {
        w_.Value("TRICKS", "0");  // passed out without the contract entered
      }
      w_.Value("SCORE", std::to_string(line.Score));
    } else if (IsPercentageScore(line.Score)) {
      // The code is split into hundreds and units. For example, Score 16040 leaves 6040, which
      // gives 60 and 40, written as "A6040".
      const int code = line.Score - 10000;
      w_.Value("SCORE", PercentScore(code / 100, code % 100));
    } else {
      // Weighted and fouled lines: each side's points over the board's top, as percentages.
      if (top > 0)
        w_.Value("SCORE", PercentScore(static_cast<int>(RoundHalfAway(100.0 * value.NS / top, 0)),
                                       static_cast<int>(RoundHalfAway(100.0 * value.EW / top, 0))));
      else
        w_.Value("SCORE", "A5050");
    }
    // The element names follow the scoring method, for example NS_MATCH_POINTS or
    // EW_BUTLER_POINTS.
    w_.Value("NS_" + points, Fixed2Single(value.NS));
    w_.Value("EW_" + points, Fixed2Single(value.EW));
    w_.Close("TRAVELLER_LINE");
  }
  w_.Close("BOARD");
}

void UsebioBuilder::Session(const std::string& id, RankedView& v, int s, const RankedView* overall) {
  w_.Open("SESSION", {{"SESSION_ID", id}});
  std::optional<Links> links;
  // Links are used only in a multisession event, to map section players to overall indices.
  if (multi_) links = SetLinks();
  const std::vector<SectionRef> sections = SessionSections(n_, multi_ ? s : 0);
  // In other events the groups from FindSectionGroups are paired with the sections by position. A
  // section beyond the last group gets no participants.
  const std::vector<SectionGroup> groups = multi_ ? std::vector<SectionGroup>{} : FindSectionGroups(n_);
  // Report lines are built in the session that carries the overall view, or in the chosen session.
  const bool report = overall != nullptr || s == std::max(o_.Session, 1);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const SectionRef& sec = sections[i];
    w_.Open("SECTION", {{"SECTION_ID", sec.Record->SectionName}});
    std::vector<Participant> players;
    if (multi_) {
      // Section players are mapped to overall indices, and a player who maps to no index (0 or
      // less) is skipped.
      for (int p = 1; p <= std::clamp<int>(sec.Record->PlayerCount, 0, kMaxPlayers); ++p) {
        const int j = Mapped(p, sec.EventNo, s, &*links);
        if (j > 0) players.push_back({j, j});
      }
    } else if (i < groups.size()) {
      for (int j : groups[i].Players) players.push_back({j, v.t.PlayerNo[At(j)]});
    }
    Participants(players, v, overall, report);
    // The section's board range is clamped to 1..kMaxBoards.
    const int low = std::max<int>(sec.Record->FirstBoard, 1);
    const int high = std::min<int>(sec.Record->LastBoard, kMaxBoards);
    for (int b = low; b <= high; ++b) Board(*sec.Record, sec.EventNo, b, v, s, links ? &*links : nullptr);
    w_.Close("SECTION");
    w_.Blank();
  }
  w_.Close("SESSION");
}

UsebioDocument UsebioBuilder::Build(const std::filesystem::path& xmlPath) {
  // The scope keeps event n open for the whole build.
  OpenEventScope open(n_);
  const int sessions = multi_ ? std::max<int>(e_.SessionCount, 1) : 1;
  // A session beyond the event's last asks for the results-only file, which holds only
  // participants. The CLI's --results-only sets exactly sessions + 1.
  const bool resultsOnly = o_.Session > sessions;
  const bool all = o_.Session == kUsebioAllSessions;
  const bool masterpointsIncluded = all || resultsOnly;

  // The totals of the whole event (for "All" and the results-only file, with the awards).
  std::unique_ptr<RankedView> overall;
  std::unique_ptr<RankedView> chosen;
  // An event without a scale ("None") awards nothing: no awards are worked out, so no warning.
  if (masterpointsIncluded) overall = Rank(n_, 0, 0, o_.PrizeAwards, !TrimSpaces(e_.MPScale).empty());
  else chosen = Rank(n_, multi_ ? o_.Session : 0, multi_ ? o_.Session : 0, o_.PrizeAwards, false);
  RankedView& first = overall ? *overall : *chosen;
  // Boards in play feed both BOARDS_PLAYED and SESSION_COUNT in the header and the report.
  const int boardsInPlay = GatherMPFacts(n_, first.t, 1, first.t.PlayerCount).BoardsInPlay;

  Header(first, sessions, resultsOnly, boardsInPlay);
  if (resultsOnly) {
    w_.Open("SESSION", {{"SESSION_ID", "All"}});
    std::vector<Participant> players;
    // In the results-only file every player index is listed, numbered by its index, with no
    // boards.
    for (int j = 1; j <= first.t.PlayerCount; ++j) players.push_back({j, j});
    Participants(players, first, overall.get(), true);
    w_.Close("SESSION");
  } else if (all && multi_) {
    // Each session is ranked on its own. Session 1 carries the overall view, so the awards and
    // prizes appear once.
    for (int s = 1; s <= sessions; ++s) {
      std::unique_ptr<RankedView> v = Rank(n_, s, s, false, false);
      Session(std::to_string(s), *v, s, s == 1 ? overall.get() : nullptr);
    }
  } else {
    // An all-sessions file for an event that is not multisession writes that event as session 1.
    const int s = all ? 1 : o_.Session;
    Session(std::to_string(s), first, s, overall.get());
  }
  w_.Close("EVENT");
  w_.Close(kRoot);

  // The report for the scorer.
  auto label = [](const std::string& l, const std::string& value) {
    // The labels are padded to 19 columns, and a longer label is not cut.
    return l + std::string(19 - std::min<std::size_t>(19, l.size()), ' ') + value + "\n";
  };
  std::string head = "\nUMS FILE created in \n" + xmlPath.string() + "\n";
  head += "Use 'Go To '" + NBOCode() + " Club WebSite ' command to do the Upload\n";
  std::string body = "\n";
  body += label("CLUB NAME", XmlTidy(e_.ClubName));
  body += label("CLUB NUMBER", XmlTidy(e_.ClubNumber));
  const std::string sessionText = all || resultsOnly ? "All" : std::to_string(o_.Session);
  body += label("EVENT NAME", XmlTidy(e_.EventName) + " Session " + sessionText);
  body += label("EVENT DATE", XmlTidy(e_.EventDate));
  if (IsEngland(e_)) body += label("UMS RATE", resultsOnly ? "02" : CodeDescription(e_));
  else body += label("EVENT IDENTIFIER", TwoDigits(e_.EventCode));
  body += label("MASTERPOINT SCALE", MasterPointScaleName(e_.MPScale));
  body += label("STRATIFIED", e_.Stratified ? "Yes" : "No");
  body += label("SESSION COUNT", std::to_string(all || resultsOnly ? UsebioSessionCount(boardsInPlay, sessions) : 1));
  body += reportPlayers_;
  std::string warning;
  // The warning stands between the file's location and the details, so the scorer sees it before
  // uploading.
  if (unmatched_ > 0)
    warning = "Please resolve " + NBOCode() + " numbers for the " + std::to_string(unmatched_) +
              " UNMATCHED players before Upload\n";
  return {w_.bytes(), head + warning + body, unmatched_};
}

void MarkResultsFileMade(int n) {
  // The component events within 1..kMaxEvents are flagged too, and the backup runs after all flags
  // are set.
  Events(n).UMSCreated = true;
  for (int c : AllComponents(n))
    if (c >= 1 && c <= kMaxEvents) Events(c).UMSCreated = true;
  BackupEvent(n);
}

}  // namespace

std::filesystem::path XMLFolder() {
  std::string stored = TrimSpaces(ReadSetting("KV", "XMLFolder", "InitDirX"));
  // A blank setting falls back to the P2P folder under the program folder. The folder is created
  // on every call.
  std::filesystem::path folder = stored.empty() ? ProgramFolder() / "P2P" : std::filesystem::path(stored);
  MakeFolders(folder);
  return folder;
}

bool ChangeXMLFolder() {
  const std::optional<std::filesystem::path> chosen = dialogs().ChooseFolder("Change XML Folder", XMLFolder());
  // Cancelling the dialog, or choosing an empty path, leaves the setting unchanged and returns
  // false.
  if (!chosen || chosen->empty()) return false;
  WriteSetting("KV", "XMLFolder", "InitDirX", chosen->string());
  return true;
}

std::vector<std::string> UsebioSessionList() {
  std::vector<std::string> list{"All"};
  // The position of each entry is its session number, with 0 being "All", which is what
  // frmInternet relies on.
  for (int s = 1; s <= kUsebioMaxSession; ++s) list.push_back(std::to_string(s));
  return list;
}

std::string UsebioDTDBase() {
  // The https test is case-insensitive. Trailing slashes are stripped because Header adds
  // "/usebio/..." itself.
  std::string base = TrimSpaces(ReadSetting("KV", "XMLFolder", "DTDBase", kDefaultDTDBase));
  // Only an https address is named; anything else falls back to the published location.
  if (Lower(base).rfind("https://", 0) != 0) base = kDefaultDTDBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string CleanFileNamePart(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      out += '-';
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string MasterPointScaleName(const std::string& scaleCode) {
  static const std::map<std::string, std::string> names = {
      {"A", "Club"}, {"B", "District"}, {"C", "County"}, {"D", "Regional"}, {"E", "National"},
      {"FA", "Club Individual"}, {"FB", "District Individual"}, {"FC", "County Individual"},
      {"FD", "Regional Individual"}, {"FE", "National Individual"}, {"QA", "Club QualiFinal"},
      {"QB", "District QualiFinal"}, {"QC", "County QualiFinal"}, {"QD", "Regional QualiFinal"},
      {"QE", "National QualiFinal"}, {"AF", "Club Final"}, {"BF", "District Final"}, {"CF", "County Final"},
      {"DF", "Regional Final"}, {"EF", "National Final"}, {"SP", "Special"}, {"ZG", "Zeltan"}};
  // The code is trimmed and matched case-insensitively. For example, "fa" gives "Club Individual",
  // and a blank or unknown code gives "Unknown".
  const auto it = names.find(Upper(TrimSpaces(scaleCode)));
  return it == names.end() ? "Unknown" : it->second;
}

// Green points are written in hundredths, so 0.5 gives 50.
long long UsebioGreenHundredths(double green) { return static_cast<long long>(RoundUp(100 * green)); }

int UsebioSessionCount(int boardsPlayed, int sessions) {
  // For example, 48 boards give 2. With 90 boards, 3 sessions give 3 and 5 give 5. With 120
  // boards, 2 sessions give 4.
  if (boardsPlayed <= 35) return 1;
  if (boardsPlayed <= 71) return 2;
  if (boardsPlayed <= 99) return sessions >= 4 ? sessions : 3;
  return sessions >= 5 ? sessions : 4;
}

UsebioFileNames UsebioFiles(const std::filesystem::path& folder, int n, int chosenSession) {
  const EventRecord& e = Events(n);
  const std::string date = TrimSpaces(e.EventDate);
  const std::string dd = DatePiece(date, 0, 2), mm = DatePiece(date, 3, 2), yyyy = DatePiece(date, 6, 4);
  std::string stem;
  std::string sessionPart;
  if (IsScotland(e)) {
    std::string club = TrimSpaces(e.ClubNumber);
    std::replace(club.begin(), club.end(), '/', '-');
    // A Scottish file name has no session part, so the XML and the report differ only in their
    // extension.
    stem = "KVXML-" + club + "-" + yyyy + "-" + mm + "-" + dd + "-" + TrimSpaces(e.EventCode) + "-" +
           TrimSpaces(CodeDescription(e));
  } else {
    stem = "KV" + ShortMonthName(mm) + dd + "-" + yyyy + "-" + std::to_string(n);
    const int sessions = IsMulti(n) ? std::max<int>(e.SessionCount, 1) : 1;
    // Only a session within the event's range adds "-S" and the number. "All" and the results-only
    // choice leave it out.
    if (chosenSession >= 1 && chosenSession <= sessions) sessionPart = "-S" + std::to_string(chosenSession);
  }
  // The stem is cleaned once for both names. The report uses the stem without the session part.
  stem = CleanFileNamePart(stem);
  return {folder / (stem + sessionPart + ".xml"), folder / (stem + ".txt")};
}

UsebioDocument BuildUsebio(int n, const UsebioOptions& o, const std::filesystem::path& xmlPath) {
  return UsebioBuilder(n, o).Build(xmlPath);
}

UsebioOutcome P2PWriteFile(int n, const UsebioOptions& o) {
  UsebioOutcome out;
  // An event number out of range, or an empty slot, returns an outcome with nothing written and
  // nothing declined.
  if (n < 1 || n > kMaxEvents || Events(n).EventNo == 0) return out;
  Guarded("P2PWriteFile", kModule, Where::Module, [&] {
    OpenEventScope open(n);
    const EventRecord& e = Events(n);
    const ReceivedScores received = SetReceivedScores();
    // The question defaults to Cancel. Anything but OK marks the outcome as declined, which the
    // CLI turns into its "not answered" exit.
    if (received.Received != received.Expected &&
        MsgBox("Only Received " + std::to_string(received.Received) + " of " + std::to_string(received.Expected) +
                   " scores - Continue?",
               Buttons::OKCancel, Icon::Question, Answer::Cancel) != Answer::OK) {
      out.Declined = true;
      return;
    }
    // A multisession event needs links for every choice except session 1 alone.
    if (IsMulti(n) && o.Session != 1 && !Linked()) {
      MsgBox(kMsgSetLineMovements, Buttons::OK, Icon::Warning);
      return;
    }
    if (TrimSpaces(e.ClubName).empty() || TrimSpaces(e.ClubNumber).empty()) {
      MsgBox(kMsgSetClubDetails, Buttons::OK, Icon::Warning);
      return;
    }
    UsebioFileNames files;
    if (o.OutFile.empty()) {
      files = UsebioFiles(XMLFolder(), n, o.Session);
    } else {
      // A given file is made absolute. Its report takes the .txt extension, and if the file
      // already ends in .txt, the report becomes "r.txt.txt" rather than replacing it.
      files.Xml = std::filesystem::absolute(o.OutFile);
      files.Report = std::filesystem::path(files.Xml).replace_extension(".txt");
      if (files.Report == files.Xml) files.Report += ".txt";
      MakeFolders(files.Xml.parent_path());
    }
    const UsebioDocument doc = BuildUsebio(n, o, files.Xml);
    // The XML first: the report tells the scorer where it is, so it only exists beside a file.
    WriteFileAtomic(files.Xml, doc.Xml);
    // The report is converted to code page 1252 before writing. The XML bytes are already Latin-1
    // with references.
    WriteFileAtomic(files.Report, Utf8ToCp1252(doc.Report));
    out.Written = true;
    out.Xml = files.Xml;
    out.Report = files.Report;
    out.Unmatched = doc.Unmatched;
    // The event is flagged and backed up only after both files have been written.
    MarkResultsFileMade(n);
    if (o.ShowReport) OpenNotepad(files.Report);
    if (o.OpenXml) OpenNotepad(files.Xml);
  });
  return out;
}

}  // namespace marvolt
