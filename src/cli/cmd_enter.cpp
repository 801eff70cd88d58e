// enter N --section S --board B --row R TEXT ...: one entry on a traveller line, as the score
// screen makes it; the event is saved and the line printed.
#include <cctype>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "scoring/modContracts.h"
#include "scoring/modMatchPoints.h"
#include "scoring/modScoreEntry.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt::cli {
namespace {

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The component of event n named by the section's name (or its place in the list), within the
// given session (0: any).
int FindSection(int n, const std::string& section, int session) {
  std::vector<int> candidates;
  for (int e : AllComponents(n))
    if (session == 0 || Events(e).SessionNo == session) candidates.push_back(e);
  for (int e : candidates)
    if (SameText(TrimSpaces(Events(e).SectionName), TrimSpaces(section))) return e;
  int place;
  if (ParseInt(section, place) && place >= 1 && place <= static_cast<int>(candidates.size()))
    return candidates[static_cast<std::size_t>(place - 1)];
  return 0;
}

// "PCT,SCORE,SIDE;PCT,SCORE,SIDE;..." into the lines of the Weighted Scores box.
bool ParseBox(const std::string& text, WeightedBox& box) {
  std::size_t start = 0;
  for (int k = 1; start <= text.size() && !text.empty(); ++k) {
    if (k > 5) return false;
    std::size_t end = text.find(';', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t c1 = part.find(','), c2 = c1 == std::string::npos ? c1 : part.find(',', c1 + 1);
    if (c2 == std::string::npos) return false;
    box.Lines[k] = {TrimSpaces(part.substr(0, c1)), TrimSpaces(part.substr(c1 + 1, c2 - c1 - 1)), TrimSpaces(part.substr(c2 + 1))};
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

int Run(CliContext& c) {
  std::string sectionText, boardText, rowText, sessionText = "0", weighted;
  ScoreEntryOptions options;
  options.OmitLastZero = c.TakeFlag("--omit-last-zero");
  options.OmitVulCheck = c.TakeFlag("--omit-vul-check");
  options.UStyle = c.TakeFlag("--us-style");
  bool hasBox = c.TakeOption("--weighted", weighted);
  c.TakeOption("--session", sessionText);
  int n, board, row, session;
  if (!c.TakeOption("--section", sectionText) || !c.TakeOption("--board", boardText) ||
      !c.TakeOption("--row", rowText) || c.args.size() != 2 || !ParseInt(c.args[0], n) || n < 1 ||
      n > kMaxEvents || !ParseInt(boardText, board) || !ParseInt(rowText, row) || !ParseInt(sessionText, session))
    return kUsage;
  WeightedBox box;
  if (hasBox && !ParseBox(weighted, box)) return kUsage;

  if (!LoadEvent(n)) return kError;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist", Buttons::OK, Icon::Warning);
    return kError;
  }
  int e = FindSection(n, sectionText, session);
  if (e == 0) {
    MsgBox("Event " + std::to_string(n) + " has no section " + sectionText, Buttons::OK, Icon::Warning);
    return kError;
  }
  if (board < 1 || board > kMaxBoards || row < 1 || row > BoardLineCount(Events(e), board)) {
    MsgBox("Board " + std::to_string(board) + " has no line " + std::to_string(row), Buttons::OK, Icon::Warning);
    return kError;
  }
  options.Scoring = ScoringOptionsOf(Events(n)).Scoring;
  ScoreEntryState state;
  EntryOutcome out = EnterScoreInEvent(e, board, row, c.args[1], options, state, box);

  const TravellerRow& line = Events(e).Travellers[board][row];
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
  if (out.Action == EntryAction::ShownWeighted)
    for (int k = 1; k <= 5; ++k)
      std::cout << "Weighted" << k << '=' << box.Lines[k].Percent << ',' << box.Lines[k].Score << ','
                << box.Lines[k].Side << '\n';
  if (out.Action == EntryAction::NextBoard || out.Action == EntryAction::PreviousBoard)
    std::cout << "Board=" << out.Board << '\n';
  return out.Action == EntryAction::Refused ? kError : kOK;
}

CliRegistrar reg({"enter"},
                 "enter N --section S --board B --row R TEXT [--session S] [--omit-last-zero] [--omit-vul-check] "
                 "[--us-style] [--weighted \"PCT,SCORE,SIDE;...\"]",
                 Run);

}  // namespace
}  // namespace marvolt::cli
