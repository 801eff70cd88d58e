/*
 * Gathers, for one event, each player's rank per session and after each session, plus where he sat
 * round by round, into a HistoryData, then prints it as a rank history and a table of opponents by
 * round, or searches it by name. GetHistory has to run first: every printer and FindPlayers only
 * read the HistoryData it returns. Every per-player vector in it is indexed from 1 to PlayerCount,
 * and every per-session vector from 1 to Sessions, with index 0 unused. ReportHistory writes the
 * full report for one player or for all of them, while FindPlayer writes a text file for each name
 * that matches.
 */
#include "reports/modHistory.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/viewer.h"
#include "players/modCodeTables.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFormat.h"
#include "setup/modNames.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace {

std::string N(int v) { return std::to_string(v); }

// The sessions a history can follow player by player: every session of a multisession event
// whose line movement is saved and whose session pairs are all linked; session 1 otherwise.
int SessionsFollowed(int n) {
  if (!IsMultiSessionEvent(n)) return 1;
  // The scope for event n stays open while Linked() is read, so the link state it reports is that
  // event's.
  OpenEventScope open(n);
  const EventRecord& e = Events(n);
  return e.LinkSaved && Linked() ? std::max<int>(e.SessionCount, 1) : 1;
}

// A bounds-checked read: a negative index or one past the end gives the fallback, so vectors
// shorter than PlayerCount+1 read as the default.
template <class T>
T Element(const std::vector<T>& v, int j, T fallback) {
  return j >= 0 && static_cast<std::size_t>(j) < v.size() ? v[static_cast<std::size_t>(j)] : fallback;
}

// Ranks all of the totals' players, then copies the tied ranks into a vector of players+1 entries;
// index 0 and any player beyond RankTied get 0, which means no rank.
std::vector<int> RanksOf(EventTotals& t, int players) {
  GetRanks(t, 1, t.PlayerCount, false);
  std::vector<int> ranks(static_cast<std::size_t>(players) + 1, 0);
  for (int j = 1; j <= players; ++j) ranks[static_cast<std::size_t>(j)] = Element(t.RankTied, j, 0);
  return ranks;
}

// A cell across the whole table: "COLSPAN=100%" in HTML; in CSV one field and no empty ones
// after it, since the width is no number of columns; the text as it stands otherwise.
void WideCell(ReportWriter& w, const std::string& text, std::string_view startTag, std::string_view endTag,
              bool trim) {
  if (!w.html()) {
    w.CellLeftColSpan(text, 0);
    return;
  }
  // An empty or all-blank text is written as &nbsp; and any other text is HTML-escaped.
  std::string shown = trim ? Trim(text) : text;
  w.Write(std::string(startTag) + "COLSPAN=100%>" + (shown.empty() ? "&nbsp;" : HtmlEscape(shown)) +
          std::string(endTag));
}

// n copies of c, used to build FormatPattern patterns; Places(8) gives "@@@@@@@@".
std::string Places(int n, char c = '@') { return std::string(static_cast<std::size_t>(n), c); }

// "S" + the session left-aligned in 2 + " ".
std::string SessionLabel(int s) { return "S" + FormatPattern(N(s), "!@@") + " "; }

// A rank in " @@@"; blank where the player has none.
std::string RankText(int rank) { return FormatPattern(rank > 0 ? N(rank) : "", " @@@"); }

// p of 0 means every player from 1 to PlayerCount; a p outside that range gives an empty list, so
// nothing is printed for it.
std::vector<int> Chosen(const HistoryData& d, int p) {
  std::vector<int> players;
  if (p != 0) {
    if (p >= 1 && p <= d.PlayerCount) players.push_back(p);
    return players;
  }
  for (int j = 1; j <= d.PlayerCount; ++j) players.push_back(j);
  return players;
}

// Two empty lines between the parts of a text report.
void Gap(ReportWriter& w) {
  if (!w.text()) return;
  w.EndLine();
  w.EndLine();
}

