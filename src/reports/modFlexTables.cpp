// The tables the screens hand to the grid viewer, built from the program's own data so that the
// command line can export exactly what a screen would show.
#include <algorithm>
#include <charconv>
#include <tuple>

#include "platform/errors.h"
#include "platform/system.h"
#include "platform/text.h"
#include "players/modCodeTables.h"
#include "players/modMembers.h"
#include "players/modPlayerDatabase.h"
#include "reports/modFlex.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "scoring/modContracts.h"
#include "scoring/modMatchPoints.h"
#include "scoring/modScoreDisplay.h"
#include "scoring/modScoreEntry.h"
#include "setup/modMovements.h"
#include "setup/modNames.h"
#include "setup/modSelectMovement.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

std::string HandicapText(float f) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// A table with a merged title row carrying `heading`, the given column headings and rows.
FlexTable HeadedTable(std::string_view title, std::string_view heading, const std::vector<std::string>& columns,
                      const std::vector<std::vector<std::string>>& rows, std::string_view stem) {
  // title becomes the viewer's caption and, through FlexReset, the report title; heading is the
  // text of merged row 0.
  FlexTable t;
  t.FlexReset(title, static_cast<int>(columns.size()));
  t.FlexTitleRow(heading);
  t.FlexNewRow();
  for (const std::string& c : columns) t.FlexHeadingCell(c);
  for (const auto& row : rows) {
    t.FlexNewRow();
    // Short rows are padded with empty cells; cells past the last column heading are dropped.
    for (std::size_t c = 0; c < columns.size(); ++c) t.FlexCell(c < row.size() ? row[c] : std::string());
  }
  // Alignment is kept, so every cell stays left-aligned as FlexReset and the cell defaults leave
  // it.
  t.FlexResize(kFlexKeepAlignment);
  t.GridFileName = std::string(stem);
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

FlexTable EventListFlex(const EventListTables& list, std::string_view date) {
  std::vector<std::string> headings(kEventListColumns.begin(), kEventListColumns.end());
  std::vector<std::vector<std::string>> rows;
  for (const EventListRow& r : list.rows) rows.emplace_back(r.cells.begin(), r.cells.end());
  // leftOut is the last column's 1-based number, so the list's last column is left out of the
  // table.
  return ListViewToFlex(headings, rows, static_cast<int>(headings.size()), "Events List", "EventsList", date);
}

FlexTable EventListFlex() {
  EventListTables list;
  list.Build();
  return EventListFlex(list);
}

// ---------------------------------------------------------------------------------------------

FlexTable NamesFlex(const std::vector<std::string>& names, bool azOrder) {
  const std::vector<std::string> columns = {"Player", "Firstname", "Surname", "Rank",    "Strat",
                                            "ZeltanNo", "County",  "Grade",   "Handicap"};
  std::vector<std::vector<std::string>> rows;
  // The Player number is the 1-based position in names, set before any sorting, so it still shows
  // the original order after an A-Z sort.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string shown = DecodeNumber(names[i]);
    SplitNameResult split = SplitName(shown);
    std::vector<std::string> row = {std::to_string(i + 1), split.forename, split.surname};
    MemberRecord r = GetNameDetails(names[i]);
    // A player with PID 0 gets only number, forename and surname; HeadedTable pads the other six
    // columns with empty cells.
    if (r.PID != 0)
      row.insert(row.end(), {MasterPointLevel(r.MPRank), Trim(r.Strat), Upper(Trim(r.NBONo)), CountyName(Trim(r.County)),
                             GradeBand(r.Grade), HandicapText(r.Handicap)});
    rows.push_back(std::move(row));
  }
  // A-Z order sorts by the Surname column, then by the Rank text (empty when a row has no
  // details); the sort is stable, so rows with equal keys stay in names order.
  if (azOrder)
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      const std::string rankA = a.size() > 3 ? a[3] : "", rankB = b.size() > 3 ? b[3] : "";
      return std::tie(a[2], rankA) < std::tie(b[2], rankB);
    });
  FlexTable t = HeadedTable("Player List", "Player List", columns, rows, "PlayerList");
  return t;
}

FlexTable NamesFlex(int eventNo, bool azOrder) {
  // The event must load and carry a non-zero EventNo; otherwise ErrSubscript is thrown before any
  // names are combined.
  if (!LoadEvent(eventNo) || Events(eventNo).EventNo == 0)
    throw MarvoltError(ErrSubscript, "Event " + std::to_string(eventNo) + " does not exist");
  return NamesFlex(CombineNames(eventNo), azOrder);
}

// ---------------------------------------------------------------------------------------------

