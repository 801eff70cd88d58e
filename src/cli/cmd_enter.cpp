// enter N --section S --board B (--row R | --table T --round R) TEXT ...: one entry on a traveller
// line, as the score screen makes it; the event is saved and the line printed.
// enter N --file FILE: a whole list of entries, checked first and stored together.
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "scoring/modContracts.h"
#include "scoring/modMatchPoints.h"
#include "scoring/modScoreEntry.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// "PCT,SCORE,SIDE;PCT,SCORE,SIDE;..." into the lines of the Weighted Scores box.
bool ParseBox(const std::string& text, WeightedBox& box) {
  // Splits the text at each semicolon into at most five parts, stored as Lines[1] to Lines[5]; for
  // example "50,420,NS;50,-100,EW" fills Lines[1] with 50/420/NS and Lines[2] with 50/-100/EW.
  // Empty text skips the loop and returns true, leaving the box as it was.
  std::size_t start = 0;
  for (int k = 1; start <= text.size() && !text.empty(); ++k) {
    // A sixth part refuses the whole box, because Run prints only Lines[1] to Lines[5].
    if (k > 5) return false;
    std::size_t end = text.find(';', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The second comma is searched for only when a first one exists. A part with fewer than two
    // commas, including the empty part left by a trailing semicolon, fails the box.
    std::size_t c1 = part.find(','), c2 = c1 == std::string::npos ? c1 : part.find(',', c1 + 1);
    if (c2 == std::string::npos) return false;
    // Each field is trimmed. The side takes everything after the second comma, so any further
    // commas end up in it.
    box.Lines[k] = {TrimSpaces(part.substr(0, c1)), TrimSpaces(part.substr(c1 + 1, c2 - c1 - 1)), TrimSpaces(part.substr(c2 + 1))};
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// Collects the messages of the core while a list is checked, so that each can be reported with
// the file line it belongs to; a question is answered No.
class Collect : public Dialogs {
 public:
  // Keeps each message text in the order it is shown. The answer comes from DefaultAnswerFor for
  // the box's buttons, so the check never waits for a person.
  Answer Message(const MessageBoxSpec& box) override {
    texts.push_back(box.text);
    return DefaultAnswerFor(box.buttons);
  }
  // Every input, file and folder request gets no value back.
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
  // RunFile clears this before each file line and prints it when that line is refused.
  std::vector<std::string> texts;
};

// One entry aimed at a line: the section event, board and stored row.
struct LineEntry {
  // e is the section event number; FindSection gives 0 when there is none. row is the 1-based
  // stored line of the board's traveller.
  int e = 0, board = 0, row = 0;
  std::string text;
  // Set from a trailing " F" in the text or from --fouled; Apply then makes a second entry "F" on
  // the same line.
  bool fouled = false;
};

// "420 F": a trailing F word is the fouled mark, given with the entry it marks.
void SplitFouledMark(LineEntry& l) {
  // The mark needs a space before the F and something before that space, so "420 F" becomes "420"
  // with fouled set. "F" alone or "3NTF" is left as the entry.
  std::string t = TrimSpaces(l.text);
  if (t.size() > 2 && (t.back() == 'F' || t.back() == 'f') && t[t.size() - 2] == ' ') {
    l.fouled = true;
    t = TrimSpaces(t.substr(0, t.size() - 1));
  }
  l.text = t;
}

// The entries are made on copies of the section records; only when every entry was taken are the
// copies put in place and each section saved once.
class Batch {
 public:
  // Only references to options and box are kept. The caller must keep both alive as long as the
  // Batch, as RunFile and Run do by declaring them first.
  Batch(const ScoreEntryOptions& options, WeightedBox& box) : options_(options), box_(box) {}

  // Enters one line; false (the core's message shown) when the entry is refused.
  bool Apply(const LineEntry& l, EntryOutcome& out) {
    // key only decides which of the screen's keys this is; EnterScore still gets l.text as given.
    const std::string key = Upper(TrimSpaces(l.text));
    // The screen's keys that step between boards, or repeat from memory, mean nothing here.
    if (key == "N" || key == "P" || key == "*" || key == "/") {
      MsgBox("\"" + l.text + "\" moves between boards on the score screen; give the board with --board",
             Buttons::OK, Icon::Warning);
      return false;
    }
    if (key.empty() || key == ".") {
      MsgBox("No entry given: type a score, a contract, or D to delete", Buttons::OK, Icon::Warning);
      return false;
    }
    // lastE_ starts at 0 and every found section is non-zero, so the first entry also starts from
    // a fresh state. For lines on board 1, board 1, then board 2, the third cannot repeat the
    // second.
    if (l.e != lastE_ || l.board != lastBoard_) state_ = {};  // another board forgets the last entry
    lastE_ = l.e, lastBoard_ = l.board;
    // After a reset, R has no last entry to repeat, so it is refused here before anything is
    // entered.
    if (key == "R" && !state_.Last) {
      MsgBox("R repeats the entry above it on the same board; there is none", Buttons::OK, Icon::Warning);
      return false;
    }
    // Every entry on a section goes to the same copy, so later entries in a file build on earlier
    // ones, and R sees the entry above it.
    EventRecord& r = Copy(l.e);
    // EnterScore changes the copy, the shared entry state and the weighted box in one step.
    out = EnterScore(r, l.board, l.row, l.text, options_, state_, box_);
    if (out.Action == EntryAction::Refused) return false;
    // The fouled mark is entered after the score, on the same line and with the same state. The
    // board's completeness is then taken from this second outcome.
    if (l.fouled) {
      EntryOutcome f = EnterScore(r, l.board, l.row, "F", options_, state_, box_);
      if (f.Action == EntryAction::Refused) return false;
      out.BoardComplete = f.BoardComplete;
    }
    // Only changed sections are written by Save; a section whose entries changed nothing is still
    // counted by Sections().
    if (out.Changed) changed_.insert(l.e);
    // A set of (section, board) pairs, so Boards() counts each board once however many lines were
    // entered on it.
    boards_.insert({l.e, l.board});
    return true;
  }

  // Puts every copy in place and saves it. False when a save failed (the store said why); that
  // section is back as the file holds it.
  bool Save() {
    // Runs in ascending section event number, the map's order. A failed save does not stop the
    // loop, so sections before and after it may already be written when false is returned.
    bool ok = true;
    for (auto& [e, copy] : copies_) {
      if (!changed_.count(e)) continue;
      // The live record is kept so that a failed BackupEvent can put it back in memory.
      EventRecord before = Events(e);
      Events(e) = copy;
      if (!BackupEvent(e)) {
        Events(e) = std::move(before);
        ok = false;
      }
    }
    return ok;
  }

  // Sections() counts every section an entry touched, whether or not it changed.
  std::size_t Boards() const { return boards_.size(); }
  std::size_t Sections() const { return copies_.size(); }
  int CompleteBoards() const {
    int complete = 0;
    // Reads the live records, so the count includes this batch only after Save has put the copies
    // in place, which is when RunFile calls it.
    for (const auto& [e, b] : boards_) complete += BoardComplete(Events(e), b) ? 1 : 0;
    return complete;
  }

 private:
  // Copies the section record on first use only; every later call for the same section returns
  // that same copy.
  EventRecord& Copy(int e) {
    auto it = copies_.find(e);
    if (it == copies_.end()) it = copies_.emplace(e, Events(e)).first;
    return it->second;
  }

  const ScoreEntryOptions& options_;
  WeightedBox& box_;
  ScoreEntryState state_;
  int lastE_ = 0, lastBoard_ = 0;
  std::map<int, EventRecord> copies_;
  std::set<int> changed_;
  std::set<std::pair<int, int>> boards_;
};

// The stored row of the line given by --row, or by --table and --round. Shows why there is none.
bool FindRow(int e, int board, const std::string& rowText, const std::string& tableText,
             const std::string& roundText, int& row) {
  // Refuses a board outside 1..kMaxBoards and a board with no traveller lines, before either way
  // of naming the line is tried.
  const EventRecord& r = Events(e);
  if (board < 1 || board > kMaxBoards || BoardLineCount(r, board) == 0) {
    MsgBox("Section " + TrimSpaces(r.SectionName) + " has no board " + std::to_string(board), Buttons::OK,
           Icon::Warning);
    return false;
  }
  // An empty row text selects the table/round search; Run's usage check makes sure exactly one of
  // the two forms is given.
  if (rowText.empty()) {
    int table = 0, round = 0;
    if (!ParseInt(tableText, table) || !ParseInt(roundText, round)) {
      MsgBox("Table and Round must be whole numbers", Buttons::OK, Icon::Warning);
      return false;
    }
    // Element 0 of places is never looked at, because stored rows start at 1. The first line with
    // the given table and round is taken.
    const std::vector<LinePlace> places = LinePlaces(r, board);
    for (row = 1; row < static_cast<int>(places.size()); ++row)
      if (places[static_cast<std::size_t>(row)].Table == table && places[static_cast<std::size_t>(row)].Round == round)
        return true;
    MsgBox("Board " + std::to_string(board) + " was not played at table " + tableText + " in round " + roundText,
           Buttons::OK, Icon::Warning);
    return false;
  }
  // For example, a board with 6 lines accepts rows 1 to 6; 0 or 7 gives the "has no line" message.
  if (!ParseInt(rowText, row) || row < 1 || row > BoardLineCount(r, board)) {
    MsgBox("Board " + std::to_string(board) + " has no line " + rowText, Buttons::OK, Icon::Warning);
    return false;
  }
  return true;
}

// The section event of --section in --session of event n; shows why there is none.
int FindSection(int n, const std::string& sessionText, const std::string& sectionText) {
  // Without --session, session stays 0, which the help text describes as any session. When
  // SessionArg rejects the text, 0 is returned with no message added here.
  int session = 0;
  if (!sessionText.empty() && SessionArg(n, sessionText, true, session) != kOK) return 0;
  const int e = SectionEventArg(n, session, sectionText);
  // The message is shown only for a missing section; a rejected session was reported by
  // SessionArg.
  if (e == 0)
    MsgBox("Event " + std::to_string(n) + " has no section " + sectionText, Buttons::OK, Icon::Warning);
  return e;
}

// Fields of one CSV line; a field may be quoted ("..." with "" for a quote).
std::vector<std::string> CsvSplit(const std::string& line) {
  // Starts with one empty field, so an empty line gives one field and n commas give n+1 fields.
  // For example, ,A,1,1,"4H=S, AC" gives "", A, 1, 1 and 4H=S, AC.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    // Inside quotes, "" adds one quote and skips the second one; a single quote anywhere switches
    // quoting on or off without being kept.
    if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      fields.emplace_back();
    } else if (ch != '\r') {
      fields.back() += ch;
    }
  }
  return fields;
}

int RunFile(int n, const std::string& file, const ScoreEntryOptions& options) {
  // Opened in binary mode, so carriage returns reach CsvSplit, which drops them.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    MsgBox("Cannot read " + file, Buttons::OK, Icon::Warning);
    return kError;
  }
  std::string line;
  std::getline(in, line);
  // Drops a UTF-8 byte order mark so that the first heading word still matches.
  if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  // Heading words are compared upper-cased and trimmed, so "session, Section ,board,row,entry"
  // matches. The order of the words must be exactly one of the two layouts.
  const std::string heading = Upper(line);
  std::vector<std::string> head = CsvSplit(heading);
  for (auto& h : head) h = TrimSpaces(h);
  const bool byRow = head == std::vector<std::string>{"SESSION", "SECTION", "BOARD", "ROW", "ENTRY"};
  const bool byTable = head == std::vector<std::string>{"SESSION", "SECTION", "BOARD", "TABLE", "ROUND", "ENTRY"};
  if (!byRow && !byTable) {
    std::cerr << file << ":1: the heading must be Session,Section,Board,Row,Entry or "
              << "Session,Section,Board,Table,Round,Entry\n";
    return kError;
  }

  // --weighted is refused together with --file, so any W entry in a file is made with this empty
  // box.
  WeightedBox box;
  Batch batch(options, box);
  Collect collect;
  // Every core message from here on goes to collect. No return may come between this point and the
  // restore below, or the command's later messages would be collected instead of shown.
  Dialogs& shown = dialogs();
  SetDialogs(&collect);
  // lineNo counts the heading and blank lines too, so each report names the true line of the file.
  int lineNo = 1, entries = 0, bad = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (TrimSpaces(line).empty() || TrimSpaces(line) == "\r") continue;
    collect.texts.clear();
    std::vector<std::string> f = CsvSplit(line);
    // A line must have as many fields as the heading: 5 in the row layout, 6 in the table layout.
    bool ok = f.size() == head.size();
    if (!ok) {
      collect.texts.push_back("expected " + std::to_string(head.size()) + " fields, found " + std::to_string(f.size()));
    } else {
      LineEntry l;
      l.e = FindSection(n, TrimSpaces(f[0]), TrimSpaces(f[1]));
      // ok is checked before ParseInt, so the board is read only when a section was found.
      ok = l.e != 0 && ParseInt(TrimSpaces(f[2]), l.board);
      // This is added only when the section was found, because otherwise FindSection's message
      // already explains the line.
      if (l.e != 0 && !ok) collect.texts.push_back("Board must be a whole number: " + f[2]);
      // In the row layout f[3] is the row; in the table layout f[3] and f[4] are the table and
      // round, and the row text is empty so FindRow searches by table and round.
      ok = ok && FindRow(l.e, l.board, byRow ? TrimSpaces(f[3]) : "", byRow ? "" : TrimSpaces(f[3]),
                         byRow ? "" : TrimSpaces(f[4]), l.row);
      // The entry is the last field in both layouts. It is not trimmed here, because
      // SplitFouledMark trims it.
      l.text = f.back();
      SplitFouledMark(l);
      EntryOutcome out;
      // A refused line is never applied, but later lines are still checked against the copies made
      // so far.
      ok = ok && batch.Apply(l, out);
    }
    if (!ok) {
      ++bad;
      // A line can have several messages, for example the core's own message and the field
      // check's; each gets its own FILE:LINE: prefix.
      for (const std::string& m : collect.texts) std::cerr << file << ':' << lineNo << ": " << m << '\n';
    } else {
      ++entries;
    }
  }
  // The screen dialogs are back before Save, so a failed save shows its message normally.
  SetDialogs(&shown);
  // One bad line discards every copy: Save is never called, so no section is written.
  if (bad > 0) {
    std::cerr << bad << " line" << (bad == 1 ? "" : "s") << " refused: nothing stored\n";
    return kError;
  }
  if (!batch.Save()) return kError;
  // For example, "Stored 3 entries on 2 boards of 1 section; 1 of them complete".
  std::cout << "Stored " << entries << " entries on " << batch.Boards() << " boards of " << batch.Sections()
            << " section" << (batch.Sections() == 1 ? "" : "s") << "; " << batch.CompleteBoards() << " of them complete\n";
  return kOK;
}

