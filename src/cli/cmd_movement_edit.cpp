// movement add FILE.csv | movement delete INDEX: the club library as the movements library screen
// changes it, with the same checks and messages.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "setup/modMoveEditor.h"

namespace marvolt::cli {
namespace {

bool TakeNumber(CliContext& c, const std::string& name, int& value) {
  std::string text;
  return c.TakeOption(name, text) && ParseInt(text, value);
}

// One line of the cards file: Table,Round,N,S,E,W,Set.
struct CardLine {
  int table = 0, round = 0;
  std::array<std::string, 4> seats;
  int set = 0;
};

// The lines of the cards file; a heading line (one that does not open with a number) is skipped.
// "" or what is wrong with the file.
std::string ReadCardLines(const std::string& text, std::vector<CardLine>& lines) {
  int lineNo = 0;
  for (const std::string& line : SplitTextLines(text)) {
    ++lineNo;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
      const size_t comma = line.find(',', start);
      fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    CardLine card;
    if (!ParseInt(fields[0], card.table)) {
      if (lineNo == 1) continue;
      return "Line " + std::to_string(lineNo) + " does not open with a table number";
    }
    if (fields.size() != 7 || !ParseInt(fields[1], card.round) || !ParseInt(fields[6], card.set))
      return "Line " + std::to_string(lineNo) + " is not Table,Round,N,S,E,W,Set";
    for (size_t s = 0; s < 4; ++s) card.seats[s] = fields[s + 2];
    lines.push_back(card);
  }
  return "";
}

// The command names the movement and what to do with it, so it stands for the director's answer to
// the screen's confirmation: its questions are answered Yes while it runs, with or without --yes.
class ConfirmedByCommand {
 public:
  ConfirmedByCommand() { SetDialogs(&console_); }
  ~ConfirmedByCommand() { SetDialogs(before_); }
  ConfirmedByCommand(const ConfirmedByCommand&) = delete;
  ConfirmedByCommand& operator=(const ConfirmedByCommand&) = delete;

 private:
  Dialogs* before_ = &dialogs();
  ConsoleDialogs console_{true};
};

int Add(CliContext& c) {
  const ConfirmedByCommand confirmed;
  MoveEditor editor;
  MoveHeader& h = editor.header;
  int winners = 1;
  if (!c.TakeOption("--name", editor.name) || !TakeNumber(c, "--players", h.players) ||
      !TakeNumber(c, "--tables", h.tables) || !TakeNumber(c, "--rounds", h.rounds) ||
      !TakeNumber(c, "--sets", h.sets) || !TakeNumber(c, "--boards-per-set", h.boardsPerSet))
    return kUsage;
  std::string text;
  if (c.TakeOption("--winners", text) && (!ParseInt(text, winners) || (winners != 1 && winners != 4))) return kUsage;
  h.type = winners == 1 ? 3 : 4;
  c.TakeOption("--description", editor.description);
  if (c.args.size() != 1) return kUsage;
  // The editor offers these choices only; anything else is bad usage, as a list would not offer it.
  if (h.players < kEditMinPlayers || h.players > kEditMaxPlayers || h.tables < kEditMinTables ||
      h.tables > kEditMaxTables || h.rounds < kEditMinRounds || h.rounds > kEditMaxRounds || h.sets < kEditMinSets ||
      h.sets > kEditMaxSets || h.boardsPerSet < kEditMinBoardsPerSet || h.boardsPerSet > kEditMaxBoardsPerSet)
    return kUsage;

  std::vector<CardLine> lines;
  std::string fileProblem;
  if (!Guarded("movement add", "modMoveEditor", Where::Module,
               [&] { fileProblem = ReadCardLines(ReadFileBytes(c.args[0]), lines); }))
    return kError;
  if (!fileProblem.empty()) {
    MsgBox(fileProblem, Buttons::OK, Icon::Warning);
    return kError;
  }
  if (std::string problem = editor.SetupMoveCard(); !problem.empty()) {
    MsgBox(problem);
    return kError;
  }
  for (const CardLine& l : lines)
    if (l.table < 1 || l.table > h.tables || l.round < 1 || l.round > h.rounds || l.set < 0 || l.set > h.sets) {
      MsgBox("Table " + std::to_string(l.table) + " Round " + std::to_string(l.round) + " Set " +
                 std::to_string(l.set) + " is outside the movement",
             Buttons::OK, Icon::Warning);
      return kError;
    }

  AddOutcome outcome = AddOutcome::Refused;
  const bool ok = Guarded("movement add", "modMoveEditor", Where::Module, [&] {
    // Card by card, as the screen stores them; a card with a problem stops here.
    for (int table = 1; table <= h.tables; ++table) {
      for (const CardLine& l : lines) {
        if (l.table != table) continue;
        for (int s = 1; s <= 4; ++s) editor.SetCell(l.round, s, l.seats[static_cast<size_t>(s - 1)]);
      }
      // Rounds in order, so a set given for round 1 does not run on over the later ones.
      for (int round = 1; round <= h.rounds; ++round)
        for (const CardLine& l : lines)
          if (l.table == table && l.round == round) editor.ChooseSet(round, SetLabel(l.set, h.sets, h.boardsPerSet, false));
      if (std::string problem = editor.StoreMoveCard(); !problem.empty()) {
        MsgBox(problem);
        return;
      }
      editor.NextTableCard();
    }
    outcome = AddNewUserMovement(editor);
  });
  if (!ok || outcome == AddOutcome::Refused) return kError;
  if (outcome == AddOutcome::Added)
    std::cout << "Index=" << ListMovementFile(MovementFile::User, 0).size() << '\n';
  return kOK;
}

int Delete(CliContext& c) {
  const ConfirmedByCommand confirmed;
  int index = 0;
  if (c.args.size() != 1 || !ParseInt(c.args[0], index)) return kUsage;
  DeleteOutcome outcome = DeleteOutcome::Refused;
  const bool ok = Guarded("movement delete", "modMoveEditor", Where::Module, [&] {
    const std::vector<MovementRow> rows = ListMovementFile(MovementFile::User, 0);
    if (index < 1 || index > static_cast<int>(rows.size())) {
      MsgBox(kMovementNotFound);
      return;
    }
    outcome = DeleteLibraryMovement(rows, index);
  });
  return ok && outcome != DeleteOutcome::Refused ? kOK : kError;
}

CliRegistrar r1({"movement", "add"},
                "movement add FILE.csv --name \"[REF] Title\" --players P --tables T --rounds R --sets S "
                "--boards-per-set K [--winners 1|4] [--description TEXT]",
                Add);
CliRegistrar r2({"movement", "delete"}, "movement delete INDEX", Delete);

}  // namespace
}  // namespace marvolt::cli
