#include "reports/modScorecards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "scoring/Rounding.h"
#include "scoring/modContracts.h"
#include "setup/modNames.h"
#include "setup/modProperties.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

int PlayersOf(const EventRecord& r) { return std::clamp<int>(r.PlayerCount, 0, kMaxPlayers); }

std::string Left(const std::string& text, int places) { return FormatPattern(text, "!" + std::string(places, '@')); }

bool IsMatchPointMethod(int m) { return m == kPairs || m == kUSPairs; }
bool IsCrossImpMethod(int m) { return m == kCrossImpsNF || m == kCrossImpsF || m == kCrossImpsQ; }
bool IsButlerMethod(int m) { return m == kButlerF || m == kButler; }
bool HasDatum(int m) { return IsButlerMethod(m) || m == kAggregate; }

// What a card names the event's unit by, before the total.
std::string MethodLabel(int method) {
  switch (method) {
    case kCrossImpsNF:
      return "XImps ";
    case kCrossImpsF:
      return "XImps/Comparisons Factored ";
    case kCrossImpsQ:
      return "XImps/Sqr(RC/2) Factored";
    case kButlerF:
      return "Butler Factored ";
    case kAggregate:
      return "Aggregate ";
    case kButler:
      return "Butler ";
    default:
      return "  Matchpoints ";
  }
}

// The label of the value row of the board grid.
std::string UnitLabel(int method) {
  if (IsMatchPointMethod(method)) return "MPs   ";
  if (IsCrossImpMethod(method)) return "XIMPs ";
  return " IMPs ";
}

// "-", "NS", "EW" or "All" by the standard cycle of 16 boards.
std::string VulShort(int board) {
  const bool ns = NSVulnerable(board), ew = EWVulnerable(board);
  return ns && ew ? "All" : ns ? "NS" : ew ? "EW" : "-";
}

// One board of a player's card.
struct BoardEntry {
  int Board = 0;
  bool Played = false;  // he sits on a line of the board
  bool Scored = false;  // ... and the line has a result
  char Direction = ' ';
  int Partner = 0;  // the partner's number in the section
  char Declarer = ' ';
  bool Star = false;  // both sides declared in the contract's strain on this board
  std::string Contract, Lead;
  std::string Score = "--", Value = "--";
  double Number = 0;  // the value rounded to 2 decimals, when Scored
  bool HasPercent = false;
  double Percent = 0;  // the value as a percentage of the board's top
  int Datum = 0;
};

char StrainOf(const TravellerRow& line) {
  const std::string& c = ContractText(line.Contract);
  return line.Contract >= 2 && c.size() >= 2 ? c[1] : ' ';
}

// The boards first..last of player p of section i, as his card shows them.
std::vector<BoardEntry> CollectBoards(const SessionResults& s, std::size_t i, int p, int first, int last) {
  const SectionRef& sec = s.Sections[i];
  const EventRecord& r = *sec.Record;
  const int method = s.Options.Scoring;
  std::vector<BoardEntry> boards;
  for (int b = first; b <= last; ++b) {
    BoardEntry e;
    e.Board = b;
    const int rows = BoardLineCount(r, b);
    // Lines declared in each strain by each side, for the "*" of a contested strain.
    int declared[2][128] = {};
    for (int row = 1; row <= rows; ++row) {
      const TravellerRow& line = r.Travellers[b][row];
      if (line.Score == kScoreNoResult) continue;
      const auto strain = static_cast<unsigned char>(StrainOf(line));
      if (strain >= 128) continue;
      if (line.Declarer == 'N' || line.Declarer == 'S') ++declared[0][strain];
      if (line.Declarer == 'E' || line.Declarer == 'W') ++declared[1][strain];
    }
    for (int row = 1; row <= rows && !e.Played; ++row) {
      const TravellerRow& line = r.Travellers[b][row];
      const int seats[4] = {line.North, line.South, line.East, line.West};
      const char* const letters = "NSEW";
      int seat = -1;
      for (int k = 0; k < 4; ++k)
        if (seats[k] == p) seat = k;
      if (seat < 0) continue;
      e.Played = true;
      e.Direction = letters[seat];
      e.Partner = seats[seat ^ 1];
      e.Declarer = line.Declarer;
      const bool northSouth = seat < 2;
      if (line.Score == kScoreNoResult) {
        e.Score.clear();
        e.Value.clear();
        continue;
      }
      e.Scored = true;
      if (line.Contract >= 1) {
        std::string text = ContractText(line.Contract) + ResultText(line.Result);
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        e.Contract = text;
        e.Lead = TrimSpaces(LeadText(line.Lead));
      }
      const auto strain = static_cast<unsigned char>(StrainOf(line));
      e.Star = strain != ' ' && strain < 128 && declared[0][strain] > 0 && declared[1][strain] > 0;
      e.Score = PlayerScoreText(line.Score, northSouth);
      const LineValue v = s.Tables->LineResults(sec.EventNo, b, row);
      const float own = northSouth ? v.NS : v.EW;
      e.Number = RoundHalfAwaySingle(own, 2);
      e.Value = CardNumber(e.Number);
      const int top = s.Tables->BoardTop(b);
      // A board played once under simple match points has a top of 0: no percentage.
      if (IsMatchPointMethod(method) && top != 0) {
        e.HasPercent = true;
        e.Percent = static_cast<double>(own) / top * 100.0;
      }
    }
    if (HasDatum(method) && e.Played) e.Datum = s.Tables->BoardDatum(b);
    boards.push_back(std::move(e));
  }
  return boards;
}

