#pragma once
// The members file: the club's player database, one 297-byte record per player, addressed by
// record number. A player's ID (PID) is his record number.
//
// Every operation opens the file, reads or writes the records it needs and closes it again, so
// the file is never held open between operations. To keep adding, saving, deleting and finding a
// free record quick on a database of hundreds of thousands of players, the module remembers the
// number of records and the set of free records of the file it last looked at, together with the
// file's size and modification time; when either differs the file is read again. Code that
// replaces the members file wholesale (imports, restores) calls InvalidateMembersIndex().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

inline constexpr int kMemberRecordSize = 297;
// At most this many player IDs exist: FreeRecord never appends at this record number or beyond,
// and Change PID accepts 1 to this number.
inline constexpr int kMaxPlayerIDs = 350000;

// One player. Texts are UTF-8 here and Windows-1252 in the file; numbers as stored.
struct MemberRecord {
  std::string County;        // county name, or a three-letter county code
  std::string Deleted;       // "N" in use; "Y" (or anything else) free
  std::string NBONo;         // national membership number, no leading zeros
  std::string Email;
  std::uint8_t EmailResults = 0;  // 0 only if played, 1 never, 2 always
  std::string FirstName;
  std::uint8_t Grade = 0;    // 0 none, 1..16
  float Handicap = 0;
  std::string House;
  std::string ClubMember;    // "Y" / "N"
  std::int16_t MPRank = 0;   // position in the organisation's rank titles
  std::string Notes;
  std::string Partner;
  std::int32_t PID = 0;      // equals the record number
  std::string PostCode;
  std::string Strat;         // "A".."D"
  std::string Surname;
  std::string Tag;
  std::string TelH;
  std::string TelM;
};

// Field widths of the text fields, in file bytes.
struct MemberFieldWidths {
  static constexpr int County = 24, Deleted = 1, NBONo = 8, Email = 60, FirstName = 12, House = 40,
                       ClubMember = 1, Notes = 30, Partner = 31, PostCode = 8, Strat = 1, Surname = 18,
                       Tag = 4, TelH = 16, TelM = 16;
};

// Offsets of the fields in the record.
struct MemberOffsets {
  static constexpr int County = 0, Deleted = 24, NBONo = 25, Email = 33, EmailResults = 93, FirstName = 94,
                       Grade = 106, Handicap = 107, House = 111, ClubMember = 151, MPRank = 152, Notes = 154,
                       Partner = 184, PID = 215, PostCode = 219, Strat = 227, Surname = 228, Tag = 246, TelH = 250,
                       TelM = 266, Reserved = 282, ReservedSpace = 295, ReservedLast = 296;
};

// The 297 bytes of a record: texts padded with spaces (a longer text is cut), little-endian
// numbers, the reserved bytes as the file format fixes them.
std::string EncodeMember(const MemberRecord& r);
// Reads 297 bytes; texts lose their padding (trailing spaces and zero bytes).
MemberRecord DecodeMember(std::string_view bytes);

// A player exists exactly when his record's Deleted is "N".
inline bool InUse(const MemberRecord& r) { return r.Deleted == "N"; }

// The members file in use: Folder\Members\MembersFile, else KVMembers.dat in the program folder.
std::filesystem::path MembersFile();
// Number of whole records in the members file (0 when it does not exist).
int MemberRecordCount();

// Record operations. Each reports its own failures with the standard error message naming the
// operation and leaves the file as it was.
// Reads record PID into r (a record beyond the end of the file reads as a free, blank record).
bool GetMember(MemberRecord& r);
// Sets Deleted to "N", writes r at record r.PID and marks the look-up tables stale.
bool SaveMember(MemberRecord& r);
// Saves r in the record FreeRecord gives; returns its PID, -1 when the database is full, 0 after
// an error.
int AddMember(MemberRecord& r);
// The lowest free record, or a new record appended and reserved at the end; -1 when the database
// is full; 0 after an error.
int FreeRecord();
// Marks record PID free; the rest of the record stays in the file.
bool DeleteMember(int pid);
// The values of a fresh record: texts blank, numbers 0, ClubMember "N", Strat "A".
void InitialiseMember(MemberRecord& r);

struct ValidDetailsResult {
  int status = 0;  // -1 names missing, 0 valid, 1 national number in use, 3 tag in use
  int otherPID = 0;
  std::string otherFirstName, otherSurname;
};
// Checks a player's details against every other player in use. Shows "Please supply Surname and
// Firstname" for status -1.
ValidDetailsResult ValidDetails(std::string_view firstName, std::string_view surname, std::string_view tag,
                                std::string_view nationalNumber, int pid);
// True when another player in use (other than pid) has the same first name and surname,
// compared trimmed and without regard to case.
bool DuplicatedName(std::string_view firstName, std::string_view surname, int pid);
// The PIDs of every player in use with that first name and surname (same comparison).
std::vector<int> PlayersNamed(std::string_view firstName, std::string_view surname);

// The look-up tables built from the database elsewhere (names entry, terminals) compare this
// number with the one they were built at; every change of the database increases it.
void MarkLookupTablesStale();
std::uint64_t LookupTablesGeneration();

// Forget what is remembered about the members file; the next operation reads it again.
void InvalidateMembersIndex();

// --- Low-level access for the procedures of the player database (throw MarvoltError) ---

// Reads every whole record in file order; the callback gets the record number and its 297 bytes.
void ReadMemberRecords(const std::filesystem::path& file,
                       const std::function<void(int, std::string_view)>& each);
// Reads one record (a blank free record beyond the end of the file). Its PID is pid, whatever a
// damaged record holds there.
MemberRecord ReadMember(int pid);
// Writes r at record r.PID exactly as given (Deleted too). Records between the end of the file
// and r.PID are written as free records carrying their own record number.
void WriteMember(const MemberRecord& r);
// The message for a damaged members file, or "": its length is not a whole number of records, or
// a record holds a PID other than its record number (the first such record is named). Every
// operation takes a record as the player its position names, so a wrong stored PID never decides
// which record is read, written or freed.
std::string MembersFileProblem();
// Throws when the members file's length is not a whole number of records: such a file is
// damaged and must not be written to.
void CheckMembersFileWritable();
// Texts of a record read straight from its bytes, without decoding the whole record.
std::string MemberTextAt(std::string_view bytes, int offset, int width);

// Text helpers shared by the player database's modules.
namespace members_text {
// Without surrounding blanks, tabs and zero bytes.
std::string Trim(std::string_view s);
// Capitals of Windows-1252 text: the ASCII letters and the accented letters that have one.
std::string UpperCp1252(std::string bytes);
std::string WithoutLeadingZeros(std::string_view s);
}  // namespace members_text

}  // namespace marvolt
