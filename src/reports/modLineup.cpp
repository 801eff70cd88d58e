/*
 * Builds four reports of an event's seating and winners: the start line-up, route cards, the
 * movement (move cards) and free tickets. SessionsOf picks the sessions to walk with their
 * sections, and ChosenSections narrows each to the chosen section position. Each Report function
 * then opens one ReportWriter, writes the head, calls the Print helpers part by part and section
 * by section, and ends with the HTML footer and Close. All of this runs inside AsReportError, so
 * any failure leaves as a MarvoltError. Round-1 seats come from the record's Seating table; route
 * cards and move cards read the section's Movement.
 */
#include "reports/modLineup.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/PrinterSettings.h"
#include "reports/ReportWriter.h"
#include "reports/modFlex.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "setup/modMovements.h"
#include "setup/modNames.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

std::string N(int v) { return std::to_string(v); }

// A FormatPattern field of n places, e.g. Places(4) is "@@@@"; Left puts "!" before it for left
// alignment.
std::string Places(int n) { return std::string(static_cast<std::size_t>(n), '@'); }

// A text left-aligned in n characters (a longer one kept whole).
std::string Left(const std::string& text, int n) { return FormatPattern(text, "!" + Places(n)); }

// The counts are clamped so every loop and array index stays inside the fixed limits, even for a
// record holding a negative or oversized count; a count of -1 gives 0 and the loops do not run.
int PlayersIn(const EventRecord& r) { return std::clamp<int>(r.PlayerCount, 0, kMaxPlayers); }
int TablesIn(const EventRecord& r) { return std::clamp<int>(r.TableCount, 0, kMaxTables); }

// The player at a seat (1 North .. 4 West) of a table in round 1; 0 for an empty seat.
int RoundOnePlayer(const EventRecord& r, int table, int slot) {
  // Seating is indexed [table][round][slot], with round fixed at 1 here.
  const int p = r.Seating[static_cast<std::size_t>(table)][1][static_cast<std::size_t>(slot)];
  // Any number outside 1..PlayersIn counts as an empty seat, which keeps later PlayerNames lookups
  // in range.
  return p >= 1 && p <= PlayersIn(r) ? p : 0;
}

// Where player p sits in round 1: his first seat in table order.
struct StartSeat {
  int table = 0, slot = 0;
};
// Scans tables in order and, within a table, North to West, returning the first match. It gives
// nullopt for a player with no round-1 seat.
std::optional<StartSeat> RoundOneSeat(const EventRecord& r, int p) {
  for (int t = 1; t <= TablesIn(r); ++t)
    for (int slot = kSlotNorth; slot <= kSlotWest; ++slot)
      if (RoundOnePlayer(r, t, slot) == p) return StartSeat{t, slot};
  return std::nullopt;
}

// The sessions a report walks, each with its number and its sections in list order: the chosen
// session of a multisession event (every session for 0); an event of one session whole.
struct SessionPart {
  int session = 1;
  std::vector<SectionRef> sections;
};
// For a multisession event the parts are sessions 1..SessionCount (at least 1), filtered by
// session; a session number outside that range leaves no parts, so the report holds only its head
// and footer.
std::vector<SessionPart> SessionsOf(int n, int session) {
  std::vector<SessionPart> parts;
  if (IsMultiSessionEvent(n)) {
    const int count = std::max<int>(Events(n).SessionCount, 1);
    for (int s = 1; s <= count; ++s)
      if (session == 0 || session == s) parts.push_back({s, SessionSections(n, s)});
    return parts;
  }
  // An event of one session ignores the session argument; its number comes from the first
  // section's SessionNo when positive, else stays 1.
  SessionPart part;
  part.sections = SessionSections(n, 0);
  if (!part.sections.empty() && part.sections.front().Record->SessionNo > 0)
    part.session = part.sections.front().Record->SessionNo;
  parts.push_back(std::move(part));
  return parts;
}

// The sections of a part that the report prints: the one at position sectionNo, or all for 0.
std::vector<const EventRecord*> ChosenSections(const SessionPart& part, int sectionNo) {
  // sectionNo is a 1-based position in the list; a position beyond the list selects nothing.
  std::vector<const EventRecord*> chosen;
  for (std::size_t i = 0; i < part.sections.size(); ++i)
    if (sectionNo == 0 || static_cast<int>(i) + 1 == sectionNo) chosen.push_back(part.sections[i].Record);
  return chosen;
}