// Lower case of a name as the report files spell it (Windows-1252), so "Å" finds "å".
std::string Folded(std::string_view utf8) {
  std::string s = Utf8ToCp1252(utf8);
  for (char& ch : s) {
    auto c = static_cast<unsigned char>(ch);
    // The code page's capitals A–Z and 0xC0–0xDE move 0x20 on; 0xD7 is skipped because it is the
    // multiplication sign, not a letter. Three letters move 0x10 on, and 0x9F maps to 0xFF.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<unsigned char>(c + 0x20);
    else if (c == 0x8A || c == 0x8C || c == 0x8E) c = static_cast<unsigned char>(c + 0x10);
    else if (c == 0x9F) c = 0xFF;
    ch = static_cast<char>(c);
  }
  return s;
}

// Every failure of a report leaves as a MarvoltError, with the number and text a user would see.
template <class F>
void AsReportError(F&& f) {
  try {
    f();
  } catch (const MarvoltError&) {
    // A MarvoltError leaves unchanged, so its number and text are not wrapped a second time.
    throw;
  } catch (const std::exception& e) {
    throw MarvoltError(ErrorNumberOf(e), ErrorDescriptionOf(e));
  }
}

}  // namespace

// Places gained between the cumulative rank after session s-1 and the one after s; a rank of 7
// becoming 3 gives 4, and a drop gives a negative number. Gives nothing when s or j is out of
// range or when either rank is 0.
std::optional<int> HistoryData::Climb(int j, int s) const {
  if (s < 2 || s > Sessions || j < 1 || j > PlayerCount) return std::nullopt;
  const int before = CumulativeRank[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(j)];
  const int after = CumulativeRank[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)];
  if (before == 0 || after == 0) return std::nullopt;
  return before - after;
}

// Starts from 0, so a session in which nobody climbs gives 0.
int HistoryData::LargestClimb(int s) const {
  int largest = 0;
  for (int j = 1; j <= PlayerCount; ++j)
    if (std::optional<int> climb = Climb(j, s)) largest = std::max(largest, *climb);
  return largest;
}

// Every player whose climb equals the largest, in player order. When the largest is 0, this means
// the players whose rank did not change.
std::vector<int> HistoryData::Ascenders(int s) const {
  std::vector<int> players;
  if (s < 2 || s > Sessions) return players;
  const int largest = LargestClimb(s);
  for (int j = 1; j <= PlayerCount; ++j) {
    std::optional<int> climb = Climb(j, s);
    if (climb && *climb == largest) players.push_back(j);
  }
  return players;
}

// A table of 0 marks a round sat out, so a player counts as playing if any round of session s puts
// him at a real table.
bool HistoryData::Played(int j, int s) const {
  for (int l = 1; l <= Seating.RoundsInSession(s); ++l)
    if (Seating.At(j, s, l).Table != 0) return true;
  return false;
}