// The display name of player p of section i; "" when the number is none of the section's.
std::string PartnerName(const SessionResults& s, std::size_t i, int p) {
  return p >= 1 && p <= PlayersOf(*s.Sections[i].Record) ? s.Names[static_cast<std::size_t>(s.Index(i, p))] : "";
}

// What every card of one session needs besides its section.
struct CardContext {
  const EventRecord* Event = nullptr;  // the event reported
  const SessionResults* S = nullptr;
  const ScorecardOptions* O = nullptr;
  bool Master = false;  // multisession master: overall ranks and numbers
  int SessionCount = 1;
  const std::vector<int>* OverallRank = nullptr;
  const SeatingRecord* Seating = nullptr;
};

// The player's place in the next session, or "" when he plays no more.
std::string NextSessionText(const CardContext& c, int overall) {
  if (!c.Master || !c.Seating || overall < 1 || c.S->Session >= c.SessionCount) return {};
  const int next = c.S->Session + 1;
  for (int l = 1; l <= c.Seating->rounds(); ++l) {
    const SeatEntry& e = c.Seating->At(overall, next, l);
    if (e.Table == 0) continue;
    return " -> Session " + std::to_string(next) + " start at " + Upper(c.Seating->SectionName(e)) + " TABLE " +
           std::to_string(e.Table) + " " + std::string(1, e.Seat);
  }
  return {};
}

int OverallRankOf(const CardContext& c, int index) {
  if (!c.OverallRank) return 0;
  const int overall = index >= 1 && static_cast<std::size_t>(index) < c.S->Overall.size() ? c.S->Overall[index] : 0;
  return overall >= 1 && static_cast<std::size_t>(overall) < c.OverallRank->size() ? (*c.OverallRank)[overall] : 0;
}

std::string RankText(int rank) { return rank > 0 ? std::to_string(rank) : std::string(); }

// The totals line of a standard or expanded card.
std::string TotalsLine(const CardContext& c, int k) {
  const EventTotals& t = c.S->Totals;
  const int method = c.S->Options.Scoring;
  std::string line;
  if (t.AdjustByPlayer[k] != 0) line += "  Adjust = " + Left(CardNumber(t.AdjustByPlayer[k]), 4);
  if (IsMatchPointMethod(method) && !c.S->Options.SimpleMPs) line += "Neuberg Top " + std::to_string(c.S->NeubergTop());
  line += MethodLabel(method);
  line += Left(CardNumber(t.TotalScore[k]), 7);
  if (t.CarryForward[k] > 0) line += "  Carry " + CardNumber(t.CarryForward[k]);
  if (IsMatchPointMethod(method))
    line += "  MaxMps " + Left(std::to_string(t.MaxScore[k]), 7) + "Score " + FormatTwoDecimals(t.Percent[k]) + "%";
  if (method == kAggregate) line += "  Agg P/C " + FormatTwoDecimals(t.AggPercent[k]) + "%";
  line += "  Session Rank = " + Left(RankText(t.RankTied[k]), 3);
  if (c.Master) line += "  Current Rank = " + RankText(OverallRankOf(c, k));
  return line;
}

void TitleRow(ReportWriter& w, const std::string& text, int span) {
  w.RowStart(RowColour::Title);
  w.CellTHLeftColSpan(text, span);
  w.RowEnd();
}

// The colour of a board's column: good boards green, middling blue, poor red.
const char* BarColour(double share) {
  if (share >= 0.6) return "#2E7D32";
  if (share > 0.4) return "#1565C0";
  return "#C62828";
}

constexpr int kChartLevels = 10;  // cells in a column: a tenth of the scale each