int Run(CliContext& c) {
  std::string sectionText, boardText, rowText, tableText, roundText, sessionText, weighted, file;
  ScoreEntryOptions options;
  options.OmitLastZero = c.TakeFlag("--omit-last-zero");
  options.OmitVulCheck = c.TakeFlag("--omit-vul-check");
  options.UStyle = c.TakeFlag("--us-style");
  const bool fouled = c.TakeFlag("--fouled");
  const bool hasBox = c.TakeOption("--weighted", weighted);
  const bool hasFile = c.TakeOption("--file", file);
  c.TakeOption("--session", sessionText);
  const bool hasSection = c.TakeOption("--section", sectionText), hasBoard = c.TakeOption("--board", boardText);
  const bool hasRow = c.TakeOption("--row", rowText);
  const bool hasTable = c.TakeOption("--table", tableText), hasRound = c.TakeOption("--round", roundText);
  // The file form takes only N. It may not be given with any option that names a single line, or
  // with --weighted, --fouled or --session.
  if (hasFile) {
    if (c.args.size() != 1 || hasSection || hasBoard || hasRow || hasTable || hasRound || hasBox || fouled ||
        !sessionText.empty())
      return kUsage;
  } else if (c.args.size() != 2 || !hasSection || !hasBoard || hasRow == (hasTable || hasRound) ||
             hasTable != hasRound) {
    return kUsage;
  }
  WeightedBox box;
  // A box that cannot be parsed is a usage error and is found before the event is looked up.
  if (hasBox && !ParseBox(weighted, box)) return kUsage;
  int n = 0, board = 0;
  if (!hasFile && !ParseInt(boardText, board)) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  // The scoring method always comes from the event's own options; there is no command-line option
  // for it.
  options.Scoring = ScoringOptionsOf(Events(n)).Scoring;
  if (hasFile) return RunFile(n, file, options);

  LineEntry l;
  l.e = FindSection(n, sessionText, sectionText);
  if (l.e == 0) return kError;
  l.board = board;
  if (!FindRow(l.e, board, rowText, tableText, roundText, l.row)) return kError;
  l.text = c.args[1];
  SplitFouledMark(l);
  // The flag and a trailing " F" in TEXT have the same effect; either one is enough.
  l.fouled = l.fouled || fouled;
  Batch batch(options, box);
  EntryOutcome out;
  // Save runs only after Apply succeeds, because && skips it otherwise.
  const bool ok = batch.Apply(l, out) && batch.Save();
  // A refused entry shows the line as it stands, so a script sees what the line still holds.
  if (!ok && out.Action != EntryAction::Refused) return kError;

  // After a successful save this is the new line. After a refusal it is the record still in
  // memory, since the copy was never put in place. Rows are counted from 1, as FindRow gives them.
  const TravellerRow& line = Events(l.e).Travellers[board][l.row];
  std::cout << "Score=" << line.Score << '\n'
            << "Contract=" << TrimSpaces(ContractText(line.Contract)) << '\n'
            << "Declarer=" << TrimSpaces(std::string(1, line.Declarer)) << '\n'
            << "Lead=" << TrimSpaces(LeadText(line.Lead)) << '\n'
            << "Result=" << ResultText(line.Result) << '\n'
            << "North=" << int(line.North) << '\n'
            << "South=" << int(line.South) << '\n'
            << "East=" << int(line.East) << '\n'
            << "West=" << int(line.West) << '\n'
            << "BoardComplete=" << (out.BoardComplete ? "Yes" : "No") << '\n';
  // All five box lines are printed, but only when the entry showed the weighted box.
  if (out.Action == EntryAction::ShownWeighted)
    for (int k = 1; k <= 5; ++k)
      std::cout << "Weighted" << k << '=' << box.Lines[k].Percent << ',' << box.Lines[k].Score << ','
                << box.Lines[k].Side << '\n';
  // A refused entry returns kError even though the line was printed.
  return ok ? kOK : kError;
}