// The head of the line-up and movement reports: HTML head, the event's title line and the
// report's heading; a text or CSV report starts with the title line alone.
void ReportHead(ReportWriter& w, const EventRecord& event, const char* title, const char* heading) {
  w.SetCountry(event.Country);
  w.PrintHTMHeader(title, false);
  w.CellH2(TrimSpaces(ReportHeadingOf(event)));
  // HTML gets the report heading as a second H2; text and CSV end the title line instead.
  if (w.html()) w.CellH2(heading);
  else w.EndLine();
}

// Every failure of a report leaves as a MarvoltError, with the number and text a user would see.
template <class F>
auto AsReportError(F&& f) -> decltype(f()) {
  // A MarvoltError passes on unchanged, and other std::exceptions are converted with their error
  // number and description. The return type follows f's, so ReportMovement's bool comes back
  // through it.
  try {
    return f();
  } catch (const MarvoltError&) {
    throw;
  } catch (const std::exception& e) {
    throw MarvoltError(ErrorNumberOf(e), ErrorDescriptionOf(e));
  }
}

}  // namespace

// --- start line-up ----------------------------------------------------------------------------

void PrintLineUp1(ReportWriter& w, const std::vector<SectionRef>& sections, int session, bool byName) {
  const std::string rule(64, '=');
  w.PrintTableStart(false);
  if (w.text()) {
    w.EndLine();
    w.WriteLine(rule);
  }
  w.RowStart(RowColour::Title);
  w.CellTHLeftColSpan(byName ? "PLAYERS BY NAME" : "TABLE START POSITIONS", 3);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  w.CellTHLeftColSpan("Session " + N(session), 3);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  w.CellTH("Player");
  w.CellTH("  Name");
  w.CellTH("Start Table" + std::string(30, ' '));
  w.RowEnd();
  if (w.text()) w.WriteLine(rule);

  struct Row {
    int index;
    std::string name, start;
  };
  std::vector<Row> rows;
  // The index counts every player of every section, seated or not, so numbering runs on across
  // sections: with 8 players in section A, section B's player 1 is numbered 9.
  int index = 0;
  for (const SectionRef& ref : sections) {
    const EventRecord& r = *ref.Record;
    const std::string section = TrimSpaces(r.SectionName);
    for (int p = 1; p <= PlayersIn(r); ++p) {
      ++index;
      const std::optional<StartSeat> start = RoundOneSeat(r, p);
      // Players without a round-1 seat take a number but get no row.
      if (!start) continue;
      // The start text is section, table and seat letter, e.g. "A 3N".
      rows.push_back({index, DecodeNumber(r.PlayerNames[p]), section + " " + N(start->table) + kSeatLetters[start->slot]});
    }
  }
  if (byName) {
    // A player finds his own name; the seats still to be named are left out.
    std::erase_if(rows, [](const Row& row) { return TrimSpaces(row.name).empty(); });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return Lower(TrimSpaces(a.name)) < Lower(TrimSpaces(b.name)); });
  }
  for (const Row& row : rows) {
    w.RowStart(RowColour::Data);
    w.CellLeft(FormatPattern(N(row.index), "@@@@"));
    w.CellLeft(Left(row.name, 33) + "    ");
    w.CellLeft("  " + Left(row.start, 20));
    w.RowEnd();
  }
  if (w.text()) w.EndLine();
  w.TableEnd();
}

void PrintLineUp2(ReportWriter& w, const EventRecord& section, int session) {
  const std::string rule(110, '=');
  const std::string gap(18, ' ');
  w.PrintTableStart(false);
  if (w.text()) w.WriteLine(rule);
  w.RowStart(RowColour::Title);
  w.CellTHLeftColSpan("START TABLE LINEUP", 5);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  w.CellTHLeftColSpan("Session " + N(session) + "  " + TrimSpaces(section.SectionName) + " Section", 5);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  w.CellTH("Table");
  w.CellTH("   North" + gap);
  w.CellTH("  South" + gap);
  w.CellTH("  East" + gap);
  w.CellTH("  West");
  w.RowEnd();
  if (w.text()) w.WriteLine(rule);
  for (int t = 1; t <= TablesIn(section); ++t) {
    w.RowStart(RowColour::Data);
    w.CellLeft(FormatPattern(N(t), " @@@    "));
    for (int slot = kSlotNorth; slot <= kSlotWest; ++slot) {
      const int p = RoundOnePlayer(section, t, slot);
      // An empty seat still gets its 25-place cell, so the columns stay aligned.
      w.CellLeft(" " + Left(p != 0 ? DecodeNumber(section.PlayerNames[p]) : std::string(), 25));
    }
    w.RowEnd();
  }
  w.TableEnd();
  if (w.text()) w.EndLine();
}