FlexTable PlayerDatabaseFlex(const PrintGrid& grid) {
  return HeadedTable(grid.title, grid.heading, grid.columns, grid.rows, grid.fileName);
}

FlexTable PlayerDatabaseFlex(const PlayerListOptions& options) {
  std::vector<MemberRow> members = ListMembers("");
  // Upper-cased keys make the order ignore case; the stable sort keeps ListMembers' order for
  // equal keys, and PlayerListGrid receives the PIDs in that order.
  std::stable_sort(members.begin(), members.end(), [](const MemberRow& a, const MemberRow& b) {
    return Upper(SurnameSortKey(a)) < Upper(SurnameSortKey(b));
  });
  std::vector<int> pids;
  for (const MemberRow& m : members) pids.push_back(m.PID);
  return PlayerDatabaseFlex(PlayerListGrid(pids, options));
}

// ---------------------------------------------------------------------------------------------

FlexTable MemberListFlex(const EventPlayers& players, std::string_view organisation, std::string_view date) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& [name, number] : players.members) rows.push_back({name, number});
  // leftOut 0 keeps both columns; the number column is headed by the organisation name followed by
  // " No.".
  return ListViewToFlex({"Name", std::string(organisation) + " No."}, rows, 0, "Members List", "Members", date);
}

FlexTable NonMemberListFlex(const EventPlayers& players, std::string_view organisation, std::string_view date) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& name : players.nonMembers) rows.push_back({name});
  return ListViewToFlex({"Non-" + std::string(organisation) + " Member"}, rows, 0, "NonMembers List", "NonMembers",
                        date);
}

// ---------------------------------------------------------------------------------------------

FlexTable BoardFlex(int eventNo, int board, int session) {
  if (!LoadEvent(eventNo) || Events(eventNo).EventNo == 0)
    throw MarvoltError(ErrSubscript, "Event " + std::to_string(eventNo) + " does not exist");
  // Boards outside 1..kMaxBoards are refused before any travellers are read.
  if (board < 1 || board > kMaxBoards) throw MarvoltError(ErrSubscript, "Board " + std::to_string(board) + " is not 1 to 50");
  const EventRecord& event = Events(eventNo);
  const bool multi = event.EventKind == kKindMultiSession;
  // A multisession event defaults to session 1; any other event uses its own SessionNo, whatever
  // session was passed.
  if (multi && session == 0) session = 1;
  if (!multi) session = event.SessionNo;
  std::vector<int> sections;
  if (multi)
    for (const SectionRef& s : SessionSections(eventNo, session)) sections.push_back(s.EventNo);
  // A single-session event, or a session with no sections, shows the event itself as its only
  // section.
  if (sections.empty()) sections.push_back(eventNo);

  ScoringView view = EventView(eventNo, multi ? session : 0);
  MatchPointTables& mp = MatchPoints();
  // This board's match points are computed into the shared tables before any row reads its values
  // through LineResults below.
  SetMatchPoints(view, board, mp);
  const auto [first, second] = ResultHeadings(ScoringOptionsOf(event).Scoring);
  const std::vector<std::string> columns = {"N", "S", "E", "W", "Contract", "D", "Lead", "NS+", "NS-", first, second};
  const bool nsOrder = ReadScoreScreenOptions().NSOrder;

  auto heading = [&](int sec) {
    return "Session " + std::to_string(session) + " Section " + TrimSpaces(Events(sec).SectionName) + " Board " +
           std::to_string(board);
  };
  FlexTable t;
  t.FlexReset(heading(sections.front()), static_cast<int>(columns.size()));
  bool firstSection = true;
  for (int sec : sections) {
    // FlexReset already gave the first section row 0; each later section starts a new row for its
    // title, so sections follow one another with no blank row between.
    if (!firstSection) t.FlexNewRow();
    t.FlexTitleRow(heading(sec));
    t.FlexNewRow();
    for (const std::string& c : columns) t.FlexHeadingCell(c);
    firstSection = false;
    const EventRecord& r = Events(sec);
    for (int row : ShownRows(r, board, nsOrder)) {
      const TravellerRow& line = r.Travellers[board][row];
      // A line with Contract 0 shows empty declarer and lead cells.
      const bool contract = line.Contract != 0;
      auto [plus, minus] = ScoreColumns(line.Score);
      auto [ns, ew] = LineValueTexts(line, mp.LineResults(sec, board, row));
      const std::string texts[] = {std::to_string(line.North), std::to_string(line.South), std::to_string(line.East),
                                   std::to_string(line.West), ContractColumn(line),
                                   contract ? TrimSpaces(std::string(1, line.Declarer)) : "",
                                   contract ? TrimSpaces(LeadText(line.Lead)) : "", plus, minus, ns, ew};
      t.FlexNewRow();
      for (std::size_t c = 0; c < columns.size(); ++c) {
        // The cell's alignment is set before FlexCell writes it and moves on: columns 0 to 6
        // (seats, contract, declarer, lead) are centred, 7 onwards (NS+, NS- and the two result
        // columns) right.
        t.Cell(t.Row(), static_cast<int>(c)).align = c >= 7 ? FlexAlign::Right : FlexAlign::Centre;
        t.FlexCell(texts[c]);
      }
    }
  }
  // Column alignments are set to match because the HTML export aligns by column; FlexResize then
  // keeps each cell's own.
  for (int c = 0; c < t.Cols(); ++c) t.SetColAlign(c, c >= 7 ? FlexAlign::Right : FlexAlign::Centre);
  t.FlexResize(kFlexKeepAlignment);
  t.GridFileName = "Board" + std::to_string(board);
  return t;
}