const std::string kHelp = std::string(
    "Stores one entry on a traveller line and prints the line, or (--file) a whole list of entries.\n"
    "\n"
    "  N                   the event number, as `marvolt-cli events list` shows it\n"
    "  --section S         the section, by letter/name (A) or by its place in the list (1)\n"
    "  --board B           the board number\n"
    "  --row R             the line of the traveller (1 = first line), or:\n"
    "  --table T --round R the line played at table T in round R\n"
    "  --session S         the session as the event list shows it (a multisession event's 1, 2 ...;\n"
    "                      another event's own session number); default: any session\n"
    "  --fouled            mark the entry as played on a fouled board (pairs scoring only);\n"
    "                      the same as ending TEXT with \" F\", e.g. \"420 F\"\n"
    "  --omit-last-zero    a typed score is multiplied by 10 (42 is 420)\n"
    "  --omit-vul-check    accept a score legal at any vulnerability\n"
    "  --us-style          a trick count in a contract is odd tricks\n"
    "  --weighted \"PCT,SCORE,SIDE;...\"  the weighted score that TEXT W stores (SIDE NS, EW or Both)\n"
    "  --file FILE         a CSV list of entries of event N, headed Session,Section,Board,Row,Entry or\n"
    "                      Session,Section,Board,Table,Round,Entry (Session may be empty; Entry as\n"
    "                      TEXT, R repeats the line above on the same board). Every line is checked\n"
    "                      first: one bad line stores nothing and each is reported as FILE:LINE:\n"
    "                      message; else all are stored, each section saved once, and a summary\n"
    "                      line printed.\n"
    "\n") + kContractNotationHelp +
    "\nThe screen's N and P (next and previous board) are refused: name the board with --board.\n"
    "\nExamples:\n"
    "  marvolt-cli enter 1 --section A --board 1 --row 2 \"3NT-1S\"\n"
    "  marvolt-cli enter 1 --section A --board 5 --table 3 --round 2 \"4H=S AC\"\n"
    "  marvolt-cli enter 1 --file scores.csv     # Session,Section,Board,Row,Entry / ,A,1,1,420\n";

// Registers both forms under the single word "enter"; Run decides between them by --file.
CliRegistrar reg({"enter"},
                 "enter N --section S --board B (--row R | --table T --round R) TEXT [--session S] [--fouled] "
                 "[--omit-last-zero] [--omit-vul-check] [--us-style] [--weighted \"PCT,SCORE,SIDE;...\"]\n"
                 "       enter N --file FILE [--omit-last-zero] [--omit-vul-check] [--us-style]",
                 Run, kHelp);

}  // namespace
}  // namespace marvolt::cli
