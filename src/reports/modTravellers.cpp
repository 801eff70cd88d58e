/*
 * Writes the travellers of an event: for each board, every table's line with its players,
 * optionally contract, declarer and lead, the score split into NS+ and NS- columns, and the match
 * points or IMPs of both sides. ScopeOf cuts the event into scored units (a session, or a section
 * record scored on its own). ReportTravellers scores each unit with GetMatchPoints, loads hand
 * records and analysis, and passes each section and board range to PrintTravellers (text and CSV
 * blocks of boards side by side) or PrintTravellersHTM (one HTML table per board). Order decides
 * the order of a board's lines and which declarers are starred. Score codes become text through
 * TScoreText and TScoreHTM.
 */
#include "reports/modTravellers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>

#include "handrecords/modDealScreen.h"
#include "handrecords/modDoubleDummy.h"
#include "handrecords/modHandRecords.h"
#include "handrecords/modSessionAnalysis.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/modAssignedScores.h"
#include "reports/modReportFormat.h"
#include "reports/modTravellersShared.h"
#include "scoring/modContracts.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Score codes

namespace {

// Places a number in a pattern.
std::string Placed(int value, std::string_view pattern) { return FormatPattern(std::to_string(value), pattern); }

// NS and EW percentages of an assigned score: the code is 10000 + NS x 100 + EW.
std::pair<int, int> Percentages(int code) { return {(code - 10000) / 100, (code - 10000) % 100}; }

// Each percentage is widened to 2 characters. For example, code 14060 gives 4060, which splits
// into 40 and 60, and prints as "40/60".
std::string PercentagesText(int code) {
  auto [ns, ew] = Percentages(code);
  return ExpandString(std::to_string(ns), 2, false) + "/" + ExpandString(std::to_string(ew), 2, false);
}

}  // namespace

// The result is one 11-character field: North-South scores sit in the left part of the field and
// East-West scores in the right. The tests must run in this order. Assigned codes (10000 and up)
// are caught before any other range. A fouled board uses -20000..-12400 for North-South, where the
// real score is code + 20000, so -19380 shows "F620". Below -20000 is East-West, where the real
// score is -(code + 20000).
std::string TScoreText(int code) {
  if (code >= 10000) return "    " + PercentagesText(code) + "  ";
  if (code >= 8001 && code <= 8005) return "    Art    ";
  if (code >= 10 && code <= 7600) return Placed(code, "@@@@@@     ");
  if (code == kScoreNoResult) return std::string(11, ' ');
  if (code == 0) return "    Pass   ";
  if (code >= -20000 && code <= -12400) return FormatPattern("F" + std::to_string(code + 20000), "@@@@@@     ");
  if (code < -20000) return FormatPattern("F" + std::to_string(-(code + 20000)), "     @@@@@@");
  if (code >= -7600 && code <= -10) return Placed(-code, "     @@@@@@");
  return FormatPattern("?", "@@@@@@     ");
}

// Uses the same cases as TScoreText, but returns the NS+ and NS- cells as a pair instead of
// placing them in one text field. Assigned, Art, Pass, North-South fouled and "?" go in the first
// cell.
std::pair<std::string, std::string> TScoreHTM(int code) {
  if (code >= 10000) return {PercentagesText(code), ""};
  if (code >= 8001 && code <= 8005) return {"Art", ""};
  if (code >= 10 && code <= 7600) return {Placed(code, "@@@@@"), ""};
  if (code == kScoreNoResult) return {"", ""};
  if (code == 0) return {"Pass", ""};
  if (code >= -20000 && code <= -12400) return {"F" + std::to_string(code + 20000), ""};
  if (code < -20000) return {"", "F" + std::to_string(-(code + 20000))};
  if (code >= -7600 && code <= -10) return {"", Placed(-code, "@@@@@")};
  return {"?", ""};
}

// Text and CSV take the score as one cell, blanks included.
void PrintTScore(ReportWriter& w, int code) { w.CellLeft(TScoreText(code)); }

// HTML always takes two cells, so the columns stay aligned even for an empty score.
void PrintTScoreHTM(ReportWriter& w, int code) {
  auto [plus, minus] = TScoreHTM(code);
  w.HTMTD(plus);
  w.HTMTD(minus);
}

// The unit heading of the value columns: XIMPs for the three cross-IMP forms, IMPs for both Butler
// forms, AGG for aggregate, and MP for every other scoring.
std::string UnitName(int scoring) {
  switch (scoring) {
    case kCrossImpsNF:
    case kCrossImpsF:
    case kCrossImpsQ:
      return "XIMPs";
    case kButlerF:
    case kButler:
      return "IMPs";
    case kAggregate:
      return "AGG";
    default:
      return "MP";
  }
}

