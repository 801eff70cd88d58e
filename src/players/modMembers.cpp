/*
 * Keeps each player as a fixed-size record in one binary members file: record n (from 1) sits at
 * byte (n-1)*kMemberRecordSize, and its position, not its stored PID, names the player. A cached
 * index holds the file's path, size, time, record count, free records and misnumbered records.
 * CurrentIndex rebuilds it whenever a fresh look at the file differs from what was remembered.
 * Writes go through WritableIndex, which refuses a file whose length is not a whole number of
 * records, and WriteRecord then updates the index and looks at the file again so the next call
 * does not reread it. Text fields travel as UTF-8 in MemberRecord and as space-padded CP1252 on
 * disk; ValidDetails and PlayersNamed scan the file comparing trimmed capital keys.
 */
#include "players/modMembers.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace members_text {

// Strips spaces, tabs and NUL bytes from both ends, e.g. " Ann\0\0" gives "Ann"; an all-blank text
// gives "".
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\0')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(b, e - b));
}

// Drops only leading '0' characters, so "00123" gives "123" and "000" gives "", which ValidDetails
// then treats as no number.
std::string WithoutLeadingZeros(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  return std::string(s.substr(i));
}

// Capitalises CP1252 bytes: a-z and 0xE0..0xFE (except 0xF7) move down 0x20, 0x9A, 0x9C and 0x9E
// move down 0x10, and 0xFF becomes 0x9F; every other byte is left as it is.
std::string UpperCp1252(std::string bytes) {
  for (char& ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<unsigned char>(c - 0x20);
    else if (c == 0x9A || c == 0x9C || c == 0x9E) c = static_cast<unsigned char>(c - 0x10);
    else if (c == 0xFF) c = 0x9F;
    ch = static_cast<char>(c);
  }
  return bytes;
}

}  // namespace members_text

using namespace members_text;

namespace {

// The module name handed to Guarded with each operation name.
constexpr const char* kModule = "modMembers";

// Offsets of the record layout.
using O = MemberOffsets;
// Plain int copies of the MemberOffsets values so they can index the record string directly.
enum Offset : int {
  oCounty = O::County, oDeleted = O::Deleted, oNBONo = O::NBONo, oEmail = O::Email, oEmailResults = O::EmailResults,
  oFirstName = O::FirstName, oGrade = O::Grade, oHandicap = O::Handicap, oHouse = O::House,
  oClubMember = O::ClubMember, oMPRank = O::MPRank, oNotes = O::Notes, oPartner = O::Partner, oPID = O::PID,
  oPostCode = O::PostCode, oStrat = O::Strat, oSurname = O::Surname, oTag = O::Tag, oTelH = O::TelH,
  oTelM = O::TelM, oReserved = O::Reserved, oReservedSpace = O::ReservedSpace, oReservedLast = O::ReservedLast,
};

// Converts to CP1252, cuts to the field width, then pads with spaces; the replaced span is always
// exactly width bytes, so the record length never changes. "Ann" in a 5-byte field becomes "Ann
// ".
void PutText(std::string& out, int offset, int width, std::string_view utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > static_cast<std::size_t>(width)) bytes.resize(static_cast<std::size_t>(width));
  bytes.resize(static_cast<std::size_t>(width), ' ');
  out.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
}