void ReportLineup(int n, const std::filesystem::path& file, int fileType, const LineupOptions& o, bool) {
  AsReportError([&] {
    OutputModeOf(fileType);
    const std::vector<SessionPart> parts = SessionsOf(n, o.Session);
    ReportWriter w(fileType, file);
    ReportHead(w, Events(n), "LineUp", "Line Up");
    bool first = true;
    // Puts a page break before every list but the first, and only for the line printer.
    auto nextList = [&] {
      if (!first && o.LinePrint) w.PrintPageBreak();
      first = false;
    };
    for (const SessionPart& part : parts) {
      nextList();
      // The two player lists cover all of the part's sections, whatever SectionNo says. Only the
      // per-table lists follow the chosen sections, each preceded by nextList.
      PrintLineUp1(w, part.sections, part.session);
      // The index by name shares the line-up's page.
      PrintLineUp1(w, part.sections, part.session, true);
      for (const EventRecord* r : ChosenSections(part, o.SectionNo)) {
        nextList();
        PrintLineUp2(w, *r, part.session);
      }
    }
    w.PrintHTMFooter();
    w.Close();
  });
}

// --- route cards -------------------------------------------------------------------------------

namespace {

// One player's card.
void PrintRouteCard(ReportWriter& w, const EventRecord& section, int session, int p) {
  const Movement m = MovementOfEvent(section);
  const std::string rule(96, '=');
  // Numbers outside 1..PlayersIn, such as an empty seat, print as empty text.
  auto name = [&](int q) {
    return q >= 1 && q <= PlayersIn(section) ? N(q) + " " + TrimSpaces(DecodeNumber(section.PlayerNames[q]))
                                             : std::string();
  };
  w.PrintTableStart(false);
  if (w.text()) w.WriteLine(rule);
  w.RowStart(RowColour::Title);
  w.CellTHLeftColSpan("ROUTE CARD  Player " + N(p) + "  " + TrimSpaces(DecodeNumber(section.PlayerNames[p])), 6);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  w.CellTHLeftColSpan("Session " + N(session) + "  " + TrimSpaces(section.SectionName) + " Section", 6);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  for (const std::string& h : {std::string("Round"), std::string(" Table"), std::string(" Seat"),
                               "  Partner" + std::string(19, ' '), "Opponents" + std::string(43, ' '),
                               std::string("Boards")})
    w.CellTH(h);
  w.RowEnd();
  if (w.text()) w.WriteLine(rule);
  for (int r = 1; r <= m.rounds; ++r) {
    int table = 0, slot = 0;
    // The outer loop stops once a table is found, so the first seat in table order, then North to
    // West, wins.
    for (int t = 1; t <= m.tables && !table; ++t)
      for (int s = kSlotNorth; s <= kSlotWest; ++s)
        if (m.Seat(s, r, t) == p) {
          table = t;
          slot = s;
          break;
        }
    w.RowStart(RowColour::Data);
    w.CellCentre(FormatPattern(N(r), "@@@  "));
    if (!table) {
      // A player with no seat in the round fills the five remaining columns with one "sits out"
      // cell.
      w.CellLeftColSpan("   sits out", 5);
      w.RowEnd();
      continue;
    }
    // North partners South and East West; the other pair are the opponents.
    const int partnerSlot = slot == kSlotNorth ? kSlotSouth : slot == kSlotSouth ? kSlotNorth
                            : slot == kSlotEast ? kSlotWest : kSlotEast;
    const bool northSouth = slot == kSlotNorth || slot == kSlotSouth;
    // A North or South player faces East and West; an East or West player faces North and South.
    const int left = m.Seat(northSouth ? kSlotEast : kSlotNorth, r, table);
    const int right = m.Seat(northSouth ? kSlotWest : kSlotSouth, r, table);
    const int set = m.Seat(kSlotSet, r, table);
    w.CellCentre(FormatPattern(N(table), " @@@  "));
    w.CellCentre(std::string("  ") + kSeatLetters[slot] + "   ");
    w.CellLeft(Left(name(m.Seat(partnerSlot, r, table)), 26));
    w.CellLeft(Left(name(left), 25) + " " + Left(name(right), 25));
    // A set of 0 means the table has no boards that round and leaves the cell empty. Otherwise the
    // range runs from the set's first board to its last, counted from the section's FirstBoard.
    w.CellLeft(set == 0 ? std::string()
                        : N(FirstBoardOfSet(set, m.boardsPerSet, section.FirstBoard)) + "-" +
                              N(LastBoardOfSet(set, m.boardsPerSet, section.FirstBoard)));
    w.RowEnd();
  }
  w.TableEnd();
  if (w.text()) w.EndLine();
}

}  // namespace