// The column chart that ends a player's HTML card: a column a board he played, drawn with table
// cells only, so it shows in any browser and in the program's own window. Match points: the
// column is his percentage of the board's top. IMPs: columns rise from the middle for a gain and
// fall for a loss, scaled to his largest swing. Aggregate points have no chart.
void PrintBoardChart(ReportWriter& w, const std::vector<BoardEntry>& boards, int method, int span) {
  if (!w.html() || method == kAggregate) return;
  const bool mps = IsMatchPointMethod(method);
  std::vector<const BoardEntry*> shown;
  double scale = 0;
  for (const BoardEntry& e : boards) {
    if (!e.Scored || (mps && !e.HasPercent)) continue;
    shown.push_back(&e);
    scale = std::max(scale, std::fabs(e.Number));
  }
  if (shown.empty()) return;
  if (scale == 0) scale = 1;

  // Filled levels of each column: from the bottom (match points) or from the middle (IMPs),
  // negative for a loss.
  std::vector<int> filled;
  for (const BoardEntry* e : shown) {
    if (mps) {
      filled.push_back(static_cast<int>(std::lround(std::clamp(e->Percent, 0.0, 100.0) / 100 * kChartLevels)));
    } else {
      const int half = kChartLevels / 2;
      // Any swing shows: at least one cell.
      const int k =
          e->Number == 0
              ? 0
              : std::max(1, static_cast<int>(std::lround(std::min(std::fabs(e->Number) / scale, 1.0) * half)));
      filled.push_back(e->Number < 0 ? -k : k);
    }
  }
  auto colourOf = [&](std::size_t j) {
    if (mps) return BarColour(shown[j]->Percent / 100);
    return shown[j]->Number < 0 ? "#C62828" : "#2E7D32";
  };
  // Whether level l (1 = bottom) of column j is filled.
  auto isFilled = [&](std::size_t j, int l) {
    if (mps) return l <= filled[j];
    const int half = kChartLevels / 2;
    return filled[j] > 0 ? l > half && l <= half + filled[j] : l <= half && l > half + filled[j];
  };

  // The colour of level l (1 = bottom) of column j: its own colour where filled, else the track,
  // whose lower half is a shade darker so that the middle of the scale shows.
  auto colourAt = [&](std::size_t j, int l) -> std::string {
    if (isFilled(j, l)) return colourOf(j);
    return l > kChartLevels / 2 ? "#F0F0F0" : "#E2E2E2";
  };
  const std::string cellStyle = " STYLE=\"border:0;font-size:3pt;line-height:5px\"";
  std::string html = "<TR><TD COLSPAN=" + std::to_string(span) + " ALIGN=LEFT STYLE=\"border:0\">\r\n";
  html += "<DIV STYLE=\"text-align:left;font-family:Arial;font-size:8pt;font-weight:bold;margin-top:6px\">";
  html += mps ? "Percentage of the top, board by board" : "IMPs, board by board";
  html += "</DIV>\r\n";
  html += "<TABLE ALIGN=LEFT CELLSPACING=1 CELLPADDING=0 STYLE=\"width:auto;border:0;font-family:Arial\">\r\n";
  for (int l = kChartLevels; l >= 1; --l) {
    // The scale beside the columns: the top, the middle and the bottom.
    std::string axis;
    if (l == kChartLevels)
      axis = mps ? "100%" : "+" + CardNumber(scale);
    else if (l == kChartLevels / 2 + 1)
      axis = mps ? "50%" : "0";
    else if (l == 1)
      axis = mps ? "0%" : "-" + CardNumber(scale);
    html += "<TR><TD ALIGN=RIGHT NOWRAP STYLE=\"border:0;font-size:6pt;line-height:5px\">" + axis + "&nbsp;</TD>";
    for (std::size_t j = 0; j < shown.size(); ++j) {
      // A run of levels of one colour is one cell spanning its rows, written in the row of its
      // top level: a few cells a column instead of one a level keeps a page of cards small.
      const std::string c = colourAt(j, l);
      if (l < kChartLevels && colourAt(j, l + 1) == c) continue;
      int run = 1;
      while (l - run >= 1 && colourAt(j, l - run) == c) ++run;
      html += "<TD WIDTH=22" + (run > 1 ? " ROWSPAN=" + std::to_string(run) : std::string()) + " BGCOLOR=\"" + c +
              "\"" + cellStyle + ">&nbsp;</TD>";
    }
    html += "</TR>\r\n";
  }
  html += "<TR><TD STYLE=\"border:0;font-size:7pt\">Bd</TD>";
  for (const BoardEntry* e : shown)
    html += "<TD ALIGN=CENTER NOWRAP STYLE=\"border:0;font-size:7pt\" TITLE=\"" +
            HtmlEscape(mps ? FormatTwoDecimals(e->Percent) + "%" : e->Value) + "\">" + std::to_string(e->Board) +
            "</TD>";
  html += "</TR>\r\n</TABLE></TD></TR>";
  w.WriteLine(html);
}

// The board grid of a standard card: 16 boards a row.
void PrintBoardGrid(ReportWriter& w, const std::vector<BoardEntry>& boards, int method) {
  for (std::size_t start = 0; start < boards.size(); start += 16) {
    const std::size_t end = std::min(boards.size(), start + 16);
    const int shown = static_cast<int>(end - start);
    // A short last row is closed with one empty cell over the columns it leaves.
    auto close = [&] {
      if (w.html() && shown < 16) w.CellLeftColSpan("", 16 - shown);
    };
    w.RowStart(RowColour::Heading);
    w.CellTHLeft("Board ");
    for (std::size_t i = start; i < end; ++i) w.CellTHCentre(FormatPattern(std::to_string(boards[i].Board), "     @@"));
    close();
    w.RowEnd();
    w.RowStart(RowColour::Data);
    w.CellLeft("Score ");
    for (std::size_t i = start; i < end; ++i) w.CellCentre(FormatPattern(boards[i].Score, " @@@@@@"));
    close();
    w.RowEnd();
    if (HasDatum(method)) {
      w.RowStart(RowColour::Data);
      w.CellLeft("NDatum");
      for (std::size_t i = start; i < end; ++i)
        w.CellCentre(FormatPattern(boards[i].Played ? std::to_string(boards[i].Datum) : "--", " @@@@@@"));
      close();
      w.RowEnd();
    }
    if (method != kAggregate) {
      w.RowStart(RowColour::Data);
      w.CellLeft(UnitLabel(method));
      for (std::size_t i = start; i < end; ++i) w.CellCentre(FormatPattern(boards[i].Value, " @@@@@@"));
      close();
      w.RowEnd();
    }
  }
}