// ---------------------------------------------------------------------------------------------

FlexTable MoveCardsGrid(const Movement& m, int players, int lowBoard, std::string_view description) {
  constexpr int kCardCols = 6;
  // Up to four cards across; a movement with fewer tables gets only as many, and at least one.
  const int across = std::clamp(m.tables, 1, 4);
  // A blank column between two cards keeps each card's merged lines to itself.
  const int columns = across * (kCardCols + 1) - 1;
  const std::string title = "Move Cards " + std::to_string(players) + " Player Individual";
  Destinations destinations;
  SetMoveDetails(m, destinations);

  FlexTable t;
  t.FlexReset(title, columns);
  t.FlexTitleRow(title);
  t.FlexNewRow();
  // Row 1 is a second merged title: the player count, " Players:" and the description.
  t.FlexTitleRow(std::to_string(players) + " Players:" + std::string(description));
  // Cards are laid out in blocks of four tables; each block adds a Table row, a heading row, a row
  // per round and the destination rows below the block before it.
  for (int firstTable = 1; firstTable <= m.tables; firstTable += 4) {
    const int lastTable = std::min(m.tables, firstTable + 3);
    // Table 6 in the block starting at 5 has its Rd column at 7 and its Set column at 12.
    auto at = [&](int table, int c) { return (table - firstTable) * (kCardCols + 1) + c; };
    auto mergedRow = [&](auto textOf, bool bold) {
      t.FlexNewRow();
      // Only the six columns of each card in the block get the text; columns of tables missing
      // from a short last block stay empty.
      t.SetMerged(t.Row(), true);
      for (int tab = firstTable; tab <= lastTable; ++tab)
        for (int c = 0; c < kCardCols; ++c) {
          FlexCellData& cell = t.Cell(t.Row(), at(tab, c));
          cell.text = textOf(tab);
          if (bold) {
            cell.bold = true;
            cell.colour = t.Colours().table;
          }
        }
    };
    mergedRow([](int tab) { return "Table " + std::to_string(tab); }, true);
    t.FlexNewRow();
    for (int tab = firstTable; tab <= lastTable; ++tab)
      for (int c = 0; c < kCardCols; ++c) {
        static const char* const kHeads[kCardCols] = {"Rd", "N", "S", "E", "W", "Set"};
        FlexCellData& cell = t.Cell(t.Row(), at(tab, c));
        cell.text = kHeads[c];
        cell.bold = true;
        cell.colour = t.Colours().col;
      }
    for (int r = 1; r <= m.rounds; ++r) {
      t.FlexNewRow();
      for (int tab = firstTable; tab <= lastTable; ++tab) {
        t.Cell(t.Row(), at(tab, 0)).text = std::to_string(r);
        for (int s = kSlotNorth; s <= kSlotWest; ++s) {
          const int p = m.Seat(s, r, tab);
          t.Cell(t.Row(), at(tab, s)).text = p == 0 ? "" : std::to_string(p);
        }
        const int set = m.Seat(kSlotSet, r, tab);
        // A set of 0 leaves the Set cell empty; otherwise it shows the set's first and last
        // boards, counted from lowBoard, joined by "~".
        t.Cell(t.Row(), at(tab, 5)).text =
            set == 0 ? "" : std::to_string(FirstBoardOfSet(set, m.boardsPerSet, lowBoard)) + "~" +
                                std::to_string(LastBoardOfSet(set, m.boardsPerSet, lowBoard));
      }
    }
    for (int s = kSlotNorth; s <= kSlotWest; ++s) {
      // A destination row is added for a seat only when some table in the block has a destination
      // there; tables with none get empty cells.
      bool any = false;
      for (int tab = firstTable; tab <= lastTable; ++tab) any = any || !destinations[tab][s].text.empty();
      if (!any) continue;
      const std::string letter(1, kSeatLetters[s]);
      mergedRow(
          [&](int tab) {
            const SeatDestination& d = destinations[tab][s];
            if (d.text.empty()) return std::string();
            return d.remain ? letter + " remain" : letter + " goto " + d.text;
          },
          false);
    }
  }
  for (int c = 0; c < t.Cols(); ++c)
    if (c % (kCardCols + 1) != 0) t.SetColAlign(c, FlexAlign::Right);
  // From row 2 on, unmerged rows copy the column alignment into every cell, which the text export
  // reads; merged rows keep their left alignment.
  for (int r = 2; r < t.Rows(); ++r)
    if (!t.Merged(r))
      for (int c = 0; c < t.Cols(); ++c) t.Cell(r, c).align = t.ColAlign(c);
  t.FlexResize(kFlexKeepAlignment);
  t.reportTitle = "Movement";
  t.GridFileName = kReportMoveCards;
  return t;
}

