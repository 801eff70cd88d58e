#pragma once
// The smaller reports of an event's seating and winners: the start line-up (where every player
// sits in round 1, by player and by table), the movement report (each section's move cards) and
// the free tickets of the winners.
//
//   LineupOptions o;
//   o.Session = 1;
//   ReportLineup(n, ReportFileName(kReportLineUp, n, kFileTypeText), kFileTypeText, o);
//
// Session is the session of a multisession event (0 = every session); an event of one session
// is reported whole whatever it says. SectionNo is the position of a section in the session's
// section list (0 = every section).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/printing.h"

namespace marvolt {

class ReportWriter;
struct EventRecord;
struct EventTotals;
struct SectionRef;

struct LineupOptions {
  int Session = 1;
  int SectionNo = 0;
  bool LinePrint = false;  // for the line printer: a forced page end between the lists
};

struct MovementOptions {
  int Session = 1;
  int SectionNo = 0;
  bool LinePrint = false;  // for the line printer: a place for a page end between the sections
  // "Send to Printer": the move cards go straight to the printer, one card a page, in one print
  // job; the file then holds only the headings.
  bool SendToPrinter = false;
};

struct TicketOptions {
  int Session = 1;
  bool Handicaps = false;  // "Ranks + Handicaps": the winners of the handicapped ranking
};

// "TABLE START POSITIONS": every player of the session's sections seated in round 1, numbered
// across the sections in list order, with the section, table and seat he starts at ("A 3N").
// byName: the same list in the order of the players' names, the ones without a name left out.
void PrintLineUp1(ReportWriter& w, const std::vector<SectionRef>& sections, int session, bool byName = false);
// "START TABLE LINEUP": each table of the section with its round-1 North, South, East and West.
void PrintLineUp2(ReportWriter& w, const EventRecord& section, int session);

// Writes the start line-up of event n into file as fileType (1..4). Throws MarvoltError on
// failure; no file is written then.
void ReportLineup(int n, const std::filesystem::path& file, int fileType, const LineupOptions& o, bool excel = false);

// The session-and-section heading of a section, then its move cards as report text; with direct
// set the cards are added to it as printed pages instead of being written.
void PrintMovement(ReportWriter& w, const EventRecord& section, int session, TextPages* direct = nullptr);

// Writes the movement report of event n into file as fileType (1..4). With SendToPrinter the
// cards are printed once, after the file is written; the caller must not print the file as well.
// Returns true when the cards went to the printer. Throws MarvoltError on failure; no file is
// written then.
bool ReportMovement(int n, const std::filesystem::path& file, int fileType, const MovementOptions& o,
                    bool excel = false);

// A ticket for every player ranked first in t (tied winners get one each), ranked with
// handicaps when asked.
// A player's route card: for every round his table, seat, partner, opponents and boards, so he
// knows where to go before play. Player is his number in the section (0: every player of the
// chosen sections); with OnePerPage each card ends its printed page, otherwise a page ends only
// between two cards, as many to a sheet as fit.
struct RouteOptions {
  int Session = 1;
  int SectionNo = 0;
  int Player = 0;
  bool OnePerPage = false;
};
// Throws MarvoltError (a player the section does not have: "Player P is not in the section").
void ReportRouteCards(int n, const std::filesystem::path& file, int fileType, const RouteOptions& o);

// The club's name as a ticket heads it: " Bridge Club" added unless the name ends so already.
std::string TicketClubName(const std::string& club);
void PrintTickets(ReportWriter& w, EventTotals& t, const EventRecord& event, bool handicapped);

// Writes the free tickets of the winners of the session into file as fileType (1..4). Before any
// result of the session "Session not yet started" is shown, nothing is written and false comes
// back. Throws MarvoltError on failure; no file is written then.
bool ReportTickets(int n, const std::filesystem::path& file, int fileType, const TicketOptions& o, bool excel = false);

}  // namespace marvolt