// The expanded card: one row per board played, the round's total and partner beside its boards.
void PrintExpandedRows(ReportWriter& w, const SessionResults& s, std::size_t i, const std::vector<BoardEntry>& boards) {
  const EventRecord& r = *s.Sections[i].Record;
  const int method = s.Options.Scoring;
  w.RowStart(RowColour::Heading);
  for (const char* h : {"Bd", " Vul", " Dir", " Contract", " By", " Lead", " Score"}) w.CellTHCentre(h);
  if (IsCrossImpMethod(method)) w.CellTHCentre("   XImps");
  if (IsButlerMethod(method)) {
    w.CellTHCentre("  Datum");
    w.CellTHCentre("  Imps");
  }
  if (method == kAggregate) w.CellTHCentre("  Datum");
  if (IsMatchPointMethod(method)) {
    w.CellTHCentre(" Percent");
    w.CellTHCentre("    MPs");
  }
  w.CellTHCentre("  /Round");
  w.CellTHLeft("   Partner");
  w.RowEnd();

  // Rounds are counted from the section's first board: a round is BoardsPerSet boards from there.
  const int perSet = std::max<int>(r.BoardsPerSet, 1);
  const int firstBoard = std::max<int>(r.FirstBoard, 1);
  auto roundOf = [&](int b) {
    return b >= firstBoard ? (b - firstBoard) / perSet : -1 - (firstBoard - b - 1) / perSet;
  };
  std::vector<const BoardEntry*> played;
  for (const BoardEntry& e : boards)
    if (e.Played) played.push_back(&e);
  for (std::size_t k = 0; k < played.size(); ++k) {
    const BoardEntry& e = *played[k];
    w.RowStart(RowColour::Data);
    w.CellCentre(FormatPattern(std::to_string(e.Board), "@@ "));
    w.CellCentre(FormatPattern(VulShort(e.Board), "!@@@ "));
    w.CellCentre(FormatPattern(std::string(1, e.Direction), " @@ "));
    w.CellLeft(FormatPattern(e.Contract, "! @@@@@@@@ "));
    const bool declared =
        e.Scored && (e.Declarer == 'N' || e.Declarer == 'S' || e.Declarer == 'E' || e.Declarer == 'W');
    w.CellCentre(FormatPattern(declared ? std::string(e.Star ? "*" : " ") + e.Declarer : "", "@@"));
    w.CellCentre(FormatPattern(e.Lead, " @@@"));
    w.CellCentre(FormatPattern(e.Score, " @@@@@"));
    if (HasDatum(method)) w.CellCentre(FormatPattern(e.Scored ? std::to_string(e.Datum) : "", "@@@@@@"));
    if (IsMatchPointMethod(method))
      w.CellCentre(FormatPattern(e.HasPercent ? FormatTwoDecimals(e.Percent) : "", "@@@@@@@"));
    if (method != kAggregate) w.CellCentre(FormatPattern(e.Scored ? e.Value : "", " @@@@@@@"));
    // The first row of each round carries the round's total and partner.
    if (k == 0 || roundOf(played[k - 1]->Board) != roundOf(e.Board)) {
      double sum = 0;
      int rows = 0;
      for (std::size_t m = k; m < played.size() && roundOf(played[m]->Board) == roundOf(e.Board); ++m) {
        ++rows;
        if (played[m]->Scored) sum += played[m]->Number;
      }
      const std::string partner = PartnerName(s, i, e.Partner);
      w.CellCentreRowSpan(FormatPattern(CardNumber(sum), " @@@@@@@"), rows);
      w.CellLeftRowSpan("   " + partner, rows);
    }
    w.RowEnd();
  }
}

inline constexpr const char* kStarKey = "*W: both sides declared in that denomination on the board";

// The columns of an expanded card: board, vulnerability, direction, contract, declarer, lead and
// score, the method's one or two, the round's total and the partner. Its title rows span them all.
int ExpandedColumns(int method) { return 7 + (IsButlerMethod(method) || IsMatchPointMethod(method) ? 2 : 1) + 2; }

// The number a card shows for player p of section i.
int ShownNumber(const CardContext& c, std::size_t i, int p) {
  const int k = c.S->Index(i, p);
  if (c.Master && c.S->Session < c.SessionCount && static_cast<std::size_t>(k) < c.S->Overall.size() &&
      c.S->Overall[k] > 0)
    return c.S->Overall[k];
  return p;
}