// ---------------------------------------------------------------------------------------------
// Line order

namespace {

// Strain of a contract by its text's second character: 0 clubs .. 4 no-trump; 5 anything else
// (a passed board, no contract).
int StrainOf(const TravellerRow& line) {
  // A contract text shorter than 2 characters counts as no strain (5).
  const std::string& text = ContractText(line.Contract);
  if (text.size() < 2) return 5;
  switch (text[1]) {
    case 'C':
      return 0;
    case 'D':
      return 1;
    case 'H':
      return 2;
    case 'S':
      return 3;
    case 'N':
      return 4;
    default:
      return 5;
  }
}

// Declarer order within a strain: N, S, E, W, then anything else.
int DeclarerRank(char d) {
  switch (d) {
    case 'N':
      return 0;
    case 'S':
      return 1;
    case 'E':
      return 2;
    case 'W':
      return 3;
    default:
      return 4;
  }
}

bool NorthSouth(char d) { return d == 'N' || d == 'S'; }
bool EastWest(char d) { return d == 'E' || d == 'W'; }

}  // namespace

// Returns the 1-based stored rows of board b with their star marks. With playOrder the stored
// order is kept. With suitOrder and bridgemate the lines are sorted by strain and then declarer.
// Otherwise the lines are grouped by North player number. Stars are only set with bridgemate.
std::vector<OrderedLine> Order(const EventRecord& section, int b, bool bridgemate, bool playOrder, bool suitOrder) {
  std::vector<OrderedLine> lines;
  const int count = BoardLineCount(section, b);
  // A board without lines returns an empty list, which the printers fill with blank rows.
  if (count == 0) return lines;
  const auto& board = section.Travellers[static_cast<std::size_t>(b)];

  if (playOrder) {
    for (int r = 1; r <= count; ++r) lines.push_back({r, false});
  } else if (suitOrder && bridgemate) {
    for (int r = 1; r <= count; ++r) lines.push_back({r, false});
    // stable_sort keeps the stored order among lines with equal strain and declarer rank.
    std::stable_sort(lines.begin(), lines.end(), [&](const OrderedLine& x, const OrderedLine& y) {
      const TravellerRow& a = board[static_cast<std::size_t>(x.Row)];
      const TravellerRow& c = board[static_cast<std::size_t>(y.Row)];
      const int sa = StrainOf(a), sc = StrainOf(c);
      if (sa != sc) return sa < sc;
      if (sa == 5) return false;  // the other lines keep their stored order
      return DeclarerRank(a.Declarer) < DeclarerRank(c.Declarer);
    });
  } else {
    // By North player; a line whose North player is not one of the section's still appears,
    // after the others, so that no result drops out of the traveller.
    const int players = std::clamp<int>(section.PlayerCount, 0, kMaxPlayers);
    // A line is picked only when p equals its North, so each in-range line appears once. Lines
    // that share a North keep their stored order: North values 3, 1, 3 in rows 1..3 give rows 2,
    // 1, 3.
    for (int p = 1; p <= players; ++p)
      for (int r = 1; r <= count; ++r)
        if (board[static_cast<std::size_t>(r)].North == p) lines.push_back({r, false});
    // This second pass collects lines whose North is 0 or above the section's player count.
    for (int r = 1; r <= count; ++r) {
      const int north = board[static_cast<std::size_t>(r)].North;
      if (north < 1 || north > players) lines.push_back({r, false});
    }
  }

  // Counts the scored lines of each strain by North-South and by East-West declarers. A line is
  // starred when its strain was declared by both sides on this board. For example, 3NT by N and
  // 3NT by W star both no-trump lines, while 4S declared only by E stays unstarred. The star test
  // runs over every ordered line, including unscored ones.
  if (bridgemate) {
    std::array<int, 6> byNS{}, byEW{};
    for (int r = 1; r <= count; ++r) {
      const TravellerRow& line = board[static_cast<std::size_t>(r)];
      if (line.Score == kScoreNoResult) continue;
      const int strain = StrainOf(line);
      if (NorthSouth(line.Declarer)) ++byNS[static_cast<std::size_t>(strain)];
      if (EastWest(line.Declarer)) ++byEW[static_cast<std::size_t>(strain)];
    }
    for (OrderedLine& l : lines) {
      const TravellerRow& line = board[static_cast<std::size_t>(l.Row)];
      const auto strain = static_cast<std::size_t>(StrainOf(line));
      l.Starred =
          strain < 5 && byNS[strain] > 0 && byEW[strain] > 0 && (NorthSouth(line.Declarer) || EastWest(line.Declarer));
    }
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Shared pieces of both reports

namespace detail {

// These scorings have a datum per board, shown in each board heading.
bool IsButlerOrAggregate(int scoring) { return scoring == kButlerF || scoring == kButler || scoring == kAggregate; }

// A Neuberg top is only shown for pairs or US pairs scored without simple match points.
bool ShowsNeubergTop(const ScoringOptions& o) { return (o.Scoring == kPairs || o.Scoring == kUSPairs) && !o.SimpleMPs; }

std::string SessionHeading(int session, const std::string& sectionPart) {
  return "Session " + std::to_string(session) + sectionPart;
}

void PrintSessionHeading(ReportWriter& w, const std::string& heading) {
  if (w.html()) {
    w.CellH3(heading);
    w.EndLine();
  } else {
    w.CellLeft(heading);
    w.EndLine();
  }
}

// The printers pass the first board of their range, so one top is shown for the whole range.
int NeubergTop(const MatchPointTables& tables, int board) { return tables.BoardTop(board); }

// A player number outside 1..kMaxPlayers gives an empty name.
std::string PlayerName(const EventRecord& section, int player) {
  if (player < 1 || player > kMaxPlayers) return "";
  return TrimSpaces(DecodeNumber(section.PlayerNames[static_cast<std::size_t>(player)]));
}

// Text and CSV rows are written as cells; CSV gets one field each, without the blanks that only
// keep text columns in line.
void Field(ReportWriter& w, const std::string& text) {
  if (w.csv() && Trim(text).empty()) return;
  w.CellLeft(text);
}
// Blanks are written for text only; HTML and CSV get nothing, because their cells carry the
// alignment.
void Gap(ReportWriter& w, int n) {
  if (w.text() && n > 0) w.Write(std::string(static_cast<std::size_t>(n), ' '));
}
// Separator lines are written for text only.
void Rule(ReportWriter& w, const std::string& line) {
  if (w.text()) w.WriteLine(line);
}

// The HTML background colour comes from the printer settings.
std::string PageColour() { return ReadSetting("QRN", "Printer", "HTMBgd"); }

// Writes nothing when there is no analysis, the board is outside 1..kMaxDealBoards, or the board
// was not analysed. Otherwise the double-dummy table lines are escaped and placed in one
// preformatted cell spanning the given number of columns.
void PrintDDRow(ReportWriter& w, const DealAnalysis* analysis, int board, int columns) {
  if (!analysis || board < 1 || board > kMaxDealBoards) return;
  const DDBoard& dd = analysis->Boards[static_cast<std::size_t>(board)];
  if (!dd.Analysed) return;
  std::string pre;
  for (const std::string& line : DDTableLines(dd)) pre += HtmlEscape(line) + "\n";
  w.WriteLine("<TR><TD ALIGN=CENTER COLSPAN=" + std::to_string(columns) + "><PRE>" + pre + "</PRE></TD></TR>");
}

// Builds the units a report prints. For a master scored within sections, there is one unit per
// section record, with its own view, deal file and section name. Otherwise there is one unit per
// started session, holding every section at the requested position. Session 0 or position 0 means
// all.
UnitScope ScopeOf(int n, int session, int position) {
  UnitScope scope;
  const EventRecord& event = Events(n);
  const bool multiSession = event.EventKind == kKindMultiSession;
  const bool master = multiSession || event.EventKind == kKindMultiSection;
  if (master && event.InSection) {
    // Each section record is scored and printed on its own.
    const int sessions = multiSession ? std::max<int>(event.SessionCount, 1) : 1;
    for (int s = 1; s <= sessions; ++s) {
      if (multiSession && session != 0 && s != session) continue;
      std::vector<SectionRef> list = SessionSections(n, multiSession ? s : 0);
      for (std::size_t i = 0; i < list.size(); ++i) {
        // Position is 1-based in the session's list, matching PlayerPlace in the score cards.
        const int pos = static_cast<int>(i) + 1;
        if (position != 0 && pos != position) continue;
        const SectionRef& ref = list[i];
        ScoredUnit u;
        u.View = EventView(ref.EventNo, 0);
        u.View.Sections = {ref};
        // The session shown is the record's own session number when it has one, else the loop's
        // session.
        u.Session = ref.Record->SessionNo > 0 ? ref.Record->SessionNo : s;
        u.Sections.push_back({ref, pos});
        u.DealFile = DealFileNameOf(ref.Record->HandRecordFile);
        u.DealEvent = ref.EventNo;
        u.SectionPart = " Section " + TrimSpaces(ref.Record->SectionName);
        scope.Units.push_back(std::move(u));
      }
    }
    scope.WithinSections = true;
    return scope;
  }
  const int last = LastSessionStarted(n);
  for (int s = 1; s <= last; ++s) {
    if (multiSession && session != 0 && s != session) continue;
    ScoredUnit u;
    u.View = EventView(n, s);
    std::vector<SectionRef> list = SessionSections(n, multiSession ? s : 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const int pos = static_cast<int>(i) + 1;
      if (position != 0 && pos != position) continue;
      u.Sections.push_back({list[i], pos});
    }
    // A multisession event shows s. Otherwise it shows the event's SessionNo when positive, else
    // s.
    u.Session = multiSession ? s : (event.SessionNo > 0 ? event.SessionNo : s);
    u.DealFile = SessionDealFile(n, multiSession ? s : 0);
    u.DealEvent = n;
    u.DealSession = multiSession ? s : 0;
    // A session unit of a master covers all its sections, so its heading says "Section All".
    u.SectionPart = master ? " Section All" : " Section " + TrimSpaces(event.SectionName);
    scope.Units.push_back(std::move(u));
  }
  return scope;
}

// Returns null after a question box when the unit has no deal file, or when the file is not a
// regular file in the deals folder. The error_code overload keeps the check from throwing.
std::unique_ptr<HandSet> HandsFor(const ScoredUnit& u) {
  std::error_code ec;
  if (u.DealFile.empty() || !fs::is_regular_file(DealsFolder() / u.DealFile, ec)) {
    // The report goes on without them: a question to think about, not a failure.
    MsgBox("Warning: No Hand Records imported for Session " + std::to_string(u.Session) + "?", Buttons::OK,
           Icon::Question);
    return nullptr;
  }
  auto hands = std::make_unique<HandSet>();
  const std::string reader = DealReaderOf(u.DealFile);
  // A damaged file is reported once; the boards read before the damage are still shown.
  Guarded(reader.empty() ? "SetDeal" : reader, "modHandRecords", Where::Module,
          [&] { SetDeal(DealsFolder(), u.DealFile, 0, 0, *hands); });
  return hands;
}

// An explicit answer in asked wins. Without one, the analysis setting decides.
std::optional<DealAnalysis> AnalysisFor(const ScoredUnit& u, const std::optional<bool>& asked) {
  if (asked.has_value() && !*asked) return std::nullopt;
  if (!asked.has_value() && !ShowAnalysisOption()) return std::nullopt;
  return SessionAnalysis(u.DealEvent, u.DealSession);
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------------------------
// The travellers

namespace {

// Boards side by side in a text block.
int BlockSize(const TravellerOptions& o) { return o.OppNames ? 1 : o.Bridgemate ? 2 : 3; }

// The largest number of lines on any board of the section.
int RowsOf(const EventRecord& section) {
  // The board range is cut to 1..kMaxBoards. Every board's table gets this many rows, so boards
  // printed side by side have the same height.
  int rows = 0;
  for (int b = std::max<int>(section.FirstBoard, 1); b <= std::min<int>(section.LastBoard, kMaxBoards); ++b)
    rows = std::max(rows, BoardLineCount(section, b));
  return rows;
}

bool HasContract(const TravellerRow& line) { return line.Contract != 0; }

// All blanks are removed, so the contract and result read as one word.
std::string ContractAndResult(const TravellerRow& line) {
  std::string text = ContractText(line.Contract) + ResultText(line.Result);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Always two characters: a star or blank, then the declarer letter, or a blank when the declarer
// is 0.
std::string DeclarerText(const TravellerRow& line, bool starred) {
  return std::string(1, starred ? '*' : ' ') + std::string(1, line.Declarer == 0 ? ' ' : line.Declarer);
}

std::string PairNames(const EventRecord& section, int a, int b) {
  return PlayerName(section, a) + " & " + PlayerName(section, b);
}

// Width of one board's data row in text: players 13, contract, declarer and lead 18, score 11,
// values 14, names 85.
int TextLineWidth(const TravellerOptions& o) { return 13 + (o.Bridgemate ? 18 : 0) + 11 + 14 + (o.OppNames ? 85 : 0); }

}  // namespace

// Prints the text or CSV travellers of boards b..e of one section. The range is first cut to the
// section's boards. Boards are printed in blocks set side by side: 3, or 2 with bridgemate
// columns, or 1 with opponent names. Each block writes hand diagrams, a rule, the board headings,
// the column headings, another rule and the rows. The assigned scores follow all blocks.
void PrintTravellers(ReportWriter& w, const TravellerSection& s, int b, int e, const TravellerOptions& o) {
  const EventRecord& section = *s.Section;
  // For example, a requested 1..36 on a section playing boards 10..18 prints 10..18.
  b = std::max({b, static_cast<int>(section.FirstBoard), 1});
  e = std::min({e, static_cast<int>(section.LastBoard), kMaxBoards});
  if (b > e) return;

  PrintSessionHeading(w, s.Heading);
  if (ShowsNeubergTop(s.Scoring)) Field(w, "Neuberg Top = " + std::to_string(NeubergTop(*s.Tables, b)));
  w.EndLine();

  const int rows = RowsOf(section);
  const int perBlock = BlockSize(o);
  const bool datum = IsButlerOrAggregate(s.Scoring.Scoring);
  const std::string unit = ExpandString(UnitName(s.Scoring.Scoring), 7, false);
  // The rule segment for one board: 13 for the players, a blank, 19 for the bridgemate columns, 23
  // for the score and values, and 5 for the gap to the next board.
  std::string rule(13, '=');
  rule += ' ';
  if (o.Bridgemate) rule += std::string(19, '=');
  rule += std::string(23, '=');
  rule += "     ";

  // With 3 boards a block, 1..8 prints as 1..3, 4..6 and 7..8.
  for (int first = b; first <= e; first += perBlock) {
    const int last = std::min(first + perBlock - 1, e);
    if (o.LinePrint) w.PrintPageBreakPoint();
    // Hand diagrams are only printed in text form; CSV gets none.
    if (s.Hands && w.text()) PrintDealTXT(w, *s.Hands, first, last, perBlock, o.Bridgemate, s.Analysis);

    std::string rules;
    for (int i = first; i <= last; ++i) rules += rule;
    Rule(w, rules);

    for (int i = first; i <= last; ++i) {
      if (i > first) Gap(w, 5);
      w.CellCentreColSpan(" BOARD " + ExpandString(std::to_string(i), 2, true), 2);
      if (datum)
        w.CellCentreColSpan(" Datum = " + ExpandString(std::to_string(s.Tables->BoardDatum(i)), 5, true), 2);
      else
        Gap(w, 14);
      // This text padding brings each board heading to its board's column width.
      Gap(w, (o.Bridgemate ? 19 : 0) + 14);
    }
    w.EndLine();

    for (int i = first; i <= last; ++i) {
      if (i > first) Gap(w, 5);
      // In CSV, Field drops the blanks-only headings, so each heading is one field.
      for (const char* h : {"  N", "  S", "  E", "  W"}) Field(w, h);
      if (o.Bridgemate)
        for (const char* h : {"  Contract", " Dec", " Lead"}) Field(w, h);
      Field(w, "   NS+");
      Field(w, "  NS-");
      Field(w, unit);
      Field(w, unit);
      if (o.OppNames) {
        Field(w, "     NS");
        Gap(w, 38);
        Field(w, "EW");
      }
    }
    w.EndLine();
    Rule(w, rules);

    std::vector<std::vector<OrderedLine>> orders;
    // The orders are computed once per block and read row by row below.
    for (int i = first; i <= last; ++i) orders.push_back(Order(section, i, o.Bridgemate, o.PlayOrder, o.SuitOrder));
    // Rows run up to the section's largest line count, but a row that no board of this block
    // reaches is skipped.
    for (int r = 1; r <= rows; ++r) {
      const bool any = std::any_of(orders.begin(), orders.end(),
                                   [&](const auto& lines) { return static_cast<int>(lines.size()) >= r; });
      if (!any) continue;
      for (int i = first; i <= last; ++i) {
        if (i > first) Gap(w, 5);
        const std::vector<OrderedLine>& lines = orders[static_cast<std::size_t>(i - first)];
        if (static_cast<int>(lines.size()) < r) {
          // A board with fewer lines keeps its columns, so the boards beside it stay in line.
          Gap(w, TextLineWidth(o));
          continue;
        }
        const OrderedLine& at = lines[static_cast<std::size_t>(r - 1)];
        // The stored row from Order indexes the board's traveller, not the printed position.
        const TravellerRow& line = section.Travellers[static_cast<std::size_t>(i)][static_cast<std::size_t>(at.Row)];
        const bool scored = line.Score != kScoreNoResult;
        Field(w, Placed(line.North, "@@@"));
        Field(w, Placed(line.South, "@@@"));
        Field(w, Placed(line.East, "@@@"));
        Field(w, Placed(line.West, "@@@ "));
        if (o.Bridgemate) {
          // Unscored lines and lines without a contract get 18 blanks in place of the three
          // bridgemate columns.
          if (scored && HasContract(line)) {
            Field(w, FormatPattern(ContractAndResult(line), "! @@@@@@@@"));
            Field(w, FormatPattern(DeclarerText(line, at.Starred), " @@"));
            Field(w, FormatPattern(TrimSpaces(LeadText(line.Lead)), "  @@@ "));
          } else {
            Gap(w, 18);
          }
        }
        // The score column is always written; an unscored line gives 11 blanks.
        PrintTScore(w, line.Score);
        if (scored) {
          // The values are looked up by the section's event, board and stored row.
          const LineValue v = s.Tables->LineResults(s.EventNo, i, at.Row);
          Field(w, FormatNumberPattern(v.NS, " @@@@@@"));
          Field(w, FormatNumberPattern(v.EW, " @@@@@@"));
        } else {
          Gap(w, 14);
        }
        if (o.OppNames) {
          Gap(w, 5);
          w.CellLeft(ExpandString(PairNames(section, line.North, line.South), 40, true));
          w.CellLeft(ExpandString(PairNames(section, line.East, line.West), 40, true));
        }
      }
      w.EndLine();
    }
    w.EndLine();
  }
  // Assigned scores for the board range follow the travellers.
  PrintAssignedScores(w, section, b, e);
}

// Opens a new outer table at every n-th board from b, closing the previous one first. The width
// keeps the cards of a short last row at the same size as the others. For example, b=1, e=8, n=3:
// boards 1 and 4 get 100%, and board 7 has 2 boards left, so it gets 66.67%. A single board left
// gets 33.33%.
void PrintTrHTMTable(ReportWriter& w, int i, int b, int e, int n) {
  // Nothing happens between group starts or when n is below 1.
  if (n < 1 || (i - b) % n != 0) return;
  if (i > b) w.WriteLine("</TABLE>");
  const int remaining = e - i + 1;
  std::string width;
  if (n < 2 || i + n - 1 < e || remaining == n)
    width = "100%";
  else if (remaining == n - 1)
    width = "66.666666666%";
  else
    width = "33.333333333%";
  w.WriteLine("<TABLE cellpadding=4 STYLE=\"Border:0;background-color:" + HtmlEscape(PageColour()) + ";Width:" + width +
              "\">");
  w.WriteLine("<TR>");
}

// Prints the HTML travellers of boards b..e of one section. Each board is its own table, placed in
// a cell of an outer table. PrintTrHTMTable starts a new outer table every three boards, or every
// board with opponent names. The board heading carries vulnerability, dealer, the datum when there
// is one, and the hand diagram when the board is present.
void PrintTravellersHTM(ReportWriter& w, const TravellerSection& s, int b, int e, const TravellerOptions& o) {
  const EventRecord& section = *s.Section;
  b = std::max({b, static_cast<int>(section.FirstBoard), 1});
  e = std::min({e, static_cast<int>(section.LastBoard), kMaxBoards});
  if (b > e) return;

  PrintSessionHeading(w, s.Heading);
  if (ShowsNeubergTop(s.Scoring)) {
    w.CellH4("Neuberg Top = " + std::to_string(NeubergTop(*s.Tables, b)));
    w.EndLine();
  }
  const int rows = RowsOf(section);
  // Unlike text, bridgemate columns do not reduce the number of boards per row in HTML.
  const int perRow = o.OppNames ? 1 : 3;
  const std::string unit = UnitName(s.Scoring.Scoring);
  const bool datum = IsButlerOrAggregate(s.Scoring.Scoring);

  for (int i = b; i <= e; ++i) {
    PrintTrHTMTable(w, i, b, e, perRow);
    w.WriteLine("<TD Width='33.3333333333333%'>");
    w.WriteLine(
        "<TABLE  Width='100%'  CELLPADDING=1 STYLE=\"font-family:Arial;font-weight:normal;font-size:10pt\" > "
        "<THEAD Align=center>");
    w.RowStart(RowColour::Title);
    std::string title = "<TH COLSPAN=11 WIDTH='100%'>Board " + std::to_string(i) + "&nbsp;" + VulnerabilityOf(i) +
                        "- Dealer&nbsp;" + DealerOf(i);
    if (datum) title += " Datum = " + ExpandString(std::to_string(s.Tables->BoardDatum(i)), 5, true);
    w.WriteLine(title + "</TH></TR>");
    // Boards missing from the hand records get no diagram row.
    if (s.Hands && s.Hands->Present(i)) {
      // The diagram closes the heading cell opened here.
      w.Write("<TR><TH COLSPAN=11>");
      PrintDealHTM(w, *s.Hands, i);
      PrintDDRow(w, s.Analysis, i, 11);
    }
    w.RowStart(RowColour::Heading);
    for (const char* h : {"N", "S", "E", "W"}) w.HTMTH(h);
    if (o.Bridgemate)
      for (const char* h : {"Cont", "By", "Ld"}) w.HTMTH(h);
    w.HTMTH("NS+");
    w.HTMTH("NS-");
    w.HTMTH(unit);
    w.HTMTH(unit);
    if (o.OppNames) {
      w.HTMTH("NS");
      w.HTMTH("EW");
    }
    w.WriteLine("</TR></THEAD>");
    w.WriteLine("<TBODY ALIGN=CENTER>");

    const std::vector<OrderedLine> lines = Order(section, i, o.Bridgemate, o.PlayOrder, o.SuitOrder);
    // This column count matches the heading cells, so a blank row fills the table width. With
    // every option on, it is 4 + 3 + 2 + 2 + 2 = 13 cells.
    const int columns = 4 + (o.Bridgemate ? 3 : 0) + 2 + 2 + (o.OppNames ? 2 : 0);
    // Every board gets the section's full row count, so the tables in one outer row have the same
    // height.
    for (int r = 1; r <= rows; ++r) {
      w.RowStart(RowColour::Data);
      if (static_cast<int>(lines.size()) < r) {
        for (int c = 0; c < columns; ++c) w.HTMTD("");
        w.WriteLine("</TR>");
        continue;
      }
      const OrderedLine& at = lines[static_cast<std::size_t>(r - 1)];
      const TravellerRow& line = section.Travellers[static_cast<std::size_t>(i)][static_cast<std::size_t>(at.Row)];
      const bool scored = line.Score != kScoreNoResult;
      w.HTMTD(Placed(line.North, "@@@"));
      w.HTMTD(Placed(line.South, "@@@"));
      w.HTMTD(Placed(line.East, "@@@"));
      w.HTMTD(Placed(line.West, "@@@"));
      if (o.Bridgemate) {
        // In HTML the contract cells are written for every scored line, even a line without a
        // contract.
        if (scored) {
          w.HTMTD(FormatPattern(ContractAndResult(line), "!@@@@@@@@"));
          w.HTMTD(FormatPattern(DeclarerText(line, at.Starred), "@@"));
          w.HTMTD(FormatPattern(TrimSpaces(LeadText(line.Lead)), "@@@"));
        } else {
          for (int c = 0; c < 3; ++c) w.HTMTD("");
        }
      }
      PrintTScoreHTM(w, line.Score);
      if (scored) {
        const LineValue v = s.Tables->LineResults(s.EventNo, i, at.Row);
        w.HTMTD(FormatNumberPattern(v.NS, "@@@@@@"));
        w.HTMTD(FormatNumberPattern(v.EW, "@@@@@@"));
      } else {
        w.HTMTD("");
        w.HTMTD("");
      }
      if (o.OppNames) {
        w.HTMTDNoWrap(ExpandString(PairNames(section, line.North, line.South), 40, true));
        w.HTMTDNoWrap(ExpandString(PairNames(section, line.East, line.West), 40, true));
      }
      w.WriteLine("</TR>");
    }
    w.WriteLine("</TBODY></TABLE>");
    w.WriteLine("</TD>");
  }
  // Closes the last outer table opened by PrintTrHTMTable.
  w.WriteLine("</TBody></TABLE>");
  PrintAssignedScoresHTM(w, section, b, e);
}

// Writes the travellers of event n for the chosen sessions, sections and boards. The file is
// started, or appended to in a club print. The event is cut into units by ScopeOf, and each unit
// is scored once. Its boards are printed either whole or in groups that interleave the sections.
// The file is closed with the HTML footer unless this is a club print.
void ReportTravellers(int n, const fs::path& file, int fileType, const TravellerOptions& o, bool excel) {
  (void)excel;  // the ".xls" form is the same HTML under another name
  const EventRecord& event = Events(n);
  // Inside a scrolling club print the travellers are text; the score cards turn the whole file
  // into the scrolling page once, at the end.
  const int writeType = o.ClubPrint && fileType == kFileTypeScroll ? kFileTypeText : fileType;
  // A club print appends to the file the ranks began.
  ReportWriter w(writeType, file, o.ClubPrint ? ReportWriter::Open::Append : ReportWriter::Open::Write);
  w.SetCountry(event.Country);
  const std::string title = Trim(ReportHeadingOf(event));
  if (w.html()) {
    if (!o.ClubPrint) {
      w.PrintHTMHeader("Travellers", false);
      w.CellH2(title);
      w.EndLine();
      w.CellH2("Travellers");
      w.EndLine();
    } else {
      // In a club print these anchors and links let the reader jump between the parts of the one
      // file.
      w.WriteLine("<h2><b><a name=Travellers>Travellers</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>");
      w.WriteLine("<a href='#Ranks'>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;");
      w.WriteLine("<a href='#ScoreCards'>ScoreCards</a>");
      w.WriteLine("<br>");
    }
  } else if (!o.ClubPrint) {
    w.CellLeft(title);
    w.EndLine();
  }

  // Board bounds are cut to 1..kMaxBoards.
  const int low = o.LowBoard < 1 ? 1 : o.LowBoard;
  const int high = std::min(o.HighBoard, kMaxBoards);
  const UnitScope scope = ScopeOf(n, o.Session, o.InSection);
  // Grouping interleaves the sections of a session; a section scored on its own is printed whole.
  const bool grouped = o.GroupSections && !scope.WithinSections;
  // Ungrouped, a single step covers the whole range, so each section prints all its boards at
  // once. Grouped, each step is one block of boards, and every section prints that block before
  // the next block starts.
  const int step = !grouped ? std::max(high - low + 1, 1) : o.OppNames ? 1 : o.Bridgemate ? 2 : 3;

  auto print = [&](const TravellerSection& s, int b, int e) {
    if (w.html())
      PrintTravellersHTM(w, s, b, e, o);
    else
      PrintTravellers(w, s, b, e, o);
  };

  // A page break is written between groups, never before the first.
  bool firstGroup = true;
  for (const ScoredUnit& u : scope.Units) {
    if (scope.WithinSections && !firstGroup && o.LinePrint) w.PrintPageBreak();
    auto tables = std::make_unique<MatchPointTables>();
    std::unique_ptr<HandSet> hands;
    // Both branches do the same work; only the order differs. For a section record the hand-record
    // warning comes before scoring, and for a session it comes after.
    if (scope.WithinSections) {
      if (o.HandRecords) hands = HandsFor(u);
      GetMatchPoints(u.View, *tables);
    } else {
      GetMatchPoints(u.View, *tables);
      if (o.HandRecords) hands = HandsFor(u);
    }
    std::optional<DealAnalysis> analysis;
    // Analysis is only looked for when hand records were loaded.
    if (hands) analysis = AnalysisFor(u, o.Analysis);

    // Groups keep within the session's boards, so that no page break is written for groups
    // that print nothing.
    int firstBoard = kMaxBoards + 1, lastBoard = 0;
    for (const PositionedSection& ps : u.Sections) {
      firstBoard = std::min<int>(firstBoard, std::max<int>(ps.Ref.Record->FirstBoard, 1));
      lastBoard = std::max<int>(lastBoard, ps.Ref.Record->LastBoard);
    }
    // The requested range is cut to the unit's boards. For example, 1..36 on sections playing
    // 1..24 gives 1..24.
    const int unitLow = std::max(low, firstBoard);
    const int unitHigh = std::min(high, lastBoard);
    for (int b = unitLow; b <= unitHigh; b += step) {
      const int e = std::min(b + step - 1, unitHigh);
      // For session units the break falls between board groups. For section units it falls between
      // units, as written above.
      if (!scope.WithinSections && !firstGroup && o.LinePrint) w.PrintPageBreak();
      firstGroup = false;
      bool firstSection = true;
      for (const PositionedSection& ps : u.Sections) {
        TravellerSection s;
        s.Section = ps.Ref.Record;
        s.EventNo = ps.Ref.EventNo;
        s.Heading =
            SessionHeading(u.Session, " Section " + ExpandString(TrimSpaces(ps.Ref.Record->SectionName), 30, true));
        s.Scoring = u.View.Options;
        s.Tables = tables.get();
        // Text blocks of grouped sections carry the hands once, with the first section.
        const bool withHands = w.html() || !grouped || firstSection;
        s.Hands = withHands ? hands.get() : nullptr;
        // The pointer refers to the local optional, which lives until this unit's printing ends.
        s.Analysis = analysis ? &*analysis : nullptr;
        print(s, b, e);
        firstSection = false;
      }
    }
    // This is also set for a unit that printed nothing, so the next unit still starts after a
    // break.
    firstGroup = false;
  }

  // A club print leaves the footer to the score cards, which close the file.
  if (!o.ClubPrint)
    w.PrintHTMFooter();
  else if (o.LinePrint)
    w.PrintPageBreak();
  w.Close();
}

}  // namespace marvolt
