#pragma once
// Individual movements: the library files (standard and club), their manuals, and the checks
// every movement must pass before it is used or stored.
//
// A movement file is plain text with CR LF line ends: blocks of a title line, a header line
// "type,tables,boards,boards per set,rounds,players", and one line per table holding, round after
// round, the five values North, South, East, West, set. Blank lines may stand before a block.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt {

// Seat slots of a movement card and of the event's Seating. South comes before East.
inline constexpr int kSlotNorth = 1;
inline constexpr int kSlotSouth = 2;
inline constexpr int kSlotEast = 3;
inline constexpr int kSlotWest = 4;
inline constexpr int kSlotSet = 5;
inline constexpr const char* kSeatLetters = " NSEW";

// MoveCard[slot][round][table], 1-based like the event's Seating.
using MoveCardArray = std::array<std::array<std::array<uint8_t, kMaxTables + 1>, kMaxRounds + 1>, 6>;

struct Movement {
  std::string title;      // the title line as stored
  int type = 0;           // 3 one winner, 4 four winners
  int tables = 0;         // T
  int boards = 0;         // B
  int boardsPerSet = 0;   // k; B / k sets
  int rounds = 0;         // R
  int players = 0;        // the players the movement is for
  MoveCardArray MoveCard{};

  int Sets() const { return boardsPerSet > 0 ? boards / boardsPerSet : 0; }
  uint8_t& Seat(int slot, int round, int table) { return MoveCard[slot][round][table]; }
  uint8_t Seat(int slot, int round, int table) const { return MoveCard[slot][round][table]; }
};

// The two libraries and their manuals.
enum class MovementFile { Standard, User };
std::filesystem::path StandardMovementsFile();  // KVMovements.txt in the program folder
std::filesystem::path UserMovementsFile();      // the KV ChangeData UserMovementsFile setting
std::filesystem::path StandardManualFile();     // KVMoveManual.txt
std::filesystem::path UserManualFile();         // KVUserMoveManual.txt
std::filesystem::path MovementsFilePath(MovementFile f);

inline constexpr const char* kMovementNotFound = "Movement Not Found";

// Splits a title line into its reference and description: "[M12] Two stanza" gives "M12" and
// "Two stanza"; a title without "[...]" at its start has no reference and is all description.
void SplitMovementTitle(const std::string& title, std::string& reference, std::string& description);

// The header line in its stored comma form.
std::string MovementHeaderLine(const Movement& m);

// The problem with a movement's numbers, or "" when it keeps within what an event can hold:
// type 3 or 4, tables 1-25, rounds 1-45, boards 1-50, boards per set 1 to boards, players 1-100,
// sets 0..S and player numbers 0..players on every card.
std::string MovementLimitsProblem(const Movement& m);

// Reads movement n (1-based) of a library file. Returns "" on success, kMovementNotFound when the
// file holds fewer movements, or a message naming the file and the movement when its numbers
// break the limits (the movement is then not returned). A file that cannot be read, or holds fewer
// numbers than a header announces, throws MarvoltError.
std::string ReadMoveFile(const std::filesystem::path& file, int n, Movement& out);
std::string ReadMoveFile(MovementFile file, int n, Movement& out);
// Reads every movement of a library file in one pass, in file order: each(n, problem, m) gets the
// movement's number, "" or the message ReadMoveFile would give for it, and the movement (only
// meaningful when problem is ""). A file that cannot be read, or breaks its format, throws
// MarvoltError once the movements before the damage have been handed on. Returns the number of
// movements.
int ReadEveryMovement(const std::filesystem::path& file,
                      const std::function<void(int n, const std::string& problem, const Movement& m)>& each);
// The same two on a library file's bytes; file names it in the messages.
std::string ReadMoveText(std::string_view bytes, const std::filesystem::path& file, int n, Movement& out);
int ReadEveryMovementText(std::string_view bytes, const std::filesystem::path& file,
                          const std::function<void(int n, const std::string& problem, const Movement& m)>& each);