// Standard and expanded cards of the players of section i.
void PrintScoreCardsSub(ReportWriter& w, const CardContext& c, std::size_t i, const std::vector<int>& players,
                        int first, int last) {
  const SessionResults& s = *c.S;
  const EventRecord& r = *s.Sections[i].Record;
  const bool expanded = c.O->Expanded;
  const int span = expanded ? ExpandedColumns(s.Options.Scoring) : 17;
  const std::string rule(118, '=');
  for (int p : players) {
    const int k = s.Index(i, p);
    if (s.Totals.Missing[k]) continue;
    w.PrintTableStart(false);
    if (c.O->LinePrint) w.PrintPageBreakPoint();
    if (w.text()) w.WriteLine(rule);
    const int overall = static_cast<std::size_t>(k) < s.Overall.size() ? s.Overall[k] : 0;
    TitleRow(w, Left("Player " + std::to_string(p) + " " + Upper(s.Names[k]), 48) + NextSessionText(c, overall), span);
    TitleRow(
        w,
        ReportHeadingOf(*c.Event) + " Session " + std::to_string(s.Session) + "  Section " + TrimSpaces(r.SectionName),
        span);
    w.RowStart(RowColour::Title);
    w.CellTHLeftColSpan(TotalsLine(c, k), span);
    if (w.text()) {
      w.EndLine();
      w.WriteLine(rule);
    } else {
      w.RowEnd();
    }
    const std::vector<BoardEntry> boards = CollectBoards(s, i, p, first, last);
    if (expanded) {
      PrintExpandedRows(w, s, i, boards);
      // The mark says nothing by itself: the card explains it wherever it appears.
      if (std::any_of(boards.begin(), boards.end(), [](const BoardEntry& e) { return e.Star; })) {
        w.RowStart(RowColour::Data);
        w.CellLeftColSpan(kStarKey, span);
        w.RowEnd();
      }
    } else
      PrintBoardGrid(w, boards, s.Options.Scoring);
    PrintBoardChart(w, boards, s.Options.Scoring, span);
    if (w.html())
      w.WriteLine("</TABLE><HR>");
    else
      w.EndLine();
  }
}

// Writes one row of the condensed cards: each player's cells side by side; in text each
// player's block is 46 characters and 5 spaces.
void CondensedRow(ReportWriter& w, RowColour colour, const std::vector<std::vector<std::string>>& blocks,
                  bool headingCells) {
  w.RowStart(colour);
  for (const auto& cells : blocks) {
    if (w.text()) {
      std::string block;
      for (const std::string& cell : cells) block += cell;
      w.Write(Left(block, 46) + "     ");
      continue;
    }
    for (std::size_t j = 0; j < cells.size(); ++j) {
      if (headingCells)
        w.CellTHCentre(cells[j]);
      else if (j == 1)
        w.CellLeft(cells[j]);
      else
        w.CellCentre(cells[j]);
    }
  }
  w.RowEnd();
}

void CondensedTitleRow(ReportWriter& w, const std::vector<std::string>& texts) {
  w.RowStart(RowColour::Title);
  for (const std::string& t : texts) {
    if (w.text())
      w.Write(Left(t, 46) + "     ");
    else
      w.CellTHLeftColSpan(t, 5);
  }
  w.RowEnd();
}

// Two players side by side, board by board.
void PrintScoreCardsCondensed(ReportWriter& w, const CardContext& c, std::size_t i, const std::vector<int>& players,
                              int first, int last) {
  const SessionResults& s = *c.S;
  const EventTotals& t = s.Totals;
  const EventRecord& r = *s.Sections[i].Record;
  const int method = s.Options.Scoring;
  std::vector<int> shown;
  for (int p : players)
    if (!t.Missing[s.Index(i, p)]) shown.push_back(p);
  for (std::size_t at = 0; at < shown.size(); at += 2) {
    const std::vector<int> pair(shown.begin() + static_cast<std::ptrdiff_t>(at),
                                shown.begin() + static_cast<std::ptrdiff_t>(std::min(at + 2, shown.size())));
    if (at > 0 && c.O->LinePrint) w.PrintPageBreakPoint();
    w.PrintTableStart(false);
    std::string rule;
    for (std::size_t j = 0; j < pair.size(); ++j) rule += std::string(46, '=') + "     ";
    if (w.text()) w.WriteLine(rule);

    std::vector<std::string> row1, row2, row3, row4, row5;
    std::vector<std::vector<BoardEntry>> cards;
    for (int p : pair) {
      const int k = s.Index(i, p);
      row1.push_back("PLAYER " + std::to_string(ShownNumber(c, i, p)) + " " + Upper(s.Names[k]));
      row2.push_back(TrimSpaces(c.Event->EventName) + " " + TrimSpaces(c.Event->EventDate));
      row3.push_back("Session " + std::to_string(s.Session) + "  Section " + TrimSpaces(r.SectionName));
      std::string totals;
      if (t.AdjustByPlayer[k] != 0) totals += "Adjust " + CardNumber(t.AdjustByPlayer[k]) + " ";
      totals += IsMatchPointMethod(method) ? std::string("MPs ") : MethodLabel(method);
      totals += CardNumber(t.TotalScore[k]);
      if (t.CarryForward[k] > 0) totals += "  Carry " + CardNumber(t.CarryForward[k]);
      if (IsMatchPointMethod(method))
        totals += " Max " + std::to_string(t.MaxScore[k]) + " Score " + FormatTwoDecimals(t.Percent[k]) + "%  ";
      if (method == kAggregate) totals += "  Agg P/C " + FormatTwoDecimals(t.AggPercent[k]) + "%";
      row4.push_back(totals);
      std::string ranks = " Session Rank " + RankText(t.RankTied[k]);
      if (c.Master) ranks += "  Overall Rank " + RankText(OverallRankOf(c, k));
      row5.push_back(ranks);
      cards.push_back(CollectBoards(s, i, p, first, last));
    }
    for (const auto* row : {&row1, &row2, &row3, &row4, &row5}) CondensedTitleRow(w, *row);

    if (w.text()) w.WriteLine(rule);
    std::vector<std::string> heading = {"Bd", " Partner", std::string(17, ' ') + "Score"};
    if (IsCrossImpMethod(method)) {
      heading.push_back("   XImps");
      heading.push_back(std::string(7, ' '));
    } else if (IsButlerMethod(method)) {
      heading.push_back("    Imps");
      heading.push_back(" NDatum");
    } else if (method == kAggregate) {
      heading.push_back(std::string(8, ' '));
      heading.push_back(" NDatum");
    } else {
      heading.push_back("     MPs");
      heading.push_back(" Prcent");
    }
    CondensedRow(w, RowColour::Heading, std::vector<std::vector<std::string>>(pair.size(), heading), true);

    const std::size_t rows = cards.empty() ? 0 : cards.front().size();
    for (std::size_t b = 0; b < rows; ++b) {
      std::vector<std::vector<std::string>> blocks;
      for (std::size_t j = 0; j < pair.size(); ++j) {
        const BoardEntry& e = cards[j][b];
        const std::string partner = ExpandString(PartnerName(s, i, e.Partner), 22, true);
        std::vector<std::string> cells = {
            FormatPattern(std::to_string(e.Board), "@@ "), " " + Left(partner, 22), FormatPattern(e.Score, " @@@@@@"),
            method == kAggregate ? std::string(8, ' ') : FormatPattern(e.Value, " @@@@@@@")};
        if (IsMatchPointMethod(method))
          cells.push_back(e.HasPercent ? FormatPattern(FormatTwoDecimals(e.Percent), " @@@@@@") : std::string(7, ' '));
        else if (HasDatum(method))
          cells.push_back(FormatPattern(e.Played ? std::to_string(e.Datum) : "--", " @@@@@@"));
        else
          cells.push_back(std::string(7, ' '));
        blocks.push_back(std::move(cells));
      }
      CondensedRow(w, RowColour::Data, blocks, false);
    }
    if (w.html())
      w.WriteLine("</TABLE><HR>");
    else
      w.EndLine();
  }
}