// Per-session totals come first, then cumulative totals from session 1 to s. The player count and
// names are taken from session 1, and later sessions are read into vectors of that same size.
HistoryData GetHistory(int n) {
  HistoryData d;
  d.EventNo = n;
  d.MultiSession = IsMultiSessionEvent(n);
  d.Sessions = SessionsFollowed(n);
  const auto sessions = static_cast<std::size_t>(d.Sessions) + 1;
  d.SessionRank.resize(sessions);
  d.CumulativeRank.resize(sessions);
  d.SessionMissing.resize(sessions);

  for (int s = 1; s <= d.Sessions; ++s) {
    EventTotals t = GetTotals(n, s, s, false);
    if (s == 1) {
      d.PlayerCount = t.PlayerCount;
      d.Names.assign(static_cast<std::size_t>(d.PlayerCount) + 1, "");
      for (int j = 1; j <= d.PlayerCount; ++j) d.Names[static_cast<std::size_t>(j)] = DecodeNumber(t.Names[j]);
    }
    auto& missing = d.SessionMissing[static_cast<std::size_t>(s)];
    missing.assign(static_cast<std::size_t>(d.PlayerCount) + 1, 0);
    for (int j = 1; j <= d.PlayerCount; ++j) missing[static_cast<std::size_t>(j)] = Element(t.Missing, j, char{0});
    auto& ranks = d.SessionRank[static_cast<std::size_t>(s)];
    ranks = RanksOf(t, d.PlayerCount);
    // A player who played no board of the session has no rank of his own in it.
    for (int j = 1; j <= d.PlayerCount; ++j)
      if (Element(t.BoardsPlayed, j, 0) == 0) ranks[static_cast<std::size_t>(j)] = 0;
  }
  // Session 1's cumulative rank is its session rank, zeroes for players without boards included;
  // from session 2 on, the ranks cover sessions 1 to s and no such zeroing is done.
  d.CumulativeRank[1] = d.SessionRank[1];
  for (int s = 2; s <= d.Sessions; ++s) {
    EventTotals t = GetTotals(n, 1, s, false);
    d.CumulativeRank[static_cast<std::size_t>(s)] = RanksOf(t, d.PlayerCount);
  }

  // Per-player properties; where these arrays are shorter, a player gets four spaces of category,
  // strat "A", number " " and masterpoint rank 0.
  const std::vector<bool> missing = SetArrayMissing(n, 0);
  const std::vector<std::string> category = SetArrayCategory(n);
  const std::vector<std::string> strat = SetArrayStratLevel(n);
  const NBOArray nbo = SetArrayNBO(n);
  const auto size = static_cast<std::size_t>(d.PlayerCount) + 1;
  d.Missing.assign(size, 0);
  d.Category.assign(size, std::string(4, ' '));
  d.Strat.assign(size, "A");
  d.Numbers.assign(size, " ");
  d.MPRanks.assign(size, 0);
  for (int j = 1; j <= d.PlayerCount; ++j) {
    const auto i = static_cast<std::size_t>(j);
    d.Missing[i] = j < static_cast<int>(missing.size()) && missing[i];
    d.Category[i] = Element(category, j, std::string(4, ' '));
    d.Strat[i] = Element(strat, j, std::string("A"));
    d.Numbers[i] = Element(nbo.numbers, j, std::string(" "));
    d.MPRanks[i] = Element(nbo.ranks, j, 0);
  }
  d.Seating = SetArrayPair(n);
  return d;
}

