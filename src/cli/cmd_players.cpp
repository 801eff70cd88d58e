// players list|show|add|save|delete|change-pid|assign-pids|use
#include <iostream>
#include <map>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "players/modCodeTables.h"
#include "players/modMembers.h"
#include "players/modPlayerDatabase.h"

namespace marvolt::cli {
namespace {

// A player ID must be a number from 1 to kMaxPlayerIDs.
bool PlayerNumber(const std::string& text, int& pid) {
  return ParseInt(text, pid) && pid >= 1 && pid <= kMaxPlayerIDs;
}

// A damaged members file is reported first, as the screen reports it when it opens; the command
// then goes on, taking every record as the player its position names.
void ReportDamage() {
  // This only reports the damage. Callers carry on with their work after the message.
  if (const std::string problem = MembersFileProblem(); !problem.empty()) MsgBox(problem, Buttons::OK, Icon::Critical);
}

int List(CliContext& c) {
  std::string letter;
  c.TakeOption("--letter", letter);
  // --letter takes at most one character; when the option is absent, an empty letter is passed on
  // to ListMembers.
  if (!c.args.empty() || letter.size() > 1) return kUsage;
  // Lowercase ASCII is folded to uppercase, so "s" and "S" list the same players.
  for (char& ch : letter)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  ReportDamage();
  auto rows = ListMembers(letter);
  // The national-number heading is built from NBOCode(), and ApplyFields accepts the same heading
  // as an alias for NBONo.
  std::cout << "PID,Forename,Surname,Tag," << NBOCode() << "No,CM\n";
  for (const auto& r : rows)
    std::cout << CsvLine({std::to_string(r.PID), r.FirstName, r.Surname, r.Tag, r.NBONo, r.ClubMember})
              << '\n';
  return kOK;
}

int Show(CliContext& c) {
  int pid;
  if (c.args.size() != 1 || !PlayerNumber(c.args[0], pid)) return kUsage;
  ReportDamage();
  MemberRecord r;
  r.PID = pid;
  // GetMember fills r by its PID, and a failed read ends the command with kError.
  if (!GetMember(r)) return kError;
  // Handicap is taken through DetailsFromRecord, not from a raw record field.
  const std::pair<const char*, std::string> fields[] = {
      {"PID", std::to_string(r.PID)},
      {"Deleted", r.Deleted},
      {"ClubMember", r.ClubMember},
      {"Tag", r.Tag},
      {"FirstName", r.FirstName},
      {"Surname", r.Surname},
      {"NBONo", r.NBONo},
      {"County", r.County},
      {"House", r.House},
      {"PostCode", r.PostCode},
      {"TelH", r.TelH},
      {"TelM", r.TelM},
      {"Email", r.Email},
      {"Partner", r.Partner},
      {"Notes", r.Notes},
      {"Handicap", DetailsFromRecord(r).Handicap},
      {"MPRank", std::to_string(r.MPRank)},
      {"Strat", r.Strat},
      {"Grade", std::to_string(r.Grade)},
      {"EmailResults", std::to_string(r.EmailResults)},
  };
  for (const auto& [name, value] : fields) std::cout << name << '=' << value << '\n';
  return kOK;
}

// Applies Field=value words to the details as the screen's cells and choices would hold them.
bool ApplyFields(const std::vector<std::string>& words, std::size_t from, PlayerDetails& d) {
  // Each text field maps to a pointer into d, so a match writes the value straight into the
  // details.
  std::map<std::string, std::string*> texts = {
      {"Tag", &d.Tag},       {"FirstName", &d.FirstName}, {"Surname", &d.Surname}, {"NBONo", &d.NBONo},
      {"County", &d.County}, {"House", &d.House},         {"PostCode", &d.PostCode}, {"TelH", &d.TelH},
      {"TelM", &d.TelM},     {"Email", &d.Email},         {"Partner", &d.Partner}, {"Notes", &d.Notes},
      {"Handicap", &d.Handicap}};
  // from lets Save skip its leading PID word and start at the fields.
  for (std::size_t i = from; i < words.size(); ++i) {
    // The word is split at its first '=', so a value may itself contain '='.
    auto eq = words[i].find('=');
    if (eq == std::string::npos) {
      std::cerr << "Expected Field=value: " << words[i] << '\n';
      return false;
    }
    std::string name = words[i].substr(0, eq);
    const std::string value = words[i].substr(eq + 1);
    // The headings of `players list` are taken for the fields they show.
    if (name == "Forename") name = "FirstName";
    else if (name == "CM") name = "ClubMember";
    else if (name == NBOCode() + "No") name = "NBONo";
    int n = 0;
    // Text fields take any value, including an empty one; the remaining fields must pass their own
    // checks.
    if (auto it = texts.find(name); it != texts.end()) {
      *it->second = value;
    } else if (name == "ClubMember" && (value == "Y" || value == "N")) {
      d.ClubMember = value == "Y";
    } else if (name == "Strat" && value.size() == 1 && value[0] >= 'A' && value[0] <= 'D') {
      d.Strat = value[0] - 'A';
    } else if (name == "MPRank" && ParseInt(value, n) && n >= 0 && n < static_cast<int>(RankTitles().size())) {
      d.Rank = n;
    } else if (name == "Grade" && ParseInt(value, n) && n >= 0 && n <= 16) {
      d.Grade = n;
    } else if (name == "EmailResults" && ParseInt(value, n) && n >= 0 && n <= 2) {
      d.EmailResults = n;
    } else {
      std::cerr << "Unknown field or value out of range: " << words[i] << '\n';
      return false;
    }
  }
  return true;
}

int Add(CliContext& c) {
  if (c.args.empty()) return kUsage;
  PlayerDetails d;
  // Bad field words are refused before a player ID is taken.
  if (!ApplyFields(c.args, 0, d)) return kUsage;
  ReportDamage();
  // A result of 0 or less from NewPlayerID is treated as failure.
  int pid = NewPlayerID();
  if (pid <= 0) return kError;
  d.PlayerID = std::to_string(pid);
  // The printed PID is the one the save reports, not the local pid.
  SaveOutcome s = SavePlayerDetails(d, true);
  // "Save ... Details ?" answered No (its text is printed above): nothing saved, and no error.
  if (s.declined) return kOK;
  if (!s.saved) return kError;
  std::cout << "PID=" << s.pid << '\n';
  return kOK;
}

int Save(CliContext& c) {
  int pid;
  // At least the PID and one field word are required.
  if (c.args.size() < 2 || !PlayerNumber(c.args[0], pid)) return kUsage;
  ReportDamage();
  MemberRecord r;
  r.PID = pid;
  if (!GetMember(r)) return kError;
  // A free record starts from fresh values, as New Player on the screen does.
  if (!InUse(r)) {
    InitialiseMember(r);
    // The PID is set again after initialising, so the fresh record keeps the number asked for.
    r.PID = pid;
  }
  PlayerDetails d = DetailsFromRecord(r);
  // The county is saved as typed, so keep the stored text rather than its shown name.
  d.County = r.County;
  if (!ApplyFields(c.args, 1, d)) return kUsage;
  // Only a saved outcome counts as success here; any other outcome gives kError.
  return SavePlayerDetails(d, true).saved ? kOK : kError;
}

int Delete(CliContext& c) {
  int pid;
  if (c.args.size() != 1 || !PlayerNumber(c.args[0], pid)) return kUsage;
  ReportDamage();
  MemberRecord r;
  r.PID = pid;
  if (!GetMember(r)) return kError;
  MemberRow row{r.PID, r.FirstName, r.Surname, r.Tag, r.NBONo, ClubMemberFlag(r.ClubMember)};
  // A record not in use is passed as a null row, and DeletePlayerAsk decides what happens in that
  // case.
  return DeletePlayerAsk(MemberRecordCount(), InUse(r) ? &row : nullptr) ? kOK : kError;
}

int ChangePid(CliContext& c) {
  int pid;
  if (c.args.size() != 2 || !PlayerNumber(c.args[0], pid)) return kUsage;
  ReportDamage();
  // The new PID is passed on as text, unparsed. The number returned is the PID the player moved
  // to, and 0 or less means failure.
  int moved = ChangePIDTo(pid, c.args[1]);
  if (moved <= 0) return kError;
  std::cout << "PID=" << moved << '\n';
  return kOK;
}

int AssignPids(CliContext& c) {
  if (!c.args.empty()) return kUsage;
  ReportDamage();
  return AssignPIDsOnSurname() ? kOK : kError;
}

int Use(CliContext& c) {
  // An empty file name is treated as bad usage.
  if (c.args.size() != 1 || c.args[0].empty()) return kUsage;
  return UseMembersFile(c.args[0]) ? kOK : kError;
}

CliRegistrar r1({"players", "list"}, "players list [--letter L]", List,
                "Lists the player database (PID,Forename,Surname,Tag,<national>No,CM), or the players whose\n"
                "surname starts with letter L. The headings are field names `players add` and `players save`\n"
                "take.\n\nExample:\n  marvolt-cli players list --letter S\n");
CliRegistrar r2({"players", "show"}, "players show PID", Show);
// The same field list is shared by the help of players add and players save.
constexpr const char* kPlayerFields =
    "Fields: FirstName (or Forename) Surname Tag NBONo (or the list's EBUNo-style heading) County House\n"
    "  PostCode TelH TelM Email Partner Notes Handicap ClubMember (Y/N, or CM) Strat (A-D) MPRank (0..)\n"
    "  Grade (0-16) EmailResults (0-2). `players show PID` prints every field by these names.\n";

CliRegistrar r3({"players", "add"}, "players add Field=value ...", Add,
                std::string("Adds a player to the player database with the next free player ID and prints it\n"
                            "(PID=N). Saving asks first (add --yes to answer Yes).\n\n") +
                    kPlayerFields +
                    "\nExample:\n  marvolt-cli --yes players add FirstName=Ann Surname=Smith ClubMember=Y\n");
CliRegistrar r4({"players", "save"}, "players save PID Field=value ...", Save,
                std::string("Changes the fields given of player PID (the others stay).\n\n") + kPlayerFields +
                    "\nExample:\n  marvolt-cli --yes players save 12 Email=ann@example.org\n");
CliRegistrar r5({"players", "delete"}, "players delete PID", Delete);
CliRegistrar r6({"players", "change-pid"}, "players change-pid OLD NEW", ChangePid);
CliRegistrar r7({"players", "assign-pids"}, "players assign-pids", AssignPids);
CliRegistrar r8({"players", "use"}, "players use FILE", Use);

}  // namespace
}  // namespace marvolt::cli