// Writes the value little-endian whatever the host order; going through the unsigned type keeps
// the shifts defined for negative values, so int16 -2 is stored as FE FF.
template <class T>
void PutLE(std::string& out, int offset, T value) {
  using U = std::make_unsigned_t<T>;
  U u = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    out[static_cast<std::size_t>(offset) + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The inverse of PutLE: bytes are gathered low byte first and the final cast back to T restores
// the sign, so FE FF read as int16 gives -2.
template <class T>
T GetLE(std::string_view in, int offset) {
  using U = std::make_unsigned_t<T>;
  U u = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    u |= static_cast<U>(static_cast<U>(static_cast<unsigned char>(in[static_cast<std::size_t>(offset) + i])) << (8 * i));
  return static_cast<T>(u);
}

// Removes only trailing spaces and NULs; unlike Trim, leading blanks and tabs are kept.
std::string TrimPadding(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\0')) --end;
  return std::string(s.substr(0, end));
}

// What is remembered about the members file last looked at.
struct MembersIndex {
  // The file this index describes; a different MembersFile() forces a rebuild.
  fs::path file;
  // False forces CurrentIndex to rebuild; cleared by InvalidateMembersIndex and by a failed write.
  bool valid = false;
  bool exists = false;
  std::uintmax_t size = 0;
  fs::file_time_type mtime{};
  // Set to the number of the last record read, so a trailing part-record is not counted.
  int count = 0;           // whole records
  // Numbers of records whose Deleted byte is not 'N', blanks included; ordered, so begin() is the
  // lowest.
  std::set<int> freeRecords;
  // Records whose stored PID is not their record number, with the PID they hold. Such a record is
  // damaged: it is read and written as the player its position names, never as the one it claims.
  std::map<int, std::int32_t> misnumbered;
};

// One index for the whole module, created on first use.
MembersIndex& Index() {
  static MembersIndex index;
  return index;
}

// Bumped by every change to the players; LookupTablesGeneration lets a caller holding an earlier
// value tell that something changed since.
std::atomic<std::uint64_t> lookupGeneration{0};

struct FileState {
  bool exists = false;
  std::uintmax_t size = 0;
  fs::file_time_type mtime{};
};

// A missing file gives the all-zero state with exists false instead of an error; any other failure
// throws.
FileState StatFile(const fs::path& file) {
  // Two looks at the file, not three: this runs for every record operation.
  FileState st;
  std::error_code ec;
  st.mtime = fs::last_write_time(file, ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) return FileState{};
    ThrowFileError(ec, file.string());
  }
  st.size = fs::file_size(file, ec);
  if (ec) ThrowFileError(ec, file.string());
  st.exists = true;
  return st;
}

// Called after our own write so that the file's new size and time match the index and CurrentIndex
// does not reread it.
void Remember(MembersIndex& ix) {
  FileState st = StatFile(ix.file);
  ix.exists = st.exists;
  ix.size = st.size;
  ix.mtime = st.mtime;
  ix.valid = true;
}

// The index of the members file in use, read again when the file is not as we left it.
MembersIndex& CurrentIndex() {
  MembersIndex& ix = Index();
  fs::path file = MembersFile();
  FileState st = StatFile(file);
  // All four must match; a changed size or time, a new path or a file that appeared or vanished
  // rebuilds the index.
  if (ix.valid && ix.file == file && ix.exists == st.exists && ix.size == st.size && ix.mtime == st.mtime)
    return ix;
  // Cleared before reading, so if the read throws, valid stays false and the next call tries
  // again.
  ix.valid = false;
  ix.file = file;
  ix.freeRecords.clear();
  ix.misnumbered.clear();
  ix.count = 0;
  if (st.exists) {
    ReadMemberRecords(file, [&](int n, std::string_view bytes) {
      // Any byte other than 'N', a blank included, counts as a free record.
      if (bytes[oDeleted] != 'N') ix.freeRecords.insert(n);
      if (const auto stored = GetLE<std::int32_t>(bytes, oPID); stored != n) ix.misnumbered.emplace(n, stored);
      ix.count = n;
    });
  }
  ix.exists = st.exists;
  ix.size = st.size;
  ix.mtime = st.mtime;
  ix.valid = true;
  return ix;
}

// Built from the size the index holds, so it names the length that failed the whole-record test.
std::string DamagedMessage(const fs::path& file, std::uintmax_t size) {
  return "The player database " + file.string() + " is damaged: its length of " + std::to_string(size) +
         " bytes is not a whole number of " + std::to_string(kMemberRecordSize) +
         "-byte player records. It has not been changed; restore it from a backup";
}

// Expects a non-empty map; the lowest record is named because the map is ordered. With three
// entries the text ends "(2 more records hold an ID not their own)".
std::string MisnumberedMessage(const fs::path& file, const std::map<int, std::int32_t>& misnumbered) {
  const auto& [record, stored] = *misnumbered.begin();
  std::string text = "The player database " + file.string() + " is damaged: record " + std::to_string(record) +
                     " holds player ID " + std::to_string(stored);
  if (const std::size_t more = misnumbered.size() - 1; more > 0)
    text += " (" + std::to_string(more) + " more record" + (more > 1 ? "s hold" : " holds") + " an ID not their own)";
  return text + ". Each record is taken as the player its position names; restore the file from a backup";
}

// A free record that carries its own number, so the file keeps a valid structure. Gaps can be
// hundreds of thousands of records long, so one encoded record is patched with each number.
std::string FreeRecordBytes(int n) {
  // Encoded once on first use; each call copies it and patches only the PID bytes.
  static const std::string blank = [] {
    MemberRecord r;
    InitialiseMember(r);
    r.Deleted = "Y";
    return EncodeMember(r);
  }();
  std::string bytes = blank;
  PutLE<std::int32_t>(bytes, oPID, n);
  return bytes;
}

// Record numbers start at 1; zero or a negative number throws error 63.
void CheckRecordNumber(int pid) {
  if (pid < 1) throw MarvoltError(63, "Bad record number " + std::to_string(pid));
}

}  // namespace