// One row per chosen player who is not missing: the IN columns hold session ranks and the AT
// columns cumulative ranks. The masterpoint level is written only for a non-blank name.
void PrintHistoryRank(ReportWriter& w, const HistoryData& d, int p) {
  w.PrintTableStart(false);
  w.RowStart(RowColour::Title);
  WideCell(w, "RANK HISTORY", "<TH ALIGN=LEFT ", "</TH>", true);
  w.RowEnd();

  w.RowStart(RowColour::Heading);
  w.CellLeft("Player ");
  w.CellLeft("NBO No.  ");
  w.CellLeft(Places(23, ' ') + "Name");
  w.CellTHCentre("IN ");
  for (int s = 1; s <= d.Sessions; ++s) w.CellCentre(SessionLabel(s));
  w.CellTHCentre("AT ");
  for (int s = 1; s <= d.Sessions; ++s) w.CellTHCentre(SessionLabel(s));
  w.CellCentre("CATY");
  w.CellCentre(" STRL");
  w.CellCentre(" MASTERPOINT RANK");
  w.RowEnd();

  for (int j : Chosen(d, p)) {
    const auto i = static_cast<std::size_t>(j);
    if (d.Missing[i]) continue;
    const std::string& name = d.Names[i];
    w.RowStart(RowColour::Data);
    w.CellLeft(FormatPattern(N(j), "@@@@  "));
    w.CellLeft(FormatPattern(d.Numbers[i] + " ", "!" + Places(8)));
    w.CellLeft(FormatPattern(" " + name + " ", "!" + Places(26)));
    w.CellCentre("   ");
    for (int s = 1; s <= d.Sessions; ++s) w.CellCentre(RankText(d.SessionRank[static_cast<std::size_t>(s)][i]));
    w.CellCentre("   ");
    for (int s = 1; s <= d.Sessions; ++s) w.CellCentre(RankText(d.CumulativeRank[static_cast<std::size_t>(s)][i]));
    w.CellCentre(FormatPattern(d.Category[i], " @@@@") + " ");
    w.CellCentre(FormatPattern(d.Strat[i], " @   "));
    if (!TrimSpaces(name).empty()) w.CellLeft(MasterPointLevel(d.MPRanks[i]) + " ");
    w.RowEnd();
  }
  if (w.text()) w.EndLine();

  // Ascenders are shown only in the all-player report.
  if (p == 0) {
    for (int s = 2; s <= d.Sessions; ++s) {
      const std::vector<int> ascenders = d.Ascenders(s);
      if (ascenders.empty()) continue;
      std::string text = "Pair ";
      // With players 3 and 8 both climbing 4 places into session 2, this gives "Pair 3,8, climbed
      // up 4 places from Session 1 to 2".
      for (int j : ascenders) text += N(j) + ",";
      text += " climbed up " + N(d.LargestClimb(s)) + " places from Session " + N(s - 1) +
              " to " + N(s);
      w.RowStart(RowColour::Data);
      w.CellLeft("Ascenders Prize: ");
      w.CellLeftColSpan(text, 2);
      w.RowEnd();
    }
  }
  w.TableEnd();
}

// One table per session; for each player who played in it, five label rows with one column per
// round.
void PrintHistoryMove(ReportWriter& w, const HistoryData& d, int p) {
  static const char* const kLabels[5] = {"    Round         ", "    Partner       ", "    Direction     ",
                                         "    Table         ", "    Set           "};
  const std::string sat(6, ' ');
  for (int s = 1; s <= d.Sessions; ++s) {
    // A chosen player who did not play this session has nothing to show for it.
    if (p != 0 && !d.Played(p, s)) continue;
    w.PrintTableStart(false);
    // The title row is shown only in HTML; text gets the session heading alone.
    if (w.html()) {
      w.RowStart(RowColour::Title);
      w.CellTHLeftColSpan("OPPONENTS BY ROUND", 5);
      w.RowEnd();
    }
    w.RowStart(RowColour::Heading);
    w.CellLeftColSpan("Session " + N(s), 5);
    w.RowEnd();
    const int rounds = d.Seating.RoundsInSession(s);
    for (int j : Chosen(d, p)) {
      if (d.SessionMissing[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)] || !d.Played(j, s)) continue;
      w.RowStart(RowColour::Data);
      w.CellLeft(FormatPattern(N(j), "@@@ "));
      WideCell(w, d.Names[static_cast<std::size_t>(j)], "<TD ALIGN=CENTER ", "</TD>", false);
      w.RowEnd();

      // The section he starts in: that of his first round at a table.
      std::string section;
      // Stops at the first round with a real table; a player who never sits keeps an empty
      // section, which prints as just "Section".
      for (int l = 1; l <= rounds && section.empty(); ++l) {
        const SeatEntry& e = d.Seating.At(j, s, l);
        if (e.Table != 0) section = d.Seating.SectionName(e);
      }
      w.RowStart(RowColour::Data);
      w.CellLeft(TrimSpaces(section + " Section") + "    ");
      w.RowEnd();

      for (int row = 0; row < 5; ++row) {
        w.RowStart(RowColour::Data);
        w.CellLeft(kLabels[row]);
        for (int l = 1; l <= rounds; ++l) {
          const SeatEntry& e = d.Seating.At(j, s, l);
          // Round numbers are printed for every round, including those sat out.
          if (row == 0) {
            w.CellCentre(FormatPattern(N(l) + "R", "  @@@@"));
            continue;
          }
          // A round sat out leaves six spaces in the partner, direction, table and set rows.
          if (e.Table == 0) {
            w.CellCentre(sat);
            continue;
          }
          switch (row) {
            // A partner of 0 or less prints blank.
            case 1: w.CellCentre(FormatPattern(e.Partner > 0 ? N(e.Partner) : "", "  @@@@")); break;
            case 2: w.CellCentre(FormatPattern(std::string(1, e.Seat), "  @@@@")); break;
            case 3: w.CellCentre(FormatPattern(N(e.Table), "  @@@@")); break;
            // The set is the board range with an en dash, such as "5–8".
            default: w.CellCentre(FormatPattern(N(e.FirstBoard) + "\u2013" + N(e.LastBoard), " @@@@@")); break;
          }
        }
        w.RowEnd();
      }
      if (!w.html()) w.EndLine();
    }
    w.TableEnd();
  }
}

