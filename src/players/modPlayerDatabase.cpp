/*
 * Backs the player-database screens. It lists players from the members file, converts between a
 * stored record and the details form, and saves with validity checks and confirmations. It also
 * hands out, deletes and renumbers player IDs, switches to another members file, builds the
 * printed player list, lists the players of an event, and loads and stores the management options.
 * Most readers go straight through ReadMemberRecords over raw 297-byte records and take the player
 * ID from the record's position, not from the stored PID field. ChangePIDTo, AssignPIDsOnSurname
 * and UseMembersFile call MarkLookupTablesStale after changing the file; the last two also call
 * InvalidateMembersIndex.
 */
#include "players/modPlayerDatabase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "players/modCodeTables.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;
using namespace members_text;

namespace {

// Module name passed to every Guarded call below, together with the operation's name.
constexpr const char* kModule = "modPlayerDatabase";
constexpr int kPIDOffset = MemberOffsets::PID;
constexpr int kDeletedOffset = MemberOffsets::Deleted;

// Builds the stored PID from the four bytes at the PID offset, least significant first; for
// example, bytes 05 01 00 00 give 261. A set top bit reads as a negative number. The record must
// be at least 219 bytes long.
std::int32_t PIDOf(std::string_view record) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[static_cast<std::size_t>(kPIDOffset + i)])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Inverse of PIDOf: writes pid little-endian into those four bytes and leaves the rest of the
// record untouched.
void SetPIDOf(std::string& record, std::int32_t pid) {
  std::uint32_t u = static_cast<std::uint32_t>(pid);
  for (int i = 0; i < 4; ++i) record[static_cast<std::size_t>(kPIDOffset + i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Shortest text that reads back as the same float, for example 12.5 gives "12.5"; if conversion
// reports an error the text is "0".
std::string FloatText(float f) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Does not clamp: any value outside 0..listSize-1 becomes 0. For example, Clamp(5, 4) gives 0 and
// Clamp(3, 4) gives 3; with an empty list the result is always 0.
int Clamp(int value, std::size_t listSize) {
  return (value < 0 || value >= static_cast<int>(listSize)) ? 0 : value;
}

std::string TodayText() { return EventDateText(sys().Now()); }

}  // namespace

// ---------------------------------------------------------------- the list

std::string ClubMemberFlag(std::string_view stored) { return stored == "N" ? "N" : "Y"; }

// Right-aligns to at least four characters: 7 gives "   7" and -5 gives "  -5", while 12345 stays
// as it is.
std::string PIDText(int pid) {
  std::string s = std::to_string(pid);
  if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
  return s;
}

// Surname followed directly by first name, with no separator: Surname "Lee" and FirstName "Ann"
// give "LeeAnn".
std::string SurnameSortKey(const MemberRow& row) { return row.Surname + row.FirstName; }

// One pass over the file keeps the records in use. When letter is given, only surnames whose first
// character, in Windows-1252 capitals, equals the first character of letter are kept, so "Mc"
// matches every surname starting with M. An empty letter lists everyone. The record count only
// sizes the reservation, since free records are skipped.
std::vector<MemberRow> ListMembers(std::string_view letter) {
  std::vector<MemberRow> rows;
  const std::string want = UpperCp1252(Utf8ToCp1252(letter));
  using W = MemberFieldWidths;
  Guarded("DisplayPlayers", kModule, Where::Module, [&] {
    rows.reserve(static_cast<std::size_t>(MemberRecordCount()));
    ReadMemberRecords(MembersFile(), [&](int pid, std::string_view b) {
      // The raw byte test matches InUse without decoding the record.
      if (b[kDeletedOffset] != 'N') return;
      if (!want.empty()) {
        std::string surname = Trim(b.substr(MemberOffsets::Surname, W::Surname));
        if (surname.empty() || UpperCp1252(surname.substr(0, 1)) != want.substr(0, 1)) return;
      }
      MemberRow row;
      // Only these columns are decoded; a record is never decoded in full here.
      row.PID = pid;  // the record's position, never what a damaged record holds
      row.FirstName = Trim(MemberTextAt(b, MemberOffsets::FirstName, W::FirstName));
      row.Surname = Trim(MemberTextAt(b, MemberOffsets::Surname, W::Surname));
      row.Tag = Trim(MemberTextAt(b, MemberOffsets::Tag, W::Tag));
      row.NBONo = Trim(MemberTextAt(b, MemberOffsets::NBONo, W::NBONo));
      // Any stored value other than exactly "N", a blank included, shows as "Y".
      row.ClubMember = ClubMemberFlag(MemberTextAt(b, MemberOffsets::ClubMember, W::ClubMember));
      rows.push_back(std::move(row));
    });
  });
  return rows;
}

// Counts every record, free ones included. For example, 40000 records give "" (list everyone) and
// 40001 give "A". If the count fails, count stays 0 and the result is "".
std::string InitialLetter() {
  int count = 0;
  Guarded("DisplayPlayers", kModule, Where::Module, [&] { count = MemberRecordCount(); });
  return count > 40000 ? "A" : "";
}

// ---------------------------------------------------------------- the details

std::vector<std::string> DetailCaptions(std::string_view organisation) {
  // The sixth caption is built from the organisation's name followed by " No".
  return {"Player ID", "Club Member", "Tag",      "First Name", "Surname", std::string(organisation) + " No",
          "County",    "House",       "PostCode", "TelH",       "TelM",    "Email",
          "Partner",   "Notes",       "Handicap", "Rank",       "Strat",   "NGR",
          "Email Results"};
}

// Texts are trimmed and the county goes through CountyName. Rank, grade and email choice are
// indexes that become 0 when out of range. Strat is found by its position in StratChoices, and an
// unknown value gives 0.
PlayerDetails DetailsFromRecord(const MemberRecord& r) {
  PlayerDetails d;
  d.PlayerID = std::to_string(r.PID);
  d.ClubMember = r.ClubMember != "N";
  d.Tag = Trim(r.Tag);
  d.FirstName = Trim(r.FirstName);
  d.Surname = Trim(r.Surname);
  d.NBONo = Trim(r.NBONo);
  d.County = CountyName(Trim(r.County));
  d.House = Trim(r.House);
  d.PostCode = Trim(r.PostCode);
  d.TelH = Trim(r.TelH);
  d.TelM = Trim(r.TelM);
  d.Email = Trim(r.Email);
  d.Partner = Trim(r.Partner);
  d.Notes = Trim(r.Notes);
  d.Handicap = FloatText(r.Handicap);
  // A rank at or beyond the number of titles, or a negative one, shows as the first title; for
  // example, 40 with 32 titles gives 0.
  d.Rank = Clamp(r.MPRank, RankTitles().size());
  const auto& strats = StratChoices();
  auto s = std::find(strats.begin(), strats.end(), r.Strat);
  d.Strat = s == strats.end() ? 0 : static_cast<int>(s - strats.begin());
  d.Grade = Clamp(r.Grade, GradeChoices().size());
  d.EmailResults = Clamp(r.EmailResults, EmailResultsChoices().size());
  return d;
}

// Starts from InitialiseMember, so fields the form does not carry, such as Deleted, hold fresh
// values. Warnings are shown along the way, but a record is always returned.
MemberRecord RecordFromDetails(const PlayerDetails& d) {
  MemberRecord r;
  InitialiseMember(r);
  long long pid = 0;
  ParseWholeNumber(d.PlayerID, pid);
  r.PID = static_cast<std::int32_t>(pid);
  r.County = Trim(d.County);
  r.NBONo = WithoutLeadingZeros(Trim(d.NBONo));
  const std::string email = Trim(d.Email);
  // An address is kept only when it holds both an @ and a dot. For example, "a@b" is dropped with
  // a warning and the field stays blank.
  if (email.find('@') != std::string::npos && email.find('.') != std::string::npos) r.Email = email;
  else if (!email.empty())  // a player without an address is no mistake
    MsgBox("Warning - Invalid Email Address (must have an @ and .)", Buttons::OK, Icon::Warning);
  r.EmailResults = static_cast<std::uint8_t>(Clamp(d.EmailResults, EmailResultsChoices().size()));
  r.Grade = static_cast<std::uint8_t>(Clamp(d.Grade, GradeChoices().size()));
  // Limited to the 16-bit range, not to the rank titles: 40000 is stored as 32767.
  r.MPRank = static_cast<std::int16_t>(std::clamp(d.Rank, 0, 32767));
  // A Strat index out of range picks the first choice.
  r.Strat = StratChoices()[static_cast<std::size_t>(Clamp(d.Strat, StratChoices().size()))];
  r.FirstName = Trim(d.FirstName);
  r.House = Trim(d.House);
  r.Notes = Trim(d.Notes);
  r.Partner = Trim(d.Partner);
  r.PostCode = Trim(d.PostCode);
  r.Surname = Trim(d.Surname);
  r.Tag = Trim(d.Tag);
  r.TelH = Trim(d.TelH);
  r.TelM = Trim(d.TelM);
  const std::string hcp = Trim(d.Handicap);
  double value = 0;
  if (!hcp.empty()) {
    // A value a single-precision field cannot hold is as wrong as text.
    if (ParseDecimal(hcp, value) && std::fabs(value) <= 3.0e38) r.Handicap = static_cast<float>(value);
    else MsgBox("Warning - Invalid Handicap - will be set to 0", Buttons::OK, Icon::Warning);
  }
  r.ClubMember = d.ClubMember ? "Y" : "N";
  return r;
}

// Checks run in a fixed order: the PID parses, then the PID is in range, then ValidDetails, then
// the duplicate national number (which stops), then the duplicate tag (which asks), then the
// optional confirmation, and finally SaveMember. The default outcome means not saved; declined is
// set only when the final question is answered No.
SaveOutcome SavePlayerDetails(const PlayerDetails& d, bool askFirst) {
  SaveOutcome out;
  long long pid = 0;
  if (!ParseWholeNumber(d.PlayerID, pid)) {
    MsgBox("You must Add Player or Select a current Player entry to save Player details");
    return out;
  }
  // An ID beyond the last possible player would make the file grow to gigabytes.
  if (pid <= 0 || pid > kMaxPlayerIDs) {
    MsgBox("You must edit current Player entry or Create New Player to set a Player ID");
    return out;
  }
  const std::string first = Trim(d.FirstName), surname = Trim(d.Surname);
  ValidDetailsResult v = ValidDetails(d.FirstName, d.Surname, d.Tag, d.NBONo, static_cast<int>(pid));
  if (v.status == -1) return out;
  // Any status not handled below, which is 0, goes on to save.
  const std::string other = "Player " + std::to_string(v.otherPID) + " " + v.otherFirstName + " " + v.otherSurname;
  if (v.status == 1) {
    MsgBox(other + " already has " + NBOCode() + " No " + Trim(d.NBONo));
    return out;
  }
  if (v.status == 3) {
    Answer a = MsgBox(other + " already has Tag " + Trim(d.Tag) + "." + "\n" + "Confirm you wish to save " + first +
                          " " + surname + " with the same Tag?",
                      Buttons::YesNo, Icon::Question);
    if (a != Answer::Yes) return out;
  }
  if (askFirst && MsgBox("Save " + first + " " + surname + " Details ?", Buttons::YesNo, Icon::Question) != Answer::Yes) {
    out.declined = true;
    return out;
  }
  MemberRecord r = RecordFromDetails(d);
  // SaveMember shows its own error. On success it has set Deleted to "N" in r, so out.record is
  // exactly what was written.
  if (!SaveMember(r)) return out;
  out.saved = true;
  out.pid = r.PID;
  out.record = r;
  return out;
}

// True only when the answer is Yes.
bool AskSaveChanges(const PlayerDetails& d) {
  return MsgBox("Save the changes for " + Trim(d.FirstName) + " " + Trim(d.Surname) + "?", Buttons::YesNo,
                Icon::Question) == Answer::Yes;
}

// ---------------------------------------------------------------- new, delete, renumber

int NewPlayerID() {
  // A database-full result gets a message and becomes 0, so callers see 0 both when full and when
  // FreeRecord failed. A non-zero result is a record FreeRecord has already reserved.
  int n = FreeRecord();
  if (n == -1) {
    MsgBox("Player Database Full: = " + std::to_string(kMaxPlayerIDs));
    return 0;
  }
  return n;
}

// Default button is No. Only the selected row's PID is used, and ListMembers takes it from the
// record position.
bool DeletePlayerAsk(int rowsInList, const MemberRow* selected) {
  if (rowsInList <= 0) {
    MsgBox("Player Database Empty");
    return false;
  }
  if (!selected) {
    MsgBox("Please select Player from List");
    return false;
  }
  if (MsgBox("Delete " + selected->FirstName + " " + selected->Surname + " from the Player's Database?",
             Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
    return false;
  return DeleteMember(selected->PID);
}

// Cancelling the input box gives no text and returns 0. Otherwise the result is ChangePIDTo's: the
// new PID, or 0.
int ChangePIDAsk(int rowsInList, const MemberRow* selected) {
  if (rowsInList <= 0) {
    MsgBox("Player Database empty?");
    return 0;
  }
  if (!selected) {
    MsgBox("Please select an entry");
    return 0;
  }
  auto typed = dialogs().Input("Change PID Number " + std::to_string(selected->PID) + " to what number?",
                               kProgramTitle, "");
  if (!typed) return 0;
  return ChangePIDTo(selected->PID, *typed);
}

// Blank input returns 0 silently. Text that is not a whole number gets one of two messages: a
// decimal such as "12.5" is told to enter a valid number, while "abc" is told to enter a numeric
// one. The new PID must lie in 1..kMaxPlayerIDs and differ from oldPID.
int ChangePIDTo(int oldPID, std::string_view typed) {
  const std::string text = Trim(typed);
  if (text.empty()) return 0;
  long long wanted = 0;
  if (!ParseWholeNumber(text, wanted)) {
    double any = 0;
    MsgBox(ParseDecimal(text, any) ? "Please enter a valid new PID number" : "Please enter a numeric PID number");
    return 0;
  }
  if (wanted <= 0 || wanted > kMaxPlayerIDs || wanted == oldPID) {
    MsgBox("Please enter a valid new PID number");
    return 0;
  }
  const int newPID = static_cast<int>(wanted);
  int result = 0;
  Guarded("ChangePID", kModule, Where::Module, [&] {
    // The writability check comes before any write, and the old record is read again from the file
    // because the list may be stale.
    CheckMembersFileWritable();
    MemberRecord old = ReadMember(oldPID);
    if (!InUse(old)) {
      MsgBox("Please select an entry");
      return;
    }
    MemberRecord holder = ReadMember(newPID);
    // Default button is Cancel. Choosing OK writes the moved player over that record, replacing
    // the holder's details.
    if (InUse(holder) && MsgBox("Warning - " + holder.FirstName + " " + holder.Surname + " already has this PID ?",
                                Buttons::OKCancel, Icon::Warning, Answer::Cancel) != Answer::OK)
      return;
    // The copy goes first: if the second write failed the player would be listed twice, never lost.
    MemberRecord moved = old;
    moved.PID = newPID;
    moved.Deleted = "N";
    // WriteMember fills any gap with free records: with a 100-record file and a new PID of 150,
    // records 101 to 149 are written free.
    WriteMember(moved);
    // The old record keeps its details and its old PID; only its Deleted flag changes.
    old.Deleted = "Y";
    WriteMember(old);
    MarkLookupTablesStale();
    // Set only at the end of the body, so an early return or a throw leaves 0.
    result = newPID;
  });
  return result;
}

// Backs the file up, then gathers the records in use, sorts them by name, numbers them 1..n and
// writes a file of only those records. Free records are dropped, so players at records 3, 7 and 9
// become 1, 2 and 3 in a three-record file.
bool AssignPIDsOnSurname() {
  if (MsgBox(std::string("Reassign Player Ids in alphabetic surname order") + "?", Buttons::YesNo, Icon::Question,
             Answer::No) != Answer::Yes)
    return false;
  bool done = false;
  Guarded("AssignPIDs", kModule, Where::Module, [&] {
    CheckMembersFileWritable();
    const fs::path file = MembersFile();
    const DateTime now = sys().Now();
    char hhmm[8];
    // The % 100 keeps each part to two digits, so "HHMM" and its terminator fit the buffer.
    // Because of overwrite_existing, a second run in the same minute replaces the first backup.
    std::snprintf(hhmm, sizeof hhmm, "%02d%02d", now.hour % 100, now.minute % 100);
    const fs::path backups = ProgramFolder() / "Backups";
    MakeFolders(backups);
    const fs::path backup = backups / ("Members" + IsoDate(now) + "-" + hhmm + ".dat");
    std::error_code ec;
    if (fs::exists(file, ec)) {
      fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
      if (ec) ThrowFileError(ec, backup.string());
    } else {
      // With no members file there is still an empty backup file, so the final message names a
      // real file.
      WriteFileAtomic(backup, "");
    }

    struct Entry {
      std::string key;
      std::string bytes;
    };
    std::vector<Entry> players;
    ReadMemberRecords(file, [&](int, std::string_view b) {
      if (b[kDeletedOffset] != 'N') return;
      // The key is "SURNAME FIRSTNAME" in Windows-1252 capitals, compared byte by byte. The space
      // makes "LEE ANN" sort before "LEEDS BOB", because a space sorts below "D".
      std::string key = UpperCp1252(Trim(b.substr(MemberOffsets::Surname, MemberFieldWidths::Surname)) + " " +
                                    Trim(b.substr(MemberOffsets::FirstName, MemberFieldWidths::FirstName)));
      players.push_back({std::move(key), std::string(b)});
    });
    // Equal names keep their old order, so running it twice changes nothing.
    std::stable_sort(players.begin(), players.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    std::string image;
    image.reserve(players.size() * kMemberRecordSize);
    for (std::size_t k = 0; k < players.size(); ++k) {
      // Only the four PID bytes change; the rest of each record is copied as read.
      SetPIDOf(players[k].bytes, static_cast<std::int32_t>(k + 1));
      image += players[k].bytes;
    }
    // Written whole through a temporary file, so an interruption leaves the old database intact.
    WriteFileAtomic(file, image);
    // The file was replaced wholesale, so the remembered count and free set no longer hold.
    InvalidateMembersIndex();
    MarkLookupTablesStale();
    MsgBox("Reassignment complete - Previous Member File saved in" + std::string("\n") + backup.string());
    done = true;
  });
  return done;
}

// ---------------------------------------------------------------- another database

bool HasMembersStructure(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;  // a new database starts empty
  auto size = fs::file_size(file, ec);
  if (ec) ThrowFileError(ec, file.string());
  if (size % kMemberRecordSize != 0) return false;
  bool ok = true;
  // Local type thrown to stop ReadMemberRecords at the first mismatch; it is caught only here.
  struct Mismatch {};
  try {
    ReadMemberRecords(file, [&](int n, std::string_view b) {
      if (PIDOf(b) != n) throw Mismatch{};
    });
  } catch (const Mismatch&) {
    ok = false;
  }
  return ok;
}

// Order matters: the structure is checked before anything changes, then a missing file is created,
// then the absolute path is stored under the setting MembersFile reads, and only then are the
// cached index and lookup tables dropped. Returns true only when all of this has run.
bool UseMembersFile(const fs::path& file) {
  bool used = false;
  Guarded("ChangeDatabase", kModule, Where::Module, [&] {
    if (!HasMembersStructure(file)) {
      MsgBox("Error: This does not have correct structure for a valid Members File!", Buttons::OK, Icon::Critical);
      return;
    }
    // A new database is created empty at once, so the next start finds the file it was told of.
    std::error_code ec;
    if (!fs::exists(file, ec)) WriteFileAtomic(file, "");
    WriteSetting("Folder", "Members", "MembersFile", fs::absolute(file).string());
    InvalidateMembersIndex();
    MarkLookupTablesStale();
    used = true;
  });
  return used;
}

// Asks first (default No), then offers a file dialog opened at the remembered folder or the
// program folder, then switches files. Returns the starting letter for the new list, or nothing
// when any step stops.
std::optional<std::string> ChangeDatabase() {
  if (MsgBox(std::string("Please confirm the change of Player Database. It should be a DAT type file.") + "\n" +
                 "Be careful since you may corrupt an unsuitable file.",
             Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
    return std::nullopt;
  FileDialogSpec request;
  request.title = "Player Database";
  request.filter = "DAT Files (*.dat);;All Files (*.*)";
  std::string dir = ReadSetting("QRN", "Members", "InitDirD");
  request.initialDir = dir.empty() ? ProgramFolder() : fs::path(dir);
  auto chosen = dialogs().OpenFile(request);
  if (!chosen) return std::nullopt;
  // The folder is remembered before the file is checked, so a rejected file still moves the
  // starting folder.
  WriteSetting("QRN", "Members", "InitDirD", chosen->parent_path().string());
  if (!UseMembersFile(*chosen)) return std::nullopt;
  return InitialLetter();
}

// ---------------------------------------------------------------- printing

PrintGrid PlayerListGrid(const std::vector<int>& pids, const PlayerListOptions& o) {
  PrintGrid g;
  const std::string today = TodayText();
  g.title = "Player List";
  g.heading = "Player List " + today;
  g.subHeading = "Player List at " + today;
  g.fileName = "PlayerList";
  g.columns = {"PID", "FIRSTNAME", "SURNAME", "TAG", NBOCode() + "No", "M"};
  // Each optional column group is added here in the same order the rows add their values below, so
  // cells stay under their headings.
  if (o.rank) g.columns.insert(g.columns.end(), {"RANK", "STRL", "GRADE", "HCP"});
  if (o.houseTel) g.columns.insert(g.columns.end(), {"HOUSEID", "P/C", "County", "TEL(Home)", "TEL(Mob)"});
  if (o.email) g.columns.insert(g.columns.end(), {"EMAIL", "EMAIL LIST"});
  if (o.partner) g.columns.push_back("PARTNER");
  if (o.notes) g.columns.push_back("NOTES");

  Guarded("PrintPlayers", kModule, Where::Module, [&] {
    // One pass over the file, then the rows in the list's order.
    std::unordered_map<int, MemberRecord> records;
    // One set lookup per record decides whether it is decoded. The decoded PID is then forced to
    // the record's position.
    std::set<int> wanted(pids.begin(), pids.end());
    ReadMemberRecords(MembersFile(), [&](int n, std::string_view b) {
      if (!wanted.count(n)) return;
      MemberRecord r = DecodeMember(b);
      r.PID = n;
      records.emplace(n, std::move(r));
    });
    // Indexed by EmailResults: 0 only if played, 1 never, 2 always. Any larger value prints an
    // empty cell.
    static const char* const kEmailList[] = {"If Played", "None", "All"};
    for (int pid : pids) {
      auto it = records.find(pid);
      // PIDs beyond the file, or whose record is free, are skipped. A PID listed twice prints
      // twice.
      if (it == records.end() || !InUse(it->second)) continue;
      const MemberRecord& r = it->second;
      // Only an exact "N" counts as a non-member here.
      if (o.excludeNonMembers && r.ClubMember == "N") continue;
      std::vector<std::string> row = {std::to_string(r.PID), Trim(r.FirstName), Trim(r.Surname),
                                      Trim(r.Tag),           Trim(r.NBONo),     Trim(r.ClubMember)};
      if (o.rank) row.insert(row.end(), {MasterPointLevel(r.MPRank), Trim(r.Strat), GradeBand(r.Grade), FloatText(r.Handicap)});
      if (o.houseTel) row.insert(row.end(), {Trim(r.House), Trim(r.PostCode), Trim(r.County), Trim(r.TelH), Trim(r.TelM)});
      if (o.email) row.insert(row.end(), {Trim(r.Email), r.EmailResults <= 2 ? kEmailList[r.EmailResults] : ""});
      if (o.partner) row.push_back(Trim(r.Partner));
      if (o.notes) row.push_back(Trim(r.Notes));
      g.rows.push_back(std::move(row));
    }
  });
  return g;
}

// ---------------------------------------------------------------- the Player Lists tab

std::string SortableDate(std::string_view d) {
  // Turns dd/mm/yyyy into yyyymmdd, so text order matches date order. Anything else gives "",
  // which sorts first. Only the first ten characters are checked.
  if (d.size() < 10 || d[2] != '/' || d[5] != '/') return "";
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (d[static_cast<std::size_t>(i)] < '0' || d[static_cast<std::size_t>(i)] > '9') return "";
  return std::string(d.substr(6, 4)) + std::string(d.substr(3, 2)) + std::string(d.substr(0, 2));
}

// The number of slots comes from the event store's size, rounded down and capped at kMaxEvents.
// Slots with EventNo 0 are skipped and No is padded to three characters. The stable sort keeps
// undated events first, in slot order.
std::vector<PlayerListEvent> PlayerListEvents() {
  std::vector<PlayerListEvent> events;
  Guarded("ShowEvents", kModule, Where::Module, [&] {
    std::error_code ec;
    const fs::path file = Store().file();
    const auto size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    const int slots = static_cast<int>(std::min<std::uintmax_t>(kMaxEvents, size / kSlotSize));
    for (int n = 1; n <= slots; ++n) {
      EventRecord r;
      try {
        r = Store().ReadSlot(n);
      } catch (const MarvoltError&) {
        continue;  // a damaged slot is the event list's business, not this list's
      }
      if (r.EventNo == 0) continue;
      PlayerListEvent e;
      e.eventNo = n;
      e.No = std::to_string(r.EventNo);
      if (e.No.size() < 3) e.No.insert(0, 3 - e.No.size(), ' ');
      e.Date = Trim(r.EventDate);
      e.Event = Trim(r.EventName);
      e.Sess = r.EventKind == kKindMultiSession ? "Multi" : std::to_string(r.SessionNo);
      e.Section = Trim(r.SectionName);
      e.SortDate = SortableDate(e.Date);
      events.push_back(std::move(e));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const PlayerListEvent& a, const PlayerListEvent& b) { return a.SortDate < b.SortDate; });
  });
  return events;
}

EventPlayers EventPlayerLists(int eventNo) {
  EventPlayers lists;
  Guarded("ShowEventPlayers", kModule, Where::Module, [&] {
    EventRecord event = Store().ReadSlot(eventNo);
    std::vector<EventRecord> sections;
    // An event with no components is its own single section; a component numbered eventNo reuses
    // the slot already read, and component numbers outside 1..kMaxEvents are skipped.
    if (event.ComponentCount == 0) sections.push_back(event);
    for (int i = 1; i <= event.ComponentCount && i <= kMaxComponents; ++i) {
      const int c = event.Components[static_cast<std::size_t>(i)];
      if (c == eventNo) sections.push_back(event);
      else if (c >= 1 && c <= kMaxEvents) sections.push_back(Store().ReadSlot(c));
    }
    // The later sessions of a multisession event hold the same players again (their names are
    // carried from session 1), so only session 1 lists them.
    if (event.EventKind == kKindMultiSession)
      std::erase_if(sections, [](const EventRecord& s) { return s.SessionNo != 1; });
    // One pass over the database: players by national number and by name.
    std::map<std::string, std::pair<std::string, std::string>> byNumber;  // number -> name, number
    std::map<std::string, std::string> numberByName;                      // NAME -> number
    ReadMemberRecords(MembersFile(), [&](int, std::string_view b) {
      if (b[kDeletedOffset] != 'N') return;
      const std::string number = WithoutLeadingZeros(Trim(MemberTextAt(b, MemberOffsets::NBONo, MemberFieldWidths::NBONo)));
      const std::string name =
          Trim(MemberTextAt(b, MemberOffsets::FirstName, MemberFieldWidths::FirstName)) + " " + Trim(MemberTextAt(b, MemberOffsets::Surname, MemberFieldWidths::Surname));
      // Keys are in capitals. emplace keeps the first record in file order when a number or a name
      // repeats.
      if (!number.empty()) byNumber.emplace(UpperCp1252(number), std::make_pair(name, number));
      numberByName.emplace(UpperCp1252(Utf8ToCp1252(name)), number);
    });
    for (const auto& section : sections) {
      for (int p = 1; p <= section.PlayerCount && p <= kMaxPlayers; ++p) {
        const std::string text = Trim(section.PlayerNames[static_cast<std::size_t>(p)]);
        if (text.empty()) continue;
        long long numeric = 0;
        if (ParseWholeNumber(text, numeric)) {
          const std::string key = WithoutLeadingZeros(text);
          auto it = byNumber.find(UpperCp1252(key));
          // A numeric entry is looked up without leading zeros, so "00123" finds "123". An unknown
          // number lists the entry's own text as the name.
          lists.members.emplace_back(it == byNumber.end() ? text : it->second.first, key);
          continue;
        }
        // Names are held as "forename surname"; repeated blanks are not part of the name.
        std::string collapsed;
        // Leading blanks and runs of blanks are dropped, so "Ann   Lee" becomes "Ann Lee"; the
        // text was already trimmed, so nothing trails.
        for (char ch : text)
          if (ch != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += ch;
        auto it = numberByName.find(UpperCp1252(Utf8ToCp1252(collapsed)));
        // A player found by name but with a blank national number counts as a non-member.
        if (it != numberByName.end() && !it->second.empty()) lists.members.emplace_back(collapsed, it->second);
        else lists.nonMembers.push_back(collapsed);
      }
    }
    // Members sort by name, then by number. Entries repeated across sections stay.
    std::sort(lists.members.begin(), lists.members.end());
    std::sort(lists.nonMembers.begin(), lists.nonMembers.end());
  });
  return lists;
}

// ---------------------------------------------------------------- options stored by Return

PlayerManagementOptions LoadPlayerManagementOptions(std::string_view organisation) {
  // For the two organisations using numeric ranks, the Strat limits default to 48, 31 and 13,
  // otherwise to 0. Stored values outside the rank titles or grade choices become 0 through Clamp.
  PlayerManagementOptions o;
  const bool numericRanks = organisation == "Zeltan" || organisation == "WBU";
  const std::size_t ranks = RankTitles(organisation).size();
  auto rankLimit = [&](const char* key, int def) { return Clamp(ReadSettingInt("QRN", "Members", key, def), ranks); };
  auto gradeLimit = [&](const char* key, int def) {
    return Clamp(ReadSettingInt("QRN", "Members", key, def), GradeLimitChoices().size());
  };
  o.stratB = rankLimit("StratB", numericRanks ? 48 : 0);
  o.stratC = rankLimit("StratC", numericRanks ? 31 : 0);
  o.stratD = rankLimit("StratD", numericRanks ? 13 : 0);
  o.gradeBandB = gradeLimit("GradeBandB", 4);
  o.gradeBandC = gradeLimit("GradeBandC", 7);
  o.gradeBandD = gradeLimit("GradeBandD", 10);
  o.optRank = ReadSettingBool("QRN", "Members", "optRank", true);
  o.optGradeBand = ReadSettingBool("QRN", "Members", "optGradeBand", false);
  o.excludeNonMembers = ReadSettingBool("QRN", "Members", "chkExcNonMembers", false);
  o.reportOnly = ReadSettingBool("QRN", "Members", "chkReportOnly", true);
  o.setHandicaps = ReadSettingBool("QRN", "Members", "chkSetHandicaps", true);
  // disablePIDCheck is stored under KV/Names/chkNBOInput.
  o.disablePIDCheck = ReadSettingBool("KV", "Names", "chkNBOInput", false);
  o.bridgeWebsClub = ReadSetting("Folder", "Event Details", "BridgeWebsClub");
  o.bridgeWebsCode = ReadSetting("Folder", "Event Details", "BridgeWebsCode");
  o.clubId = ReadSetting("Folder", "Admin", "ClubId");
  o.clubPassword = ReadSetting("Folder", "Admin", "ClubPassword");
  return o;
}

// Writes the same keys Load reads, so a round trip keeps the values. Texts are trimmed and numbers
// are stored as decimal text without range checks; Load clamps them when read back.
void StorePlayerManagementOptions(const PlayerManagementOptions& o) {
  WriteSetting("Folder", "Event Details", "BridgeWebsClub", Trim(o.bridgeWebsClub));
  WriteSetting("Folder", "Event Details", "BridgeWebsCode", Trim(o.bridgeWebsCode));
  WriteSetting("Folder", "Admin", "ClubId", Trim(o.clubId));
  WriteSetting("Folder", "Admin", "ClubPassword", Trim(o.clubPassword));
  WriteSetting("QRN", "Members", "StratB", std::to_string(o.stratB));
  WriteSetting("QRN", "Members", "StratC", std::to_string(o.stratC));
  WriteSetting("QRN", "Members", "StratD", std::to_string(o.stratD));
  WriteSetting("QRN", "Members", "GradeBandB", std::to_string(o.gradeBandB));
  WriteSetting("QRN", "Members", "GradeBandC", std::to_string(o.gradeBandC));
  WriteSetting("QRN", "Members", "GradeBandD", std::to_string(o.gradeBandD));
  WriteSettingBool("QRN", "Members", "optGradeBand", o.optGradeBand);
  WriteSettingBool("QRN", "Members", "optRank", o.optRank);
  WriteSettingBool("QRN", "Members", "chkExcNonMembers", o.excludeNonMembers);
  WriteSettingBool("QRN", "Members", "chkReportOnly", o.reportOnly);
  WriteSettingBool("QRN", "Members", "chkSetHandicaps", o.setHandicaps);
  WriteSettingBool("KV", "Names", "chkNBOInput", o.disablePIDCheck);
}

}  // namespace marvolt