// Starts from all NUL bytes so unwritten reserved bytes are 0; Grade and EmailResults take one
// byte each and the float Handicap is stored as its raw bit pattern, little-endian.
std::string EncodeMember(const MemberRecord& r) {
  std::string out(static_cast<std::size_t>(kMemberRecordSize), '\0');
  using W = MemberFieldWidths;
  PutText(out, oCounty, W::County, r.County);
  PutText(out, oDeleted, W::Deleted, r.Deleted);
  PutText(out, oNBONo, W::NBONo, r.NBONo);
  PutText(out, oEmail, W::Email, r.Email);
  out[oEmailResults] = static_cast<char>(r.EmailResults);
  PutText(out, oFirstName, W::FirstName, r.FirstName);
  out[oGrade] = static_cast<char>(r.Grade);
  PutLE<std::uint32_t>(out, oHandicap, std::bit_cast<std::uint32_t>(r.Handicap));
  PutText(out, oHouse, W::House, r.House);
  PutText(out, oClubMember, W::ClubMember, r.ClubMember);
  PutLE<std::int16_t>(out, oMPRank, r.MPRank);
  PutText(out, oNotes, W::Notes, r.Notes);
  PutText(out, oPartner, W::Partner, r.Partner);
  PutLE<std::int32_t>(out, oPID, r.PID);
  PutText(out, oPostCode, W::PostCode, r.PostCode);
  PutText(out, oStrat, W::Strat, r.Strat);
  PutText(out, oSurname, W::Surname, r.Surname);
  PutText(out, oTag, W::Tag, r.Tag);
  PutText(out, oTelH, W::TelH, r.TelH);
  PutText(out, oTelM, W::TelM, r.TelM);
  // Reserved bytes 282..294 and 296 stay 0; 295 is a space.
  out[oReservedSpace] = ' ';
  return out;
}

// Trailing padding is removed before conversion; leading spaces survive.
std::string MemberTextAt(std::string_view bytes, int offset, int width) {
  return Cp1252ToUtf8(TrimPadding(bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width))));
}

// Longer input is accepted and only the first kMemberRecordSize bytes are decoded; shorter input
// throws ErrDamagedRecord.
MemberRecord DecodeMember(std::string_view b) {
  if (b.size() < static_cast<std::size_t>(kMemberRecordSize))
    throw MarvoltError(ErrDamagedRecord, "A player record is shorter than " + std::to_string(kMemberRecordSize) + " bytes");
  using W = MemberFieldWidths;
  MemberRecord r;
  r.County = MemberTextAt(b, oCounty, W::County);
  // Deleted keeps its byte as it is: only "N" means in use.
  r.Deleted = Cp1252ToUtf8(b.substr(oDeleted, 1));
  r.NBONo = MemberTextAt(b, oNBONo, W::NBONo);
  r.Email = MemberTextAt(b, oEmail, W::Email);
  r.EmailResults = static_cast<std::uint8_t>(b[oEmailResults]);
  r.FirstName = MemberTextAt(b, oFirstName, W::FirstName);
  r.Grade = static_cast<std::uint8_t>(b[oGrade]);
  // bit_cast gives back exactly the float EncodeMember stored.
  r.Handicap = std::bit_cast<float>(GetLE<std::uint32_t>(b, oHandicap));
  r.House = MemberTextAt(b, oHouse, W::House);
  r.ClubMember = MemberTextAt(b, oClubMember, W::ClubMember);
  r.MPRank = GetLE<std::int16_t>(b, oMPRank);
  r.Notes = MemberTextAt(b, oNotes, W::Notes);
  r.Partner = MemberTextAt(b, oPartner, W::Partner);
  r.PID = GetLE<std::int32_t>(b, oPID);
  r.PostCode = MemberTextAt(b, oPostCode, W::PostCode);
  r.Strat = MemberTextAt(b, oStrat, W::Strat);
  r.Surname = MemberTextAt(b, oSurname, W::Surname);
  r.Tag = MemberTextAt(b, oTag, W::Tag);
  r.TelH = MemberTextAt(b, oTelH, W::TelH);
  r.TelM = MemberTextAt(b, oTelM, W::TelM);
  return r;
}