// The cards of section i: the chosen player (number) or every player, boards first..last cut to
// the section's boards.
void PrintScoreCards(ReportWriter& w, const CardContext& c, std::size_t i, int number) {
  const EventRecord& r = *c.S->Sections[i].Record;
  const int first = c.O->FirstBoard <= 0 ? r.FirstBoard : std::max<int>(c.O->FirstBoard, r.FirstBoard);
  const int last = std::min({c.O->LastBoard, static_cast<int>(r.LastBoard), kMaxBoards});
  if (first < 1 || first > last) return;
  std::vector<int> players;
  if (number > 0) {
    if (number <= PlayersOf(r)) players.push_back(number);
  } else {
    for (int p = 1; p <= PlayersOf(r); ++p) players.push_back(p);
  }
  if (c.O->Condensed)
    PrintScoreCardsCondensed(w, c, i, players, first, last);
  else
    PrintScoreCardsSub(w, c, i, players, first, last);
}

// The cards of every section of one session (or the chosen section, or the chosen player's).
void PrintSessionCards(ReportWriter& w, const CardContext& c, int chosenIndex) {
  const SessionResults& s = *c.S;
  int onlyPosition = c.O->SectionNo, number = 0;
  if (c.O->Player > 0) {
    // A chosen player who does not play in this session has no card in it.
    const PlayerPlace place = PlaceOf(s, chosenIndex);
    if (place.Position == 0) return;
    if (onlyPosition != 0 && onlyPosition != place.Position) return;
    onlyPosition = place.Position;
    number = place.Number;
  }
  for (std::size_t i = 0; i < s.Sections.size(); ++i) {
    if (onlyPosition != 0 && static_cast<int>(i) + 1 != onlyPosition) continue;
    PrintScoreCards(w, c, i, number);
  }
}

// A finished text file made into the scrolling page, in its folder and over the file itself.
void MakeScrollingPage(const fs::path& file) {
  std::string bytes = ReadFileBytes(file);
  const std::string text = IsUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
  const std::string page = Utf8ToCp1252(ScrollPage(text, ReadScrollSettings(), false));
  WriteFileAtomic(ScrollFolder() / kScrollFileName, page);
  WriteFileAtomic(file, page);
}

}  // namespace

std::string PlayerScoreText(int code, bool northSouth) {
  if (code == kScoreNoResult) return {};
  // The code is read for what it is before it is turned to the player's side: a fouled score
  // negated would read as an assigned percentage.
  if (IsFouledScore(code)) return "F" + std::to_string(code + 20000) + (northSouth ? "" : "-");
  if (IsPercentageScore(code)) {
    const int ns = (code - 10000) / 100, ew = code % 100;
    return northSouth ? std::to_string(ns) + "/" + std::to_string(ew) : std::to_string(ew) + "/" + std::to_string(ns);
  }
  if (IsWeightedScore(code)) return "Art";
  if (code == 0) return "Pass";
  if (IsOrdinaryScore(code) && code % 10 == 0) return std::to_string(northSouth ? code : -code);
  return "?";
}