void ReportRouteCards(int n, const std::filesystem::path& file, int fileType, const RouteOptions& o) {
  AsReportError([&] {
    OutputModeOf(fileType);
    const std::vector<SessionPart> parts = SessionsOf(n, o.Session);
    ReportWriter w(fileType, file);
    ReportHead(w, Events(n), kReportRouteCards, "Route Cards");
    bool first = true;
    for (const SessionPart& part : parts)
      for (const EventRecord* r : ChosenSections(part, o.SectionNo)) {
        // The check is made for each chosen section before its cards, so a number beyond any
        // chosen section's count stops the whole report.
        if (o.Player > PlayersIn(*r))
          throw MarvoltError(ErrBadFileName, "Player " + N(o.Player) + " is not in the section");
        for (int p = 1; p <= PlayersIn(*r); ++p) {
          if (o.Player != 0 && p != o.Player) continue;
          // Every card but the first is preceded by a forced page break with OnePerPage, or else
          // by a point where a page may end.
          if (!first) {
            if (o.OnePerPage) w.PrintPageBreak();
            else w.PrintPageBreakPoint();
          }
          first = false;
          PrintRouteCard(w, *r, part.session, p);
        }
      }
    w.PrintHTMFooter();
    w.Close();
  });
}

// --- movement -----------------------------------------------------------------------------------

void PrintMovement(ReportWriter& w, const EventRecord& section, int session, TextPages* direct) {
  const std::string header =
      "Session " + N(session) + " Section " + ExpandString(TrimSpaces(section.SectionName), 30, true);
  w.CellH3(header);
  w.EndLine();
  if (!w.html()) w.EndLine();
  const Movement m = MovementOfEvent(section);
  const int players = PlayersIn(section);
  // There are four routes. Printing gathers the cards as pages, HTML wraps escaped text in PRE,
  // CSV writes each non-blank line as one cell, and text is written as it is.
  if (direct) {
    TextPages cards = MoveCardsPrint(m, players, section.FirstBoard, TrimSpaces(header));
    direct->insert(direct->end(), cards.begin(), cards.end());
  } else if (w.html()) {
    w.WriteLine("<PRE>" + HtmlEscape(MoveCardsText(m, players, section.FirstBoard, false)) + "</PRE>");
  } else if (w.csv()) {
    std::istringstream cards(MoveCardsText(m, players, section.FirstBoard, false));
    for (std::string line; std::getline(cards, line);) {
      // A trailing carriage return from CRLF text would otherwise stay inside the cell.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (TrimSpaces(line).empty()) continue;
      w.CellLeft(line);
      w.EndLine();
    }
  } else {
    w.Write(MoveCardsText(m, players, section.FirstBoard, true));
  }
}

bool ReportMovement(int n, const std::filesystem::path& file, int fileType, const MovementOptions& o, bool) {
  return AsReportError([&] {
    OutputModeOf(fileType);
    const std::vector<SessionPart> parts = SessionsOf(n, o.Session);
    TextPages cards;
    {
      ReportWriter w(fileType, file);
      ReportHead(w, Events(n), "Movement", "Movement");
      bool first = true;
      for (const SessionPart& part : parts)
        for (const EventRecord* r : ChosenSections(part, o.SectionNo)) {
          if (!first && o.LinePrint) w.PrintPageBreakPoint();
          first = false;
          PrintMovement(w, *r, part.session, o.SendToPrinter ? &cards : nullptr);
        }
      w.PrintHTMFooter();
      w.Close();
    }
    if (!o.SendToPrinter) return false;
    // One print job for every section's cards: the cards are on paper once, and the file (which
    // holds only their headings) is not printed after them.
    if (!cards.empty()) {
      // The "Move" print settings are used when stored; otherwise a default-built
      // ReportPrintSettings is used.
      const ReportPrintSettings s = PrintSettingsFor("Move").value_or(ReportPrintSettings{});
      TextLayout layout;
      layout.font = s.font;
      layout.size = s.size;
      layout.orientation = s.orientation + 1;
      layout.leftMargin = LeftMarginInches();
      printing().PrintPages(cards, layout, "Movement");
    }
    // True is returned even when there were no cards and nothing was sent.
    return true;
  });
}