// A blank or whitespace-only setting falls back to KVMembers.dat in the program folder.
fs::path MembersFile() {
  std::string stored = ReadSetting("Folder", "Members", "MembersFile");
  if (Trim(stored).empty()) return ProgramFolder() / "KVMembers.dat";
  return fs::path(stored);
}

void InvalidateMembersIndex() { Index().valid = false; }

void MarkLookupTablesStale() { ++lookupGeneration; }
std::uint64_t LookupTablesGeneration() { return lookupGeneration.load(); }

// Calls each with the record number (from 1, in file order) and a view of its bytes; the view
// points into the chunk buffer and is valid only during that call.
void ReadMemberRecords(const fs::path& file, const std::function<void(int, std::string_view)>& each) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // An open failure on a file that does exist is reported as access denied.
    if (!fs::exists(file, ec)) return;  // a missing file holds no records
    ThrowFileError(EACCES, file.string());
  }
  constexpr std::size_t kChunkRecords = 4096;
  std::string buffer(kChunkRecords * kMemberRecordSize, '\0');
  int n = 0;
  std::string carry;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    std::string_view data(buffer.data(), got);
    // Rounds down to whole records: a chunk holding two and a half records processes two and then
    // stops.
    std::size_t whole = got / kMemberRecordSize * kMemberRecordSize;
    for (std::size_t off = 0; off < whole; off += kMemberRecordSize) each(++n, data.substr(off, kMemberRecordSize));
    // The chunk is a whole number of records, so a remainder only occurs at the end of a damaged
    // file: the part-record is not a player and is left alone.
    if (whole != got) break;
  }
  // Reaching end of file sets only eof and fail; bad marks a real read error.
  if (in.bad()) ThrowFileError(EIO, file.string());
}

int MemberRecordCount() { return CurrentIndex().count; }

namespace {

// The index of a members file that may be written to.
MembersIndex& WritableIndex() {
  MembersIndex& ix = CurrentIndex();
  // Misnumbered records do not block writing; only a length that is not a whole number of records
  // does.
  if (ix.size % kMemberRecordSize != 0) throw MarvoltError(ErrDamagedFile, DamagedMessage(ix.file, ix.size));
  return ix;
}

MemberRecord ReadRecord(const MembersIndex& ix, int pid) {
  CheckRecordNumber(pid);
  // A player number past the end reads as a blank record with Deleted, ClubMember and Strat empty,
  // unlike InitialiseMember's "N" and "A", and its PID set to the number asked for.
  if (pid > ix.count) {
    // Beyond the end of the file: nothing stored, so a blank free record.
    MemberRecord r;
    InitialiseMember(r);
    r.Deleted = "";
    r.ClubMember = "";
    r.Strat = "";
    r.PID = pid;
    return r;
  }
  std::ifstream in(ix.file, std::ios::binary);
  if (!in) ThrowFileError(ENOENT, ix.file.string());
  std::string bytes(static_cast<std::size_t>(kMemberRecordSize), '\0');
  // The product is taken in streamoff so large record numbers do not overflow int.
  in.seekg(static_cast<std::streamoff>(pid - 1) * kMemberRecordSize);
  in.read(bytes.data(), kMemberRecordSize);
  // A short read, such as when the file shrank after the index was taken, throws EIO.
  if (in.gcount() != kMemberRecordSize) ThrowFileError(EIO, ix.file.string());
  MemberRecord r = DecodeMember(bytes);
  r.PID = pid;  // the record's position names the player, whatever a damaged record holds
  return r;
}

void WriteRecord(MembersIndex& ix, const MemberRecord& r) {
  CheckRecordNumber(r.PID);
  const fs::path file = ix.file;
  const int n = r.PID;

  // The bytes to write: for a record past the end, the free records of the gap first, so the
  // whole extension goes out in one write.
  std::string bytes;
  std::streamoff offset;
  // With count 5 and n 8, writing starts at the end of record 5 and sends free records 6 and 7
  // followed by record 8.
  if (n > ix.count + 1) {
    offset = static_cast<std::streamoff>(ix.count) * kMemberRecordSize;
    bytes.reserve(static_cast<std::size_t>(n - ix.count) * kMemberRecordSize);
    for (int g = ix.count + 1; g < n; ++g) bytes += FreeRecordBytes(g);
  } else {
    offset = static_cast<std::streamoff>(n - 1) * kMemberRecordSize;
  }
  bytes += EncodeMember(r);

  // fstream opened in|out fails on a missing file, so an empty one is created first; app mode
  // keeps an existing file from being truncated.
  if (!ix.exists) {
    if (!file.parent_path().empty()) {
      std::error_code ec;
      // Errors here are ignored; a failure shows up when the file is opened below.
      fs::create_directories(file.parent_path(), ec);
    }
    std::ofstream create(file, std::ios::binary | std::ios::app);
    if (!create) ThrowFileError(EACCES, file.string());
  }
  {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) ThrowFileError(EACCES, file.string());
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // After a failed write the index no longer matches the file, so it is invalidated and rebuilt
    // on the next call.
    if (!out) {
      ix.valid = false;
      ThrowFileError(ENOSPC, file.string());
    }
  }