std::string CardNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", RoundHalfAway(value, 2));
  std::string text = buffer;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

int SessionResults::NeubergTop() const {
  const int f = Tables ? Tables->FieldSize : 0;
  if (f <= 0) return 0;
  const int top = 2 * (f - 1);
  return Options.Scoring == kUSPairs ? top / 2 : top;
}

SessionResults SessionResultsFor(int n, int s, bool excludeAdjustments) {
  if (n < 1 || n > kMaxEvents) throw MarvoltError(ErrSubscript, "Event " + std::to_string(n) + " is not 1 to 250");
  SessionResults r;
  const EventRecord& event = Events(n);
  const bool multi = event.EventKind == kKindMultiSession && s >= 1;
  r.EventNo = n;
  r.MultiSession = multi;
  r.Session = multi ? s : std::max<int>(event.SessionNo, 1);
  r.Tables = std::make_unique<MatchPointTables>();
  r.Options = ScoringOptionsOf(event);
  r.Sections = SessionSections(n, multi ? s : 0);
  r.Offsets.assign(r.Sections.size() + 1, 0);
  for (std::size_t i = 0; i < r.Sections.size(); ++i)
    r.Offsets[i + 1] = r.Offsets[i] + PlayersOf(*r.Sections[i].Record);

  if (!multi) {
    r.Totals = GetTotals(n, 0, 0, excludeAdjustments, *r.Tables);
    // GetTotals reports its own failure and leaves the totals short: the cards need every index.
    if (r.Totals.PlayerCount < r.Offsets.back()) r.Totals.Reset(r.Offsets.back(), 1);
    r.Overall.resize(static_cast<std::size_t>(r.Offsets.back()) + 1);
    for (int k = 0; k <= r.Offsets.back(); ++k) r.Overall[static_cast<std::size_t>(k)] = k;
  } else {
    // One session of a multisession event on its own: indices are the session's, adjustments
    // and missing marks the session's, a carry-forward only in session 1.
    EventTotals& t = r.Totals;
    t.EventNo = n;
    t.Scoring = r.Options.Scoring;
    t.Reset(r.Offsets.back(), 1);
    const ScoringView view = EventView(n, s);
    GetMatchPoints(view, *r.Tables);
    GetTotalMPs(view, *r.Tables, t);
    for (int j = 1; j <= t.PlayerCount; ++j) t.SessionTotal[j][1] = t.TotalScore[j];
    FactorTotals(t);
    const AdjustArray adjust = SetArrayAdjust(n, s, {}, excludeAdjustments);
    for (int j = 1; j <= t.PlayerCount && static_cast<std::size_t>(j) < adjust.AdjustByPlayer.size(); ++j) {
      const float a = adjust.AdjustByPlayer[static_cast<std::size_t>(j)];
      if (a == 0) continue;
      t.AdjustByPlayer[j] = a;
      t.HasAdjust = true;
    }
    for (int j = 1; j <= t.PlayerCount; ++j) t.TotalScore[j] += t.AdjustByPlayer[j];
    const std::vector<bool> missing = SetArrayMissing(n, s);
    for (int j = 1; j <= t.PlayerCount && static_cast<std::size_t>(j) < missing.size(); ++j)
      t.Missing[j] = missing[static_cast<std::size_t>(j)];
    if (s == 1) {
      const CarryArray carry = SetArrayCarry(n);
      for (int j = 1; j <= t.PlayerCount && static_cast<std::size_t>(j) < carry.CarryForward.size(); ++j) {
        t.CarryForward[j] = carry.CarryForward[static_cast<std::size_t>(j)];
        if (t.CarryForward[j] != 0) t.HasCarry = true;
      }
    }
    GetPercents(t);
    OpenEventScope open(n);
    const Links links = SetLinks();
    r.Overall.assign(static_cast<std::size_t>(t.PlayerCount) + 1, 0);
    for (int k = 1; k <= t.PlayerCount; ++k) r.Overall[static_cast<std::size_t>(k)] = links.LinkedPlayer(s, k);
  }
  r.Names.assign(static_cast<std::size_t>(r.Offsets.back()) + 1, std::string());
  for (std::size_t i = 0; i < r.Sections.size(); ++i) {
    const EventRecord& sec = *r.Sections[i].Record;
    for (int p = 1; p <= PlayersOf(sec); ++p)
      r.Names[static_cast<std::size_t>(r.Offsets[i] + p)] = TrimSpaces(DecodeNumber(sec.PlayerNames[p]));
  }
  return r;
}

PlayerPlace PlaceOf(const SessionResults& s, int index) {
  for (std::size_t i = 0; i + 1 < s.Offsets.size(); ++i)
    if (index > s.Offsets[i] && index <= s.Offsets[i + 1]) return {static_cast<int>(i) + 1, index - s.Offsets[i]};
  return {};
}

void PrintSectionHeader(ReportWriter& w, int session, const std::string& sectionName) {
  const std::string text =
      "Session " + std::to_string(session) + " Section " + ExpandString(TrimSpaces(sectionName), 30, true);
  if (w.html()) {
    w.CellH3(text);
    w.EndLine();
  } else {
    w.WriteLine(text);
  }
}