// One row of a movement list.
struct MovementRow {
  int players = 0;
  int index = 0;  // position in its file, from 1; 0 for the generated Prime movement
  int tables = 0;
  int boards = 0;
  int boardsPerSet = 0;
  int rounds = 0;
  std::string type;      // "I-1" or "I-4"
  std::string standard;  // "Y" standard library, "N" club library, "" for the Prime movement
  std::string reference;
  std::string description;
  bool prime = false;
};

enum class MovementFilter { Standard, StandardClub, Club };

// The movements of the listed files (standard first) whose players equal the given count (every
// movement for players 0). A missing file is created empty first. A file that breaks its format
// throws MarvoltError; the caller reports it, and the rows read before it are in partial.
std::vector<MovementRow> ListMovementFile(MovementFile file, int players, std::vector<MovementRow>* partial = nullptr);
// The rows of one library file's bytes (file names it in the messages), appended to out; throws as
// ListMovementFile does, the rows before the damage already in out.
void ListMovementText(std::string_view bytes, const std::filesystem::path& file, MovementFile which, int players,
                      std::vector<MovementRow>& out);
std::vector<MovementRow> ListMovements(int players, MovementFilter filter, std::vector<MovementRow>* partial = nullptr);

// A movement's block as the library files hold it: an empty line, the title, the header and the
// table lines, each ended by CR LF.
std::string MovementBlockText(const Movement& m);
// Appends a movement's block to the club library. The file is written whole to a temporary file of
// its own beside it and then renamed over it, so a failed write leaves the library as it was.
// Every change of the club library and manual holds the data home's writer lock (DataWriteLock).
void AppendMovement(const Movement& m);
// Appends the manual section "[reference]", an empty line and the description to the club manual,
// written whole the same way. A description line opening with "[" is indented by one space, so it
// cannot start a section of its own.
void AddReference(const std::string& reference, const std::string& description);
std::string ManualDescriptionLine(const std::string& line);
// True when either manual has a section for the reference (compared exactly).
bool ManualHasReference(const std::string& reference);
// True when the club manual has a section for the reference that the standard manual has not and
// no movement of either library names: what an add cut short between its two writes leaves.
bool LeftOverReference(const std::string& reference);
// Removes movement n from the club library, written whole the same way (and its
// manual section, when it had a reference). Returns false when the file has no movement n, or
// when expectedTitle is given and movement n's title has another reference or description.
bool DeleteMovement(int n, const std::string* expectedTitle = nullptr);
// Removes the section "[reference]" from the club manual, written whole the same way.
void DeleteReference(const std::string& reference);

struct MovementDescription {
  int status = 0;  // 0 found, 1 no standard manual, 2 blank reference, 3 not in either manual
  std::string text;  // status 0: the section's lines, each followed by CR LF
};
MovementDescription DescribeMovement(const std::string& reference);
// The message that goes with a status of 1 to 3 ("" for 0).
std::string DescribeMovementMessage(int status);

// One play of a board: the four players of a table-round.
struct BoardPlay {
  uint8_t North = 0, South = 0, East = 0, West = 0;
};
using BoardPlays = std::array<std::vector<BoardPlay>, kMaxBoards + 1>;

// The board numbers of set s for lowest board L.
inline int FirstBoardOfSet(int set, int boardsPerSet, int lowBoard) { return (set - 1) * boardsPerSet + lowBoard; }
inline int LastBoardOfSet(int set, int boardsPerSet, int lowBoard) { return set * boardsPerSet + lowBoard - 1; }

// Builds every board's plays, round by round and table by table. Returns "" or
// "Too many entries on board " + board when a board would be played more than 25 times.
std::string SetScoreArray(const Movement& m, int lowBoard, BoardPlays& plays);
// The first player met twice among one board's plays: "Duplicated Player Number " + number, or "".
std::string CheckBoard(const std::vector<BoardPlay>& plays);
// CheckBoard on the first board of every set; a problem comes back as its text + " on Board " +
// board.
std::string CheckMovementBoards(const Movement& m, int lowBoard, const BoardPlays& plays);

// Splits text at line feeds, dropping carriage returns, without an empty piece after a final line
// end.
std::vector<std::string> SplitTextLines(const std::string& text);

}  // namespace marvolt