  // Keep the index in step with what was written.
  for (int g = ix.count + 1; g < n; ++g) ix.freeRecords.insert(g);
  ix.misnumbered.erase(n);
  if (InUse(r)) ix.freeRecords.erase(n);
  else ix.freeRecords.insert(n);
  ix.count = std::max(ix.count, n);
  Remember(ix);
}

// The lowest free record; with reserve, a record appended at the end is written at once as a
// free record, so the number cannot be handed out twice.
int FindFreeRecord(MembersIndex& ix, bool reserve) {
  // Reuses the lowest free record first, e.g. with {4, 9} free it returns 4 without writing
  // anything, even with reserve.
  if (!ix.freeRecords.empty()) return *ix.freeRecords.begin();
  int n = ix.count + 1;
  // Returns -1 once the next number would reach kMaxPlayerIDs.
  if (n >= kMaxPlayerIDs) return -1;
  if (reserve) {
    MemberRecord placeholder;
    InitialiseMember(placeholder);
    placeholder.Deleted = "Y";
    placeholder.PID = n;
    WriteRecord(ix, placeholder);
  }
  return n;
}

}  // namespace

// Throws the damaged-file error if the file cannot be written; otherwise does nothing.
void CheckMembersFileWritable() { WritableIndex(); }

// Returns "" when the file is sound; a bad length is reported ahead of misnumbered records.
std::string MembersFileProblem() {
  std::string problem;
  Guarded("CheckMembersFile", kModule, Where::Module, [&] {
    MembersIndex& ix = CurrentIndex();
    if (ix.size % kMemberRecordSize != 0) problem = DamagedMessage(ix.file, ix.size);
    else if (!ix.misnumbered.empty()) problem = MisnumberedMessage(ix.file, ix.misnumbered);
  });
  return problem;
}

MemberRecord ReadMember(int pid) { return ReadRecord(CurrentIndex(), pid); }

void WriteMember(const MemberRecord& r) { WriteRecord(WritableIndex(), r); }

// Resets every field, then sets the defaults: not a club member and strat "A".
void InitialiseMember(MemberRecord& r) {
  r = MemberRecord{};
  r.ClubMember = "N";
  r.Strat = "A";
}

// Replaces all of r with the record its PID names; the result is Guarded's.
bool GetMember(MemberRecord& r) {
  return Guarded("GetMember", kModule, Where::Module, [&] { r = ReadMember(r.PID); });
}

// Writes a copy marked in use and only then updates r, so r is unchanged when the write throws.
bool SaveMember(MemberRecord& r) {
  return Guarded("SaveMember", kModule, Where::Module, [&] {
    MemberRecord toWrite = r;
    toWrite.Deleted = "N";
    WriteMember(toWrite);
    r.Deleted = "N";
    MarkLookupTablesStale();
  });
}

// Gives 0 when Guarded catches an error, and -1 when the file is full.
int FreeRecord() {
  int n = 0;
  Guarded("FreeRecord", kModule, Where::Module, [&] { n = FindFreeRecord(WritableIndex(), true); });
  return n;
}

// The PID passed in is ignored; the lowest free or next new number is used. When the file is full
// n is -1 and nothing is written.
int AddMember(MemberRecord& r) {
  int n = 0;
  bool ok = Guarded("AddMember", kModule, Where::Module, [&] {
    MembersIndex& ix = WritableIndex();
    // The record is written straight away, so there is no need to reserve the number first.
    n = FindFreeRecord(ix, false);
    if (n <= 0) return;
    MemberRecord toWrite = r;
    toWrite.PID = n;
    toWrite.Deleted = "N";
    WriteRecord(ix, toWrite);
    r.PID = n;
    r.Deleted = "N";
    MarkLookupTablesStale();
  });
  return ok ? n : 0;
}