// --- free tickets -------------------------------------------------------------------------------

std::string TicketClubName(const std::string& club) {
  // "Riverside" gives "Riverside Bridge Club". "riverside BRIDGE CLUB" is kept as it is, since the
  // check ignores case, and an empty name gives "Bridge Club".
  const std::string name = TrimSpaces(club);
  // "Riverside" is the Riverside Bridge Club; "Riverside Bridge Club" says so already.
  if (Lower(name).ends_with("bridge club")) return name;
  return name.empty() ? std::string("Bridge Club") : name + " Bridge Club";
}

void PrintTickets(ReportWriter& w, EventTotals& t, const EventRecord& event, bool handicapped) {
  const std::string rule(34, '_');
  // The ranking covers players 1..PlayerCount, with or without handicaps as asked.
  const Ranking& ranks = GetRanks(t, 1, t.PlayerCount, handicapped);
  w.PrintTableStart(false);
  w.EndLine();
  for (int pos = 1; pos <= ranks.size(); ++pos) {
    const int j = ranks.CompRanked[static_cast<std::size_t>(pos)];
    // Positions are walked in rank order, and the walk stops at the first player whose RankTied is
    // not 1. With two players tied on 1 and the next on 3, exactly two tickets are printed.
    if (t.RankTied[static_cast<std::size_t>(j)] != 1) break;
    if (w.text()) w.WriteLine(rule);
    auto row = [&w](RowColour colour, const std::string& text) {
      w.RowStart(colour);
      w.CellLeft(text);
      w.RowEnd();
    };
    row(RowColour::Title, TicketClubName(event.ClubName));
    row(RowColour::Heading, "FREE TICKET TO A DUPLICATE SESSION");
    row(RowColour::Data, "Won By: " + Left(DecodeNumber(t.Names[static_cast<std::size_t>(j)]), 21));
    row(RowColour::Data, "Date: " + FormatPattern(TrimSpaces(event.EventDate), Places(10)));
    row(RowColour::Data, "Not valid for special competitions");
    row(RowColour::Data, "Valid for ONE year only");
    if (w.text()) w.WriteLine(rule);
  }
  w.TableEnd();
}

bool ReportTickets(int n, const std::filesystem::path& file, int fileType, const TicketOptions& o, bool) {
  return AsReportError([&] {
    OutputModeOf(fileType);
    const bool multi = IsMultiSessionEvent(n);
    // An event of one session uses 0. A multisession event uses the chosen session, with a
    // negative one raised to 0.
    const int session = multi ? std::max(o.Session, 0) : 0;
    // Winners only once there are results: before the session's first result everyone would tie.
    const int started = LastSessionStarted(n);
    // This check runs before any writer exists, so the refused case creates no file.
    if (started == 0 || session > started) {
      MsgBox("Session not yet started");
      return false;
    }
    // The totals run from session to session, which gives that session alone.
    EventTotals t = GetTotals(n, session, session, false);
    const EventRecord& event = Events(n);
    ReportWriter w(fileType, file);
    w.SetCountry(event.Country);
    // This report opens its HTML body here, coloured from the stored setting and escaped, instead
    // of calling PrintHTMHeader.
    if (w.html()) w.WriteLine("<BODY BGCOLOR=\"" + HtmlEscape(ReadSetting("QRN", "Printer", "HTMBgd")) + "\">");
    w.CellH2(TrimSpaces(ReportHeadingOf(event)));
    if (w.html()) w.CellH2("Free Tickets");
    else w.EndLine();
    PrintTickets(w, t, event, o.Handicaps);
    w.PrintHTMFooter();
    w.Close();
    return true;
  });
}

}  // namespace marvolt
