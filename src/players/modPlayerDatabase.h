#pragma once
// The rules of the "Player Database" screen: the list of players, the details of one player and
// how they are saved, new and deleted players, renumbering, switching to another members file,
// and the data of the printed player list. The screen and marvolt-cli both call these, so both
// show the same messages.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "players/modMembers.h"

namespace marvolt {

// One row of the player list.
struct MemberRow {
  int PID = 0;
  std::string FirstName, Surname, Tag, NBONo, ClubMember;  // ClubMember "Y" or "N"
};

// The players in use, in file order; with a letter only those whose surname starts with it
// (compared in capitals). Reports its own failures.
std::vector<MemberRow> ListMembers(std::string_view letter);
// "Y" for a club member, "N" otherwise (anything but "N" stored counts as a member).
std::string ClubMemberFlag(std::string_view stored);
// The PID as the list shows it: right-aligned in four characters.
std::string PIDText(int pid);
// The list's sort keys: the column text as it is; for "Surname" the surname followed directly by
// the first name. Compared without regard to case.
std::string SurnameSortKey(const MemberRow& row);
// The letter filter a database opens with: "A" when the file holds more than 40000 records.
std::string InitialLetter();

// The details grid of the screen, as text cells and choice positions.
struct PlayerDetails {
  std::string PlayerID;
  bool ClubMember = false;
  std::string Tag, FirstName, Surname, NBONo, County, House, PostCode, TelH, TelM, Email, Partner, Notes,
      Handicap;
  int Rank = 0;          // position in RankTitles()
  int Strat = 0;         // position in "A".."D"
  int Grade = 0;         // position in GradeChoices()
  int EmailResults = 0;  // position in EmailResultsChoices()
};

// The captions of the details rows, in order; the national number's row is the organisation
// code followed by " No".
std::vector<std::string> DetailCaptions(std::string_view organisation);

// A record as the details show it (county through the county table, out-of-range choices at
// their first entry).
PlayerDetails DetailsFromRecord(const MemberRecord& r);
// The record the details save as; shows the e-mail and handicap warnings.
MemberRecord RecordFromDetails(const PlayerDetails& d);

struct SaveOutcome {
  bool saved = false;
  bool declined = false;  // the user answered No to "Save ... Details ?"
  int pid = 0;
  MemberRecord record;
};
// Saves the details: the checks of the Player ID, ValidDetails and its questions, and, with
// askFirst, "Save ... Details ?".
SaveOutcome SavePlayerDetails(const PlayerDetails& d, bool askFirst);
// The question asked when another row is clicked with unsaved choices; true for Yes.
bool AskSaveChanges(const PlayerDetails& d);

// New Player: a free record number, or 0 after "Player Database Full: = 350000" or an error.
int NewPlayerID();
// Delete Player: the checks, the question and the deletion; true when deleted.
bool DeletePlayerAsk(int rowsInList, const MemberRow* selected);

// Change PID: the checks, the question for the new number and the move; the new PID or 0.
int ChangePIDAsk(int rowsInList, const MemberRow* selected);
// The move once a number has been typed; the new PID or 0.
int ChangePIDTo(int oldPID, std::string_view typed);

// Assign PIDs on Surname: question, backup, renumbering in surname order; true when done.
bool AssignPIDsOnSurname();

// Change Database: question and file dialog, then UseMembersFile. The letter filter to show on
// success.
std::optional<std::string> ChangeDatabase();
// Checks that every record of the file carries its own record number and, when it does, makes it
// the members file in use. Shows "Error: This does not have correct structure for a valid
// Members File!" otherwise.
bool UseMembersFile(const std::filesystem::path& file);
bool HasMembersStructure(const std::filesystem::path& file);

// The data of a printed list, handed to the grid viewer.
struct PrintGrid {
  std::string title, heading, subHeading, fileName;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

struct PlayerListOptions {
  bool rank = false, houseTel = false, email = false, partner = false, notes = false, excludeNonMembers = false;
};
// "Player List" of the given players, in the given order.
PrintGrid PlayerListGrid(const std::vector<int>& pids, const PlayerListOptions& options);

// The "Player Lists" tab: the events of the events file and the players of one of them.
struct PlayerListEvent {
  int eventNo = 0;  // the slot
  std::string No, Date, Event, Sess, Section, SortDate;
};
// Every event in use (slots with event number 0 skipped), sorted ascending by date.
std::vector<PlayerListEvent> PlayerListEvents();
struct EventPlayers {
  std::vector<std::pair<std::string, std::string>> members;  // name, national number
  std::vector<std::string> nonMembers;
};
// The players of an event and its sections: those with a national number in the player database
// (or typed as one) and the others, each list sorted by name. The open event is not changed.
EventPlayers EventPlayerLists(int eventNo);
// "yyyymmdd" of a "dd/mm/yyyy" date; "" when the text is not such a date.
std::string SortableDate(std::string_view date);

// The settings that Return stores for the screen's options.
struct PlayerManagementOptions {
  std::string bridgeWebsClub, bridgeWebsCode, clubId, clubPassword;
  int stratB = 0, stratC = 0, stratD = 0, gradeBandB = 4, gradeBandC = 7, gradeBandD = 10;
  bool optGradeBand = false, optRank = true;
  bool excludeNonMembers = false, reportOnly = true, setHandicaps = true, disablePIDCheck = false;
};
// The stored options; the rank limits take the organisation's defaults and fall back to 0 when
// beyond its list.
PlayerManagementOptions LoadPlayerManagementOptions(std::string_view organisation);
void StorePlayerManagementOptions(const PlayerManagementOptions& o);

}  // namespace marvolt