// Reads the whole record and rewrites it with only Deleted changed, so the other fields are kept.
bool DeleteMember(int pid) {
  return Guarded("DeleteMember", kModule, Where::Module, [&] {
    MembersIndex& ix = WritableIndex();
    MemberRecord r = ReadRecord(ix, pid);
    r.Deleted = "Y";
    // A record beyond the end of the file was never a player; nothing to free.
    if (pid <= ix.count) WriteRecord(ix, r);
    MarkLookupTablesStale();
  });
}

namespace {

std::string TrimBytes(std::string_view s) { return Trim(s); }

// The key a typed text is compared with: as it would be stored (cut to the field's width),
// trimmed, in capitals.
std::string KeyOf(std::string_view utf8, int width) {
  std::string bytes = Utf8ToCp1252(Trim(utf8));
  if (bytes.size() > static_cast<std::size_t>(width)) bytes.resize(static_cast<std::size_t>(width));
  return UpperCp1252(TrimBytes(bytes));
}

// Builds the same form of key from the stored bytes so both sides compare alike.
std::string FieldKey(std::string_view record, int offset, int width) {
  return UpperCp1252(TrimBytes(record.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width))));
}

}  // namespace

// Status is -1 when a name is missing, 0 with no clash, 1 when another in-use player has the
// national number and 3 when one has the tag; within a record the number is tested first.
ValidDetailsResult ValidDetails(std::string_view firstName, std::string_view surname, std::string_view tag,
                                std::string_view nationalNumber, int pid) {
  using W = MemberFieldWidths;
  ValidDetailsResult result;
  if (Trim(firstName).empty() || Trim(surname).empty()) {
    MsgBox("Please supply Surname and Firstname");
    result.status = -1;
    return result;
  }
  const std::string wantTag = KeyOf(tag, W::Tag);
  const std::string wantNumber = KeyOf(WithoutLeadingZeros(Trim(nationalNumber)), W::NBONo);
  // An empty number or 88888888 is never checked for clashes.
  const bool checkNumber = !wantNumber.empty() && wantNumber != "88888888";
  Guarded("ValidDetails", kModule, Where::Module, [&] {
    // ReadMemberRecords cannot be stopped from its callback, so a private exception type ends the
    // scan at the first clash.
    struct Found {};
    try {
      ReadMemberRecords(MembersFile(), [&](int other, std::string_view b) {
        if (b[oDeleted] != 'N') return;
        // The player being edited never clashes with itself.
        if (other == pid) return;
        int status = 0;
        if (checkNumber && FieldKey(b, oNBONo, W::NBONo) == wantNumber) status = 1;
        else if (!wantTag.empty() && FieldKey(b, oTag, W::Tag) == wantTag) status = 3;
        if (status == 0) return;
        result.status = status;
        result.otherPID = other;
        result.otherFirstName = Trim(MemberTextAt(b, oFirstName, W::FirstName));
        result.otherSurname = Trim(MemberTextAt(b, oSurname, W::Surname));
        throw Found{};  // the first clash ends the search
      });
    } catch (const Found&) {
    }
  });
  return result;
}

// Lists every in-use record whose first name and surname both match, in record order.
std::vector<int> PlayersNamed(std::string_view firstName, std::string_view surname) {
  using W = MemberFieldWidths;
  std::vector<int> found;
  const std::string f = KeyOf(firstName, W::FirstName), s = KeyOf(surname, W::Surname);
  Guarded("DuplicatedName", kModule, Where::Module, [&] {
    ReadMemberRecords(MembersFile(), [&](int pid, std::string_view b) {
      if (b[oDeleted] != 'N') return;
      if (FieldKey(b, oSurname, W::Surname) != s || FieldKey(b, oFirstName, W::FirstName) != f) return;
      found.push_back(pid);
    });
  });
  return found;
}

// True if any match is a player other than pid; with a pid no record has, such as 0, any match
// counts.
bool DuplicatedName(std::string_view firstName, std::string_view surname, int pid) {
  auto pids = PlayersNamed(firstName, surname);
  return std::any_of(pids.begin(), pids.end(), [&](int p) { return p != pid; });
}

}  // namespace marvolt
