// The help texts of the commands whose registrars carry none: what `marvolt-cli COMMAND --help`
// prints under the usage line. Kept in one table so that the texts share their wording for the
// options every report takes.
#include <map>

#include "cli/Command.h"

namespace marvolt::cli {
namespace {

// Each option line is indented two spaces and its description starts at column 20. New fragments
// must keep this alignment to match the rest of the table.
const std::string kEvent = "  N                the event number, as `marvolt-cli events list` shows it\n";
// This --session wording is shared by every report entry below, so a change here reaches all of
// them.
const std::string kSession =
    "  --session S      the session as the event list shows it: a multisession event's 1, 2 ...;\n"
    "                   another event's own session number; 0 or all for every\n"
    "                   session where the report can show them\n";
// Used only by the report entries whose section is given by letter, name or position. The lineup
// and movement entries spell out their own positional --section.
const std::string kSection = "  --section X      one section, by letter/name (A) or position (1); default every section\n";
// kReportFile closes the options block of each report entry. Because it ends with the print hint,
// that hint always comes after the report's own options.
const std::string kReportFile =
    "  --type T         text, html (the default), xls, csv or scroll\n"
    "  --out FILE       write FILE instead of the report's own file in the reports folder\n"
    "The report's path is printed; `marvolt-cli print FILE --pdf OUT.pdf` turns a text report into\n"
    "a PDF.\n";
// Shared by every command that takes a board range; it describes the same "A-B" or "A" forms.
const std::string kBoards = "  --boards A-B     boards A to B (or one board A)\n";
// The ranks ticks are used by both "report ranks" and "report clubprint", so the two accept the
// same list.
const std::string kRanksTicks =
    "  --session-totals --exclude-adjustments --handicaps --masterpoints --nbo-numbers\n"
    "  --player-order --prizes --strat-detail   the ticks of the results screen\n";
// The traveller ticks are shared by "report travellers" and "report clubprint". The two flags
// joined by "|" are alternatives, one or the other.
const std::string kTravellerTicks =
    "  --contracts      contracts, declarer and lead     --names   the opponents' names\n"
    "  --play-order | --suit-order   the order of the lines --hands   the hand records\n"
    "  --group-sections all sections of a board together\n";

// The table is a function-local static, built on the first call and reused afterwards. Its entries
// are joined from the fragment strings above, which are defined earlier in this file.
const std::map<std::string, std::string>& Table() {
  // Keys are a command's words joined by single spaces, such as "report ranks". Each value is
  // printed under the usage line as it stands, so entries end in a newline. The "report default"
  // entry has no example block.
  static const std::map<std::string, std::string> table = {
      {"events list",
       "Lists the events (number, name, date, session, sections, players ...) as CSV.\n\n"
       "Example:\n  marvolt-cli events list\n"},
      {"event create",
       "Creates an event in the first free slot with the club's defaults and prints EventNo=N.\n"
       "Then: `details N --set ...`, `movement select N ...`, `names N ...`.\n\n"
       "Example:\n  marvolt-cli event create\n"},
      {"event show",
       "Prints every stored field of event N as Field=value. The names are those `event set` takes.\n\n"
       "Example:\n  marvolt-cli event show 1\n"},
      {"event set",
       "Sets stored fields of event N, all or none: each Field=value is checked before anything is\n"
       "saved. Fields: every name `event show N` prints, e.g. EventName, EventDate (dd/mm/yyyy),\n"
       "MPScale (a code of `masterpoints scale --list`), SectionName, Scoring, SimpleMPs.\n"
       "The details screen's checks are made by `details N --set ...`, the better choice for the\n"
       "fields it shows.\n\n"
       "Example:\n  marvolt-cli event set 1 MPScale=FA\n"},
      {"event free", "Frees the slot of event N without any question.\n\nExample:\n  marvolt-cli event free 9\n"},
      {"event delete",
       "Deletes the events given (and the sections of a control event). Asks first: add --yes to answer\n"
       "Yes.\n\nExample:\n  marvolt-cli --yes event delete 4 5\n"},
      {"event combine",
       "Combines simple events into one multi-section event (sections) or one multisession event\n"
       "(sessions, in session order) and prints EventNo=N of the control event. Asks first: add --yes.\n"
       "Then link the sessions with `links`.\n\n"
       "Example:\n  marvolt-cli --yes event combine sessions 1 2\n"},
      {"movements list",
       "Lists the movements for P players (all without --players), as the selection screen does.\n\n"
       "  --players P      the number of players\n"
       "  --filter F       standard, club or both\n\n"
       "Example:\n  marvolt-cli movements list --players 28\n"},
      {"movement select",
       "Gives event N its movement, as the selection screen's OK does, and prints MovementIndex=.\n\n" + kEvent +
           "  --players P      the number of players\n"
           "  --index I        the movement's Index in `movements list --players P`, or\n"
           "  --prime          the generated movement (the list's first row)\n"
           "  --boards B       the TOTAL number of boards played in the session (not per round)\n"
           "  --low L          the number of the first board (usually 1)\n"
           "  --rounds R       the number of rounds to play\n"
           "  --switch TEXT    an arrow switch of the list's choices; --prime-switch for the generated one\n"
           "  --filter F       standard, club or both\n"
           "It asks to confirm the movement first: add --yes to answer Yes.\n\n"
           "Example (28 players, 36 boards in 9 rounds of 4):\n"
           "  marvolt-cli --yes movement select 1 --players 28 --prime --boards 36 --low 1 --rounds 9\n"},
      {"movement cards", "Prints the table cards of event N's movement.\n\nExample:\n  marvolt-cli movement cards 1\n"},
      {"board",
       "Match-points board B of event N and prints every line (Section,Row,N,S,E,W,Score,NS,EW), the\n"
       "board's top and datums, and its frequency table.\n\n" +
           kEvent + "  B                the board number\n" + kSession + "\nExample:\n  marvolt-cli board 1 7\n"},
      {"totals",
       "Scores every board of event N, totals and ranks its players, and prints one CSV row per player.\n\n" +
           kEvent +
           "  --sessions L-H   the sessions of a multisession event to total (default all)\n"
           "  --exclude-adjustments   leave adjusted scores out   --handicapped   add the handicaps\n"
           "  --by direction|section  rank each direction or section on its own\n\n"
           "Example:\n  marvolt-cli totals 1\n"},
      {"report ranks",
       "Writes the ranks report of event N.\n\n" + kEvent + kSession + kSection + kRanksTicks +
           "  --filter CAT     only players of category CAT   --note TEXT   the summary line's note\n" + kReportFile +
           "A warning (no awards from the scale, say) is printed on standard error and the file is still\n"
           "written (exit 0); a failure writes no file (exit 1).\n\n"
           "Examples:\n  marvolt-cli report ranks 1 --type text --masterpoints --prizes\n"
           "  marvolt-cli report ranks 3 --session 0 --type text      # the overall ranks of two sessions\n"},
      {"report default", "Writes the results file of the internet functions for event N and prints its path.\n"},
      {"report travellers",
       "Writes the travellers of event N.\n\n" + kEvent + kSession + kSection + kBoards + kTravellerTicks +
           "  --analysis       the double-dummy analysis with the hands\n" + kReportFile +
           "\nExample:\n  marvolt-cli report travellers 1 --type text --contracts --names\n"},
      {"report frequencies",
       "Writes the frequency charts of event N.\n\n" + kEvent + kSession + kSection + kBoards +
           "  --hands          the hand records\n" + kReportFile +
           "\nExample:\n  marvolt-cli report frequencies 1 --type text\n"},
      {"report scorecards",
       "Writes the players' score cards of event N.\n\n" + kEvent + kSession + kSection + kBoards +
           "  --player P       one player\n"
           "  --expanded | --condensed   the card's layout\n"
           "  --exclude-adjustments --handicaps\n" +
           kReportFile + "\nExample:\n  marvolt-cli report scorecards 1 --type text --player 5\n"},
      {"report matchpoints",
       "Writes the match-point tables of event N.\n\n" + kEvent + kSession + kSection + kBoards +
           "  --round-by-round --pair-by-pair --board-by-board   the tables wanted\n" + kReportFile +
           "\nExample:\n  marvolt-cli report matchpoints 1 --type text --board-by-board\n"},
      {"report clubprint",
       "Writes ranks, travellers and score cards of event N in one file, as the club print.\n\n" + kEvent + kSession +
           kSection + kRanksTicks + kTravellerTicks +
           "  --expanded | --condensed --cards-exclude-adjustments   the score cards\n" + kReportFile +
           "\nExample:\n  marvolt-cli report clubprint 1 --type html --prizes --contracts\n"},
      {"report history",
       "Writes a player's history over the events (or --find-player TEXT lists the matching players).\n\n"
       "  --player P       the player's ID\n" +
           kReportFile + "\nExample:\n  marvolt-cli report history 1 --player 12 --type text\n"},
      {"report lineup",
       "Writes the line-up (who sits where) of event N.\n\n" + kEvent + kSession +
           "  --section P|all  a section by position, or all\n  --line-printer   the narrow layout\n" + kReportFile +
           "\nExample:\n  marvolt-cli report lineup 1 --type text\n"},
      {"report movement",
       "Writes the movement of event N by table and round.\n\n" + kEvent + kSession +
           "  --section P|all  a section by position, or all\n  --line-printer   the narrow layout\n" + kReportFile +
           "\nExample:\n  marvolt-cli report movement 1 --type text\n"},
      {"report tickets",
       "Writes the free-ticket list of event N.\n\n" + kEvent + kSession + "  --ranks-handicaps\n" + kReportFile +
           "\nExample:\n  marvolt-cli report tickets 1 --type text\n"},
      {"report assigned-scores",
       "Writes the assigned (adjusted) scores of event N.\n\n" + kEvent + kSession + kReportFile +
           "\nExample:\n  marvolt-cli report assigned-scores 1 --type text\n"},
      {"hands import",
       "Attaches a deal file (PBN or DUP) to session S of event N.\n\n" + kEvent + kSession +
           "\nExample:\n  marvolt-cli hands import 1 --session 1 deals.pbn\n"},
      {"hands show",
       "Writes the hand records of session S of event N.\n\n" + kEvent + kSession + kBoards +
           "  --type text|html   --analysis   with the double-dummy analysis\n\n"
           "Example:\n  marvolt-cli hands show 1 --session 1 --type text\n"},
      {"print",
       "Turns a text report into an A4 PDF with the report kind's printer settings (--pdf), or prints\n"
       "its pages (--pages). --kind names the kind when the file's name does not tell it.\n\n"
       "Example:\n  marvolt-cli print ~/.local/share/marvolt/Reports/Ranks1.txt --pdf ranks.pdf\n"},
      {"settings get", "Prints one setting.\n\nExample:\n  marvolt-cli settings get KV \"Event Details\" MPScale\n"},
      {"settings set",
       "Stores one setting.\n\nExample:\n  marvolt-cli settings set KV \"Event Details\" MPScale FA\n"},
  };
  // The function returns a reference to the static, which stays valid for the rest of the program.
  return table;
}

}  // namespace

// HelpFor joins the words into a key and looks it up. {"hands", "show"} becomes "hands show" and
// finds its entry; an unknown or empty word list gives an empty string, which the caller can treat
// as no help text.
std::string HelpFor(const std::vector<std::string>& words) {
  std::string key;
  // The first word gets no leading space; each later word is preceded by exactly one.
  for (const std::string& w : words) key += (key.empty() ? "" : " ") + w;
  // The lookup is an exact map match, so case, spacing and word order must match a key exactly; no
  // prefix or partial match is tried.
  const auto it = Table().find(key);
  // An empty string stands for "no entry" because every stored text is non-empty.
  return it == Table().end() ? std::string() : it->second;
}

}  // namespace marvolt::cli