TextPages MoveCardsPrint(const Movement& m, int players, int lowBoard, std::string_view description) {
  Destinations destinations;
  SetMoveDetails(m, destinations);
  // Pads n on the left to the given width, so numbers line up under the column heads.
  auto right = [](int n, int width) { return ExpandString(std::to_string(n), width, false); };
  TextPages pages;
  // One page per table.
  for (int t = 1; t <= m.tables; ++t) {
    std::vector<std::string> lines;
    lines.push_back(ExpandString(std::to_string(players) + " Player Individual", 25, true) + "Table " +
                    std::to_string(t));
    if (!Trim(description).empty()) lines.push_back(Trim(description));
    lines.emplace_back();
    lines.push_back(" Rd   N   S   E   W    Set");
    for (int r = 1; r <= m.rounds; ++r) {
      // The round takes three characters and a space, then each seat takes its player in three
      // characters and a space, or four spaces when empty; round 2 with players 1, 5, 9 and 13
      // gives "  2   1   5   9  13 " before the set, each number ending under its head.
      std::string line = right(r, 3) + " ";
      for (int s = kSlotNorth; s <= kSlotWest; ++s) {
        const int p = m.Seat(s, r, t);
        line += p == 0 ? "    " : right(p, 3) + " ";
      }
      const int set = m.Seat(kSlotSet, r, t);
      if (set != 0)
        line += " " + right(FirstBoardOfSet(set, m.boardsPerSet, lowBoard), 2) + "~" +
                right(LastBoardOfSet(set, m.boardsPerSet, lowBoard), 2);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
    }
    // One blank line separates the rounds from the destinations, and only when the table has any.
    bool blank = false;
    for (int s = kSlotNorth; s <= kSlotWest; ++s) {
      const SeatDestination& d = destinations[t][s];
      if (d.text.empty()) continue;
      if (!blank) lines.emplace_back();
      blank = true;
      const std::string letter(1, kSeatLetters[s]);
      lines.push_back(d.remain ? letter + " remain" : letter + " goto " + d.text);
    }
    pages.push_back(std::move(lines));
  }
  return pages;
}

FlexTable MoveCardsGrid(int eventNo) {
  if (!LoadEvent(eventNo) || Events(eventNo).EventNo == 0)
    throw MarvoltError(ErrSubscript, "Event " + std::to_string(eventNo) + " does not exist");
  const EventRecord& e = Events(eventNo);
  // Only event kinds 3 and 4 with at least one table and one round are accepted; any other event
  // throws ErrSubscript.
  if ((e.EventKind != 3 && e.EventKind != 4) || e.TableCount < 1 || e.RoundCount < 1)
    throw MarvoltError(ErrSubscript, "Event " + std::to_string(eventNo) + " has no movement");
  const Movement m = MovementOfEvent(e);
  // The description of the row the movement was chosen from, when the list still holds it there.
  std::string description;
  try {
    std::vector<MovementRow> rows = ListSelectMovements(e.PlayerCount, ReadMovementFilterSetting());
    // The stored row is 1-based; 0 or less leaves the description empty.
    if (int row = StoredMovementRow(e, rows); row > 0) description = rows[static_cast<std::size_t>(row - 1)].description;
  } catch (const MarvoltError&) {
    // A damaged library only costs the cards their description.
  }
  // The cards' board ranges are counted from the event's FirstBoard.
  return MoveCardsGrid(m, e.PlayerCount, e.FirstBoard, description);
}

}  // namespace marvolt
