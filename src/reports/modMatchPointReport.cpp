/*
 * Writes an event's match-point tables through a ReportWriter, as text or HTML. ReportMatchPoints
 * writes the heading and then walks either the component events of a master event or the sessions
 * of the event. For each one it builds a SessionResults and hands every section to
 * PrintMatchpoints. PrintMatchpoints prints either the cross-table followed by the section ranks,
 * or one to three score tables (by round, by board, by opponent) over a board range. GetRanks must
 * fill the totals' ranks before any table that shows them. In text, the writer's rules of "=" take
 * the place of the HTML borders.
 */
#include "reports/modMatchPointReport.h"

#include <algorithm>
#include <cstdio>

#include "platform/errors.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modRanks.h"
#include "reports/modReportFormat.h"
#include "reports/modScorecards.h"
#include "scoring/Rounding.h"
#include "shell/modEventList.h"

namespace marvolt {

namespace {

// Clamped so that a bad count can neither run a loop past kMaxPlayers nor go negative.
int PlayersOf(const EventRecord& r) { return std::clamp<int>(r.PlayerCount, 0, kMaxPlayers); }
// Only these two methods have a maximum and a percentage, so only they get the "Max" and "Percent"
// columns and rows.
bool IsMatchPointMethod(int m) { return m == kPairs || m == kUSPairs; }

// A sum rounded to 1 decimal, without a trailing zero: "4.5", "-3".
std::string OneDecimal(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", RoundHalfAway(v, 1));
  std::string text = buffer;
  // "4.0" loses its ".0" and becomes "4", but "0.5" keeps its form; the size check keeps a bare
  // "0" from being cut.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  // A negative sum that rounds to zero can print with a minus sign; after trimming it would read
  // "-0", so it is shown as "0".
  if (text == "-0") text = "0";
  return text;
}

// The title of the cross-table, after "Overall".
std::string CrossTableTitle(int method) {
  // Any other method gets no suffix, so the title is just the caller's word, such as "Overall".
  switch (method) {
    case kPairs:
    case kUSPairs:
      return " MATCHPOINTS";
    case kCrossImpsNF:
      return " CROSSIMPSN";
    case kCrossImpsF:
      return " CROSSIMPSF";
    case kCrossImpsQ:
      return " CROSSIMPSQ";
    case kButlerF:
      return " BUTLER IMPSF";
    case kButler:
      return " BUTLER IMPSN";
    default:
      return "";
  }
}

// The section ranks' heading of the total.
const char* SectionRanksHeading(int method) {
  // Match-point methods and any method not listed fall to the padded " Total    " heading.
  switch (method) {
    case kCrossImpsNF:
      return "Cross-ImpN(in Session))";
    case kCrossImpsF:
      return "Cross-ImpF(in Session))";
    case kCrossImpsQ:
      return "Cross-ImpQ(in Session))";
    case kButlerF:
      return "Butler-ImpF(in Session))";
    case kAggregate:
      return "Aggregate(in Session))";
    case kButler:
      return "Butler-ImpN(in Session))";
    default:
      return " Total    ";
  }
}

// The players of section i not marked missing, by number.
std::vector<int> ListedPlayers(const SessionResults& s, std::size_t i) {
  std::vector<int> players;
  // Player numbers run from 1; the missing flags are looked up through s.Index, which maps the
  // section and player to the totals' flat index.
  for (int p = 1; p <= PlayersOf(*s.Sections[i].Record); ++p)
    if (!s.Totals.Missing[s.Index(i, p)]) players.push_back(p);
  return players;
}

// A heading row: HTML heading cells; in text the headings between two rules of "=".
void HeadingRow(ReportWriter& w, const std::vector<std::string>& headings) {
  w.RowStart(RowColour::Heading);
  for (const std::string& h : headings) w.HdrCentre(h);
  // In HTML the row is simply closed; in text PrintHeadings writes the collected headings between
  // their rules.
  if (w.html())
    w.RowEnd();
  else
    w.PrintHeadings();
}

// How PrintMatchScores adds up a player's values.
enum class ScoresBy { Round, Board, Opponent };

// The value of player p of the section on a line of board b: the line's North-South value for
// North and South, its East-West value for East and West; false when he is not on a scored line.
bool PlayerValue(const SessionResults& s, std::size_t i, int b, int p, double& value) {
  // The first line of board b that seats p decides the result. A line seating him without a result
  // gives false, so the cross-table shows "-" rather than 0. On false, value is left as the caller
  // set it.
  const SectionRef& sec = s.Sections[i];
  const EventRecord& r = *sec.Record;
  for (int row = 1; row <= BoardLineCount(r, b); ++row) {
    const TravellerRow& line = r.Travellers[b][row];
    const bool ns = line.North == p || line.South == p;
    const bool ew = line.East == p || line.West == p;
    if (!ns && !ew) continue;
    if (line.Score == kScoreNoResult) return false;
    const LineValue v = s.Tables->LineResults(sec.EventNo, b, row);
    value = ns ? v.NS : v.EW;
    return true;
  }
  return false;
}

// The cross-table: every board of the section against every player.
void PrintMatchPointsSub(ReportWriter& w, const SessionResults& s, std::size_t i, const std::string& title) {
  const EventRecord& r = *s.Sections[i].Record;
  const EventTotals& t = s.Totals;
  const std::vector<int> players = ListedPlayers(s, i);
  // Six columns for the "Bd/Plr" column and eight for each player, matching the 8-character cell
  // patterns below; 3 players give a rule of 30.
  const std::string rule(6 + 8 * players.size(), '=');
  // HTML draws its own borders, so these rules go only into text.
  auto ruleLine = [&] {
    if (w.text()) w.WriteLine(rule);
  };
  if (w.text()) {
    w.EndLine();
    w.WriteLine(rule);
  }
  PrintSectionHeader(w, s.Session, r.SectionName);
  w.PrintTableStart(false);
  w.RowStart(RowColour::Title);
  // The title spans the board column plus one column per listed player.
  w.CellTHLeftColSpan(title + CrossTableTitle(s.Options.Scoring), static_cast<int>(players.size()) + 1);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  w.CellTHLeft("Bd/Plr");
  for (int p : players) w.CellTHCentre(FormatPattern(std::to_string(p), "     @@@"));
  w.RowEnd();
  ruleLine();
  // The board range is clamped to 1..kMaxBoards so that Travellers[b] stays in range even with a
  // bad record.
  for (int b = std::max<int>(r.FirstBoard, 1); b <= std::min<int>(r.LastBoard, kMaxBoards); ++b) {
    w.RowStart(RowColour::Data);
    char board[16];
    // Board 7 prints as "07    ", six characters, the width of "Bd/Plr".
    std::snprintf(board, sizeof board, "%02d    ", b);
    w.CellCentre(std::string(board));
    for (int p : players) {
      double v = 0;
      w.CellCentre(PlayerValue(s, i, b, p, v) ? FormatPattern(CardNumber(v), "  @@@@@@") : "       -");
    }
    w.RowEnd();
  }
  // Writes one row with a cell for each listed player; text receives the player's flat index, and
  // pattern sets the cell width.
  auto totalsRow = [&](const char* label, auto&& text, const char* pattern) {
    w.RowStart(RowColour::Data);
    w.CellLeft(label);
    for (int p : players) w.CellCentre(FormatPattern(text(s.Index(i, p)), pattern));
    w.RowEnd();
  };
  ruleLine();
  totalsRow(
      "Adjust", [&](int k) { return CardNumber(t.AdjustByPlayer[k]); }, "  @@@@@@");
  ruleLine();
  totalsRow(
      "Total ", [&](int k) { return CardNumber(t.TotalScore[k]); }, " @@@@@@@");
  ruleLine();
  // The maximum row follows only for match-point scoring, after the adjustment and total rows
  // every method has.
  if (IsMatchPointMethod(s.Options.Scoring)) {
    totalsRow(
        "Max   ", [&](int k) { return std::to_string(t.MaxScore[k]); }, " @@@@@@@");
    ruleLine();
  }
  w.EndLine();
  w.TableEnd();
}

// The section's players with their session totals and ranks.
// A shared rank takes "=" in the place of the pattern's last digit, so a table without ties keeps
// the columns it always had.
std::string MatchPointRank(const EventTotals& t, int k, const std::string& pattern) {
  // The tied text is asked for one column less than the pattern, so a tie's trailing "=" fills the
  // last column and the width stays the same.
  const std::string tied = TiedRankText(t, k, pattern.substr(0, pattern.size() - 1));
  if (!tied.empty() && tied.back() == '=') return tied;
  // An untied rank fills the whole pattern; a RankTied of 0 or below prints as blanks.
  return FormatPattern(t.RankTied[k] > 0 ? std::to_string(t.RankTied[k]) : "", pattern);
}

// Prints the section's rank table, reading RankTied, which the caller must have filled with
// GetRanks. It adds the "Max", "Prcent" and rank columns only for match-point methods. In text it
// ends with two empty lines.
void PrintSectionRanks(ReportWriter& w, const SessionResults& s, std::size_t i) {
  const EventRecord& r = *s.Sections[i].Record;
  const EventTotals& t = s.Totals;
  const bool mps = IsMatchPointMethod(s.Options.Scoring);
  PrintSectionHeader(w, s.Session, r.SectionName);
  w.PrintTableStart(false);
  // The spaces widen the "Player" heading to the width of the name cell's pattern.
  std::vector<std::string> headings = {" No.", std::string(28, ' ') + "  Player",
                                       SectionRanksHeading(s.Options.Scoring)};
  if (mps)
    for (const char* h : {"Max  ", "Prcent ", "Rank(in Session)"}) headings.push_back(h);
  HeadingRow(w, headings);
  for (int p : ListedPlayers(s, i)) {
    const int k = s.Index(i, p);
    w.RowStart(RowColour::Data);
    w.CellCentre(FormatPattern(std::to_string(p), "@@@   "));
    w.CellLeft(FormatPattern("  " + s.Names[k] + " ", "!" + std::string(32, '@')));
    w.CellCentre(FormatPattern(CardNumber(t.TotalScore[k]), "@@@@@@@"));
    if (mps) {
      w.CellCentre(FormatPattern(std::to_string(t.MaxScore[k]), "@@@@@@@"));
      w.CellCentre(FormatPattern(FormatTwoDecimals(t.Percent[k]), "@@@@@@@%"));
      w.CellCentre(MatchPointRank(t, k, " @@@@"));
    }
    w.RowEnd();
  }
  w.TableEnd();
  // Two empty lines separate this table from the next section in text; HTML tables are already
  // apart.
  if (!w.html()) {
    w.EndLine();
    w.EndLine();
  }
}

// Each player's values added up by round, by board or against each opponent, boards
// first..last of section i.
void PrintMatchScores(ReportWriter& w, const SessionResults& s, std::size_t i, int first, int last, ScoresBy by) {
  // Adds up each player's line values over the boards first..last and prints them grouped by
  // round, by board or by opponent. The caller must keep first and last within 1..kMaxBoards,
  // because they index the per-board arrays. The caller must also have filled RankTied, which the
  // rank column reads.
  const SectionRef& sec = s.Sections[i];
  const EventRecord& r = *sec.Record;
  const EventTotals& t = s.Totals;
  const int players = PlayersOf(r);
  const bool mps = IsMatchPointMethod(s.Options.Scoring);
  // One row more than the player count, because player numbers start at 1 and row 0 is unused.
  // With 10 players, np is 11 and a player's opponents sit at p * 11 + o.
  const std::size_t np = static_cast<std::size_t>(players) + 1, nb = static_cast<std::size_t>(kMaxBoards) + 1;

  std::vector<double> value(np * nb, 0.0), against(np * np, 0.0);
  // These flags tell a board or an opponent never played apart from a sum that happens to be zero.
  std::vector<char> played(np * nb, 0), met(np * np, 0);
  auto in = [&](int p) { return p >= 1 && p <= players; };
  for (int b = first; b <= last; ++b) {
    for (int row = 1; row <= BoardLineCount(r, b); ++row) {
      const TravellerRow& line = r.Travellers[b][row];
      // A line without a result adds nothing for anyone and sets no flag, so its players show "-".
      if (line.Score == kScoreNoResult) continue;
      const LineValue v = s.Tables->LineResults(sec.EventNo, b, row);
      const int seats[4] = {line.North, line.South, line.East, line.West};
      for (int k = 0; k < 4; ++k) {
        // Seat numbers outside 1..players are skipped so that the indexes stay inside the arrays.
        if (!in(seats[k])) continue;
        const std::size_t at = static_cast<std::size_t>(seats[k]) * nb + static_cast<std::size_t>(b);
        // Seats 0 and 1 are North and South and take the North-South value; East and West take the
        // East-West value.
        value[at] += k < 2 ? v.NS : v.EW;
        played[at] = 1;
      }
      // North plays against East and South against West.
      auto face = [&](int a, int o, float amount) {
        // Example: North 3 against East 5, with North-South 4.5 and East-West 1.5, adds 4.5 to 3's
        // cell for 5 and 1.5 to 5's cell for 3.
        if (!in(a) || !in(o)) return;
        const std::size_t at = static_cast<std::size_t>(a) * np + static_cast<std::size_t>(o);
        against[at] += amount;
        met[at] = 1;
      };
      face(line.North, line.East, v.NS);
      face(line.East, line.North, v.EW);
      face(line.South, line.West, v.NS);
      face(line.West, line.South, v.EW);
    }
  }

  // The column groups: single boards, rounds counted from the section's first board (cut to the
  // range), or opponents.
  struct Group {
    int from = 0, to = 0;
  };
  std::vector<Group> groups;
  const std::vector<int> listed = ListedPlayers(s, i);
  if (by == ScoresBy::Board) {
    for (int b = first; b <= last; ++b) groups.push_back({b, b});
  } else if (by == ScoresBy::Round) {
    // The board count per set is at least 1 so that the division below cannot be by zero.
    const int perSet = std::max<int>(r.BoardsPerSet, 1);
    const int origin = std::max<int>(r.FirstBoard, 1);
    // Grouping starts no earlier than the section's first board, so rounds stay aligned to the
    // section's sets.
    for (int b = std::max(first, origin); b <= last;) {
      // Example: origin 1, 3 boards a set, boards 2..8 give the groups 2-3, 4-6 and 7-8, because
      // each group ends at its set's last board or at last.
      const int end = std::min(last, origin + ((b - origin) / perSet + 1) * perSet - 1);
      groups.push_back({b, end});
      b = end + 1;
    }
  } else {
    // Each opponent column holds a listed player; from and to both hold the opponent's number.
    for (int p : listed) groups.push_back({p, p});
  }

  w.PrintTableStart(false);
  // The title spans every column: number, name, the groups, total, (maximum, percentage,) rank.
  const int columns = 2 + static_cast<int>(groups.size()) + (mps ? 4 : 2);
  const std::string title = "Session " + std::to_string(s.Session) + "  Section " + TrimSpaces(r.SectionName);
  w.RowStart(RowColour::Title);
  // Only HTML spans the counted columns; text passes 0.
  w.CellLeftColSpan(title, w.html() ? columns : 0);
  w.RowEnd();

  std::vector<std::string> headings;
  // Over the number and the name: two cells in HTML, 18 spaces in text.
  if (w.html())
    headings.push_back("");
  else
    headings.push_back(std::string(18, ' '));
  headings.push_back(by == ScoresBy::Board ? " Board" : by == ScoresBy::Round ? "Boards" : "  Pair");
  for (const Group& g : groups) {
    const std::string label =
        by == ScoresBy::Round ? std::to_string(g.from) + "-" + std::to_string(g.to) : std::to_string(g.from);
    headings.push_back(FormatPattern(label, " @@@@@"));
  }
  headings.push_back("   Total");
  if (mps) {
    headings.push_back("   Max");
    headings.push_back(" Percent");
  }
  headings.push_back("  Rank");
  std::size_t width = 0;
  // The summed heading widths give the length of the closing rule in text, so the rule matches the
  // heading line.
  for (const std::string& h : headings) width += TextWidth(h);
  HeadingRow(w, headings);

  for (int p : listed) {
    const int k = s.Index(i, p);
    w.RowStart(RowColour::Data);
    w.CellCentre(FormatPattern(std::to_string(p), "@@ "));
    w.CellLeft(FormatPattern(s.Names[k] + " ", "!" + std::string(20, '@')));
    for (const Group& g : groups) {
      std::string cell = "     -";
      if (by == ScoresBy::Opponent) {
        const std::size_t at = static_cast<std::size_t>(p) * np + static_cast<std::size_t>(g.from);
        if (met[at]) cell = FormatPattern(OneDecimal(against[at]), " @@@@@");
      } else if (played[static_cast<std::size_t>(p) * nb + static_cast<std::size_t>(g.from)]) {
        double sum = 0;
        for (int b = g.from; b <= g.to; ++b)
          sum += value[static_cast<std::size_t>(p) * nb + static_cast<std::size_t>(b)];
        cell = FormatPattern(OneDecimal(sum), " @@@@@");
      }
      w.CellCentre(cell);
    }
    w.CellCentre(FormatPattern(CardNumber(t.TotalScore[k]), "  @@@@@@"));
    if (mps) {
      w.CellCentre(FormatPattern(std::to_string(t.MaxScore[k]), "@@@@@@"));
      w.CellCentre(FormatPattern(FormatTwoDecimals(t.Percent[k]), "@@@@@@@%"));
    }
    // The rank appears for every method here, while the section rank table shows it only for match
    // points.
    w.CellCentre(MatchPointRank(t, k, "  @@@@"));
    w.RowEnd();
  }
  w.TableEnd();
  if (!w.html()) {
    w.EndLine();
    w.WriteLine(std::string(width, '='));
  }
}

}  // namespace

// Any of the three score options replaces the cross-table and section ranks with the chosen score
// tables.
void PrintMatchpoints(ReportWriter& w, SessionResults& s, std::size_t i, const MatchPointOptions& o) {
  const EventRecord& r = *s.Sections[i].Record;
  if (o.RoundByRound || o.BoardByBoard || o.PairByPair) {
    // A FirstBoard of 0 or below means the section's first board, and a later board is kept.
    // Example: a section of boards 1..24 with options 5..30 prints boards 5..24.
    const int first = o.FirstBoard <= 0 ? r.FirstBoard : std::max<int>(o.FirstBoard, r.FirstBoard);
    const int last = std::min({o.LastBoard, static_cast<int>(r.LastBoard), kMaxBoards});
    // An empty or invalid range prints nothing for this section and reports nothing.
    if (first < 1 || first > last) return;
    // Ranks are worked out before any table, because every score table prints the rank column.
    GetRanks(s.Totals, 1, s.PlayerCount(), false);
    bool printed = false;
    const std::pair<bool, ScoresBy> tables[] = {
        {o.RoundByRound, ScoresBy::Round}, {o.BoardByBoard, ScoresBy::Board}, {o.PairByPair, ScoresBy::Opponent}};
    for (const auto& [ticked, by] : tables) {
      if (!ticked) continue;
      // A page break point goes only between two tables of the same section, never before the
      // first.
      if (printed && o.LinePrint) w.PrintPageBreakPoint();
      PrintMatchScores(w, s, i, first, last, by);
      printed = true;
    }
    return;
  }
  PrintMatchPointsSub(w, s, i, "Overall");
  if (o.LinePrint) w.PrintPageBreakPoint();
  // Ranks are worked out after the cross-table and before the section rank table, which reads
  // them.
  GetRanks(s.Totals, 1, s.PlayerCount(), false);
  PrintSectionRanks(w, s, i);
}

void ReportMatchPoints(int n, const std::filesystem::path& file, int fileType, const MatchPointOptions& o, bool excel) {
  (void)excel;  // the spreadsheet form is the same HTML under another name
  // The event number is checked before Events(n) is looked up.
  if (n < 1 || n > kMaxEvents) throw MarvoltError(ErrSubscript, "Event " + std::to_string(n) + " is not 1 to 250");
  const EventRecord& event = Events(n);
  ReportWriter w(fileType, file);
  w.SetCountry(event.Country);
  const std::string title = TrimSpaces(ReportHeadingOf(event));
  // HTML gets the event title and "Matchpoints" as two H2 headings; text gets the title line
  // alone.
  if (w.html()) {
    w.PrintHTMHeader("MatchPoints", false);
    w.CellH2(title);
    w.EndLine();
    w.CellH2("Matchpoints");
    w.EndLine();
  } else {
    w.WriteLine(title);
  }

  const bool multi = event.EventKind == kKindMultiSession;
  // A multisession or multisection event is a master whose results sit in its component events.
  const bool master = multi || event.EventKind == kKindMultiSection;
  if (master && event.InSection) {
    // Components are counted per session (all under 0 when the event is not multisession).
    // SectionNo therefore picks the n-th component of its session. The count runs before the
    // session filter, so a position does not shift with it.
    std::vector<int> positionInSession(kMaxSessions + 1, 0);
    bool first = true;
    for (int e : AllComponents(n)) {
      const EventRecord& r = Events(e);
      // The session is clamped so that a bad SessionNo cannot index outside positionInSession.
      const int session = multi ? std::clamp<int>(r.SessionNo, 0, kMaxSessions) : 0;
      const int position = ++positionInSession[static_cast<std::size_t>(session)];
      if (multi && o.Session != 0 && r.SessionNo != o.Session) continue;
      if (o.SectionNo != 0 && position != o.SectionNo) continue;
      SessionResults s = SessionResultsFor(e, 0, false);
      // Components are separated by a page break, where sections elsewhere are separated only by a
      // page break point.
      if (!first && o.LinePrint) w.PrintPageBreak();
      first = false;
      for (std::size_t i = 0; i < s.Sections.size(); ++i) PrintMatchpoints(w, s, i, o);
    }
  } else {
    const int started = LastSessionStarted(n);
    bool first = true;
    // Every session started is walked. Without multisession the first pass asks for session 0 and
    // the loop stops after it.
    for (int s = 1; s <= started; ++s) {
      if (multi && o.Session != 0 && s != o.Session) continue;
      SessionResults results = SessionResultsFor(n, multi ? s : 0, false);
      for (std::size_t i = 0; i < results.Sections.size(); ++i) {
        // SectionNo counts from 1, while i counts from 0.
        if (o.SectionNo != 0 && static_cast<int>(i) + 1 != o.SectionNo) continue;
        if (!first && o.LinePrint) w.PrintPageBreakPoint();
        first = false;
        PrintMatchpoints(w, results, i, o);
      }
      if (!multi) break;
    }
  }
  w.PrintHTMFooter();
  w.Close();
}

}  // namespace marvolt