void ReportScorecards(int n, const fs::path& file, int fileType, const ScorecardOptions& o, bool excel) {
  (void)excel;  // the spreadsheet form is the same HTML under another name
  if (n < 1 || n > kMaxEvents) throw MarvoltError(ErrSubscript, "Event " + std::to_string(n) + " is not 1 to 250");
  OutputModeOf(fileType);  // an unknown type fails before anything is written
  const EventRecord& event = Events(n);
  // The score cards end a club print: a scrolling club print is written as text and the whole
  // file becomes the scrolling page once, at the end.
  const bool scrollAtEnd = o.ClubPrint && fileType == kFileTypeScroll;
  ReportWriter w(scrollAtEnd ? kFileTypeText : fileType, file,
                 o.ClubPrint ? ReportWriter::Open::Append : ReportWriter::Open::Write);
  w.SetCountry(event.Country);
  if (w.html()) {
    if (!o.ClubPrint) {
      w.PrintHTMHeader("ScoreCards", false);
      w.CellH2(TrimSpaces(ReportHeadingOf(event)));
      w.EndLine();
      w.CellH2("Scorecards");
      w.EndLine();
    } else {
      w.WriteLine("<h2><b><a name=ScoreCards>ScoreCards</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>");
      w.WriteLine("<a href='#Ranks'>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;");
      w.WriteLine("<a href='#Travellers'>Travellers</a>");
    }
  }

  const bool multi = event.EventKind == kKindMultiSession;
  const bool master = multi || event.EventKind == kKindMultiSection;
  CardContext c;
  c.Event = &event;
  c.O = &o;
  if (master && event.InSection) {
    // Each section scored on its own, as if it were an event of its own.
    const std::vector<int> parts = AllComponents(n);
    std::vector<int> positionInSession(kMaxSessions + 1, 0);
    Links links;
    if (multi) {
      OpenEventScope open(n);
      links = SetLinks();
    }
    for (int e : parts) {
      const EventRecord& r = Events(e);
      const int session = multi ? std::clamp<int>(r.SessionNo, 0, kMaxSessions) : 0;
      const int position = ++positionInSession[static_cast<std::size_t>(session)];
      if (multi && o.Session != 0 && r.SessionNo != o.Session) continue;
      if (o.SectionNo != 0 && position != o.SectionNo) continue;
      int number = 0;
      if (o.Player > 0) {
        int place = 0;
        if (multi) {
          const int k = links.ForwardPlayer(session, o.Player);
          if (k == 0 || links.IndexSection(k, session) != position) continue;
          place = links.IndexPlayerNo(k, session);
        } else {
          int before = 0;
          for (int other : parts) {
            if (other == e) break;
            before += PlayersOf(Events(other));
          }
          place = o.Player - before;
        }
        if (place < 1 || place > PlayersOf(r)) continue;
        number = place;
      }
      SessionResults s = SessionResultsFor(e, 0, o.ExcAdjs);
      GetRanks(s.Totals, 1, s.PlayerCount(), false);
      c.S = &s;
      for (std::size_t i = 0; i < s.Sections.size(); ++i) PrintScoreCards(w, c, i, number);
    }
  } else {
    std::vector<int> overallRank;
    SeatingRecord seating;
    if (multi) {
      // The overall ranks, worked in tables of their own: the program's tables keep the board
      // the score screen shows.
      auto scratch = std::make_unique<MatchPointTables>();
      EventTotals all = GetTotals(n, 0, 0, o.ExcAdjs, *scratch);
      GetRanks(all, 1, all.PlayerCount, o.Handicaps);
      overallRank = all.RankTied;
      OpenEventScope open(n);
      seating = SetArrayPair(n);
      c.Master = true;
      c.SessionCount = std::max<int>(event.SessionCount, 1);
      c.OverallRank = &overallRank;
      c.Seating = &seating;
    }
    Links links;
    if (multi && o.Player > 0) {
      OpenEventScope open(n);
      links = SetLinks();
    }
    const int started = LastSessionStarted(n);
    for (int s = 1; s <= started; ++s) {
      if (multi && o.Session != 0 && s != o.Session) continue;
      SessionResults results = SessionResultsFor(n, multi ? s : 0, o.ExcAdjs);
      GetRanks(results.Totals, 1, results.PlayerCount(), false);
      c.S = &results;
      const int chosen = o.Player > 0 ? (multi ? links.ForwardPlayer(s, o.Player) : o.Player) : 0;
      PrintSessionCards(w, c, chosen);
      if (!multi) break;
    }
  }

  w.EndLine();
  if (w.html() && o.ClubPrint) {
    w.WriteLine("<h2><b><a href='#Ranks'>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>");
    w.WriteLine("<a href='#Travellers'>Travellers</a>&nbsp;&nbsp;&nbsp;&nbsp;");
    w.WriteLine("<a href='#ScoreCards'>ScoreCards</a>");
  }
  w.PrintHTMFooter();
  w.Close();
  if (scrollAtEnd) MakeScrollingPage(file);
}

}  // namespace marvolt