// Rank history, then moves, then adjustments, each separated by a two-line gap in text; links are
// added only for a multisession event, with that event's scope open.
void PrintHistory(ReportWriter& w, const HistoryData& d, int p) {
  PrintHistoryRank(w, d, p);
  Gap(w);
  PrintHistoryMove(w, d, p);
  Gap(w);
  DisplayAdjusts(w, d.EventNo);
  if (d.MultiSession) {
    Gap(w);
    OpenEventScope open(d.EventNo);
    DisplayLinks(w);
  }
}

// The whole report runs inside AsReportError, so any failure, including one from GetHistory,
// surfaces as a MarvoltError.
void ReportHistory(int n, const std::filesystem::path& file, int fileType, const HistoryOptions& o, bool) {
  AsReportError([&] {
    OutputModeOf(fileType);
    const HistoryData d = GetHistory(n);
    const EventRecord& event = Events(n);
    ReportWriter w(fileType, file);
    w.SetCountry(event.Country);
    w.PrintHTMHeader("History", false);
    if (w.html()) {
      w.CellH2(TrimSpaces(ReportHeadingOf(event)));
      w.CellH2("History");
    }
    PrintHistory(w, d, o.Player);
    w.PrintHTMFooter();
    w.Close();
  });
}

// A substring match on case-folded names; a blank search finds nothing.
std::vector<int> FindPlayers(const HistoryData& d, const std::string& search) {
  std::vector<int> found;
  const std::string wanted = Folded(TrimSpaces(search));
  if (wanted.empty()) return found;
  for (int j = 1; j <= d.PlayerCount; ++j)
    if (Folded(d.Names[static_cast<std::size_t>(j)]).find(wanted) != std::string::npos) found.push_back(j);
  return found;
}

// Writes Player.txt in the reports folder and opens it in Notepad. It returns the file's path only
// if the file was written; when the search is blank or nothing matches, it shows a message and
// returns nothing.
std::optional<std::filesystem::path> FindPlayer(int n, const std::string& search) {
  std::optional<std::filesystem::path> written;
  Guarded("cmdFindPlayer_Click", "frmReports", Where::Form, [&] {
    if (TrimSpaces(search).empty()) {
      MsgBox("Pls specify part of/full Player Name");
      return;
    }
    const HistoryData d = GetHistory(n);
    const std::vector<int> found = FindPlayers(d, search);
    if (found.empty()) {
      MsgBox("No match with any player name");
      return;
    }
    const std::filesystem::path file = ReportsFolder() / "Player.txt";
    ReportWriter w(kFileTypeText, file);
    // Passing j as the player restricts each section to him, and the ascenders lines are left out.
    for (int j : found) {
      PrintHistoryMove(w, d, j);
      w.EndLine();
      PrintHistoryRank(w, d, j);
      w.EndLine();
    }
    w.Close();
    OpenNotepad(file);
    written = file;
  });
  return written;
}

}  // namespace marvolt
