/*
 * Reads, lists, appends to and deletes from the plain-text movement library files, and keeps the
 * manual of movement descriptions in step with them. Each file is a run of blocks separated by
 * blank lines: a title line, a header line of six numbers, then one line per table holding five
 * numbers per round. BlockReader walks these blocks the same way for listing, reading and
 * deleting, so a structurally damaged block throws everywhere, while a block that parses but
 * breaks the limits yields a message instead. Club files are rewritten whole through ReplaceWhole
 * under the data writer lock. SetScoreArray, CheckBoard and CheckMovementBoards turn cards into
 * the plays of each board and look for a player appearing twice on one board.
 */
#include "setup/modMovements.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/modSettings.h"
#include "shell/modDataLock.h"

namespace fs = std::filesystem;

namespace marvolt {

namespace {

const char* const kCrLf = "\r\n";

// A file's lines, each kept with its own line end, so a copy that leaves a line alone reproduces it
// byte for byte.
struct RawLines {
  std::vector<std::string> raw;  // with the line end
  // The line without its trailing CR and LF characters, for parsing; raw keeps the original for
  // copying.
  std::string Text(size_t i) const {
    std::string s = raw[i];
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  size_t size() const { return raw.size(); }
};

// Cuts after each newline; a last line without one is kept whole, and an empty input gives no
// lines. Example: "a\r\nb" gives "a\r\n" and "b".
RawLines SplitRawLines(std::string_view bytes) {
  RawLines lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // No newline left: end points at the last byte, so the remainder forms one final line.
    if (end == std::string::npos) end = bytes.size() - 1;
    lines.raw.emplace_back(bytes.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

RawLines ReadRawLines(const fs::path& file) { return SplitRawLines(ReadFileBytes(file)); }

// A line of only spaces, tabs and CR counts as blank and separates blocks.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Every structural fault of a block ends the read with an ErrDamagedFile error naming the file and
// the 1-based block number.
[[noreturn]] void ThrowDamaged(const fs::path& file, int block, const std::string& what) {
  throw MarvoltError(ErrDamagedFile, "Damaged movements file " + file.string() + ", movement " +
                                         std::to_string(block) + ": " + what);
}

// The numbers of one line, separated by commas; spaces around a number are tolerated.
bool ParseNumbers(const std::string& line, std::vector<long>& out) {
  // Every comma-separated item must parse as a whole number; one bad item fails the whole line.
  // Example: " 3, 4,12" gives 3, 4 and 12.
  out.clear();
  size_t start = 0;
  while (true) {
    size_t comma = line.find(',', start);
    const std::string item = Trim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    long v = 0;
    if (!ParseWholeNumber(item, v)) return false;
    out.push_back(v);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Walks the blocks of a movement file the same way for listing, reading and deleting.
class BlockReader {
 public:
  // Both references are kept, so the path and lines passed in must outlive the reader.
  BlockReader(const fs::path& file, const RawLines& lines) : file_(file), lines_(lines) {}

  // Skips blank lines; false at the end of the file.
  bool SkipBlank() {
    while (pos_ < lines_.size() && IsBlank(lines_.Text(pos_))) ++pos_;
    return pos_ < lines_.size();
  }
  size_t pos() const { return pos_; }
  void Seek(size_t pos) { pos_ = pos; }

  // Reads the title and header of the next block (blank lines already skipped).
  void ReadHead(int block, std::string& title, std::vector<long>& header) {
    // The title is taken as the line stands, spaces included; only its line end is stripped.
    title = lines_.Text(pos_++);
    if (pos_ >= lines_.size()) ThrowDamaged(file_, block, "the header line is missing");
    if (!ParseNumbers(lines_.Text(pos_), header) || header.size() != 6)
      ThrowDamaged(file_, block, "the header line does not hold six numbers");
    ++pos_;
    // A negative table count would make SkipTables' line count meaningless; the other header
    // values are left to HeaderProblem.
    if (header[1] < 0) ThrowDamaged(file_, block, "the number of tables is negative");
  }

  // Skips the table lines of a block.
  void SkipTables(int block, long tables) {
    // A header announcing more tables than lines remain is a damaged file, so the reader never
    // steps past the end.
    if (static_cast<long>(lines_.size() - pos_) < tables)
      ThrowDamaged(file_, block, "fewer table lines than the header announces");
    pos_ += static_cast<size_t>(tables);
  }

  // The table line t of the block being read, as numbers.
  void ReadTable(int block, int table, size_t expected, std::vector<long>& values) {
    if (pos_ >= lines_.size()) ThrowDamaged(file_, block, "fewer table lines than the header announces");
    if (!ParseNumbers(lines_.Text(pos_), values) || values.size() != expected)
      ThrowDamaged(file_, block, "table " + std::to_string(table) + " does not hold " + std::to_string(expected) +
                                     " numbers");
    ++pos_;
  }

 private:
  const fs::path& file_;
  const RawLines& lines_;
  size_t pos_ = 0;
};

// The header numbers come in the order type, tables, boards, boards per set, rounds, players, the
// same order MovementHeaderLine writes.
void FillHeader(Movement& m, const std::string& title, const std::vector<long>& h) {
  // The header is range-checked before any of it is used as a count; clamp what cannot fit an int.
  auto fit = [](long v) { return static_cast<int>(std::clamp<long>(v, -1000000, 1000000)); };
  m.title = title;
  m.type = fit(h[0]);
  m.tables = fit(h[1]);
  m.boards = fit(h[2]);
  m.boardsPerSet = fit(h[3]);
  m.rounds = fit(h[4]);
  m.players = fit(h[5]);
}

std::string HeaderProblem(const Movement& m) {
  auto range = [](const std::string& what, int v, int lo, int hi) -> std::string {
    if (v >= lo && v <= hi) return "";
    return what + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
  };
  if (m.type != 3 && m.type != 4) return "its type " + std::to_string(m.type) + " is neither 3 nor 4";
  // All five range texts are built, then the first non-empty one returned, so boards per set is
  // only reported once boards is within 1 to kMaxBoards; that also keeps the modulo below from
  // dividing by zero. Example: 24 boards in sets of 5 is refused, in sets of 4 it gives 6 sets.
  for (const std::string& p : {range("its number of tables", m.tables, 1, kMaxTables),
                               range("its number of rounds", m.rounds, 1, kMaxRounds),
                               range("its number of boards", m.boards, 1, kMaxBoards),
                               range("its number of players", m.players, 1, kMaxPlayers),
                               range("its boards per set", m.boardsPerSet, 1, std::max(1, m.boards))})
    if (!p.empty()) return p;
  // The sets are numbered 1 to B / k, so B must hold a whole number of sets.
  if (m.boards % m.boardsPerSet != 0)
    return "its " + std::to_string(m.boards) + " boards are not a whole number of sets of " +
           std::to_string(m.boardsPerSet);
  return "";
}

std::string LimitsMessage(const fs::path& file, int n, const std::string& title, const std::string& problem) {
  return "Movement " + std::to_string(n) + " (" + Trim(title) + ") of " + file.string() + " cannot be used: " +
         problem;
}

// Creates a missing file as an empty one, with its folders, so a library never written is listed
// as empty.
void EnsureFileExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return;
  if (file.has_parent_path()) MakeFolders(file.parent_path());
  AppendToFile(file, "");
}

// Puts the new bytes in place of a library file: written whole to a temporary file of its own
// beside the target and renamed over it, so the target is replaced only once the new copy is
// complete, and two writers never share a scratch file. The caller holds the writer lock for the
// whole read-change-write.
void ReplaceWhole(const fs::path& target, const std::string& bytes) {
  DataWriteLock lock;
  lock.Require();
  WriteFileAtomic(target, bytes);
}

// The reference of a manual heading line: the text between "[" and the first "]" after it, or the
// whole line when there is no "]".
std::string ManualReference(const std::string& line) {
  // The search starts at index 1, past the opening bracket: "[3T-A] Three table" gives "3T-A".
  // Without "]" the whole line, bracket included, is returned.
  const size_t close = line.find(']', 1);
  if (close == std::string::npos) return line;
  return line.substr(1, close - 1);
}

bool FindInManual(const fs::path& manual, const std::string& reference, std::string& text) {
  const std::vector<std::string> lines = SplitTextLines(ReadFileBytes(manual));
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only lines starting with "[" are headings; the first whose reference matches wins, so a
    // later duplicate heading is never read.
    if (lines[i].empty() || lines[i][0] != '[' || ManualReference(lines[i]) != reference) continue;
    text.clear();
    // The section runs to the next line starting with "[" or to the end, blank lines included,
    // each line ending in CR LF; text is only touched on a match.
    for (size_t j = i + 1; j < lines.size() && (lines[j].empty() || lines[j][0] != '['); ++j) text += lines[j] + kCrLf;
    return true;
  }
  return false;
}

}  // namespace

// Unlike SplitRawLines, drops the line ends and every CR inside a line; a final newline adds no
// empty line, so "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    std::erase(line, '\r');
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

fs::path StandardMovementsFile() { return ProgramFolder() / "KVMovements.txt"; }
fs::path UserMovementsFile() {
  // A stored path is used as written after trimming; an empty or all-space setting falls back to
  // the file in the program folder.
  const std::string stored = ReadSetting("KV", "ChangeData", "UserMovementsFile", "");
  if (Trim(stored).empty()) return ProgramFolder() / "KVUserMovements.txt";
  return fs::path(Trim(stored));
}
fs::path StandardManualFile() { return ProgramFolder() / "KVMoveManual.txt"; }
fs::path UserManualFile() { return ProgramFolder() / "KVUserMoveManual.txt"; }
fs::path MovementsFilePath(MovementFile f) {
  return f == MovementFile::Standard ? StandardMovementsFile() : UserMovementsFile();
}

// Example: "[4-7A]  Seven rounds " gives reference "4-7A" and description "Seven rounds"; a title
// without a leading "[" or without "]" has an empty reference and its whole trimmed text as
// description.
void SplitMovementTitle(const std::string& title, std::string& reference, std::string& description) {
  reference.clear();
  if (!title.empty() && title[0] == '[') {
    const size_t close = title.find(']', 1);
    if (close != std::string::npos) {
      reference = title.substr(1, close - 1);
      description = Trim(title.substr(close + 1));
      return;
    }
  }
  description = Trim(title);
}

std::string MovementHeaderLine(const Movement& m) {
  return std::to_string(m.type) + "," + std::to_string(m.tables) + "," + std::to_string(m.boards) + "," +
         std::to_string(m.boardsPerSet) + "," + std::to_string(m.rounds) + "," + std::to_string(m.players);
}

// Runs after the header check, so tables, rounds and sets are valid counts; zero seats and sets
// pass here, since zero is how the cards leave a seat or set empty.
std::string MovementLimitsProblem(const Movement& m) {
  std::string p = HeaderProblem(m);
  if (!p.empty()) return p;
  const int sets = m.Sets();
  for (int t = 1; t <= m.tables; ++t)
    for (int r = 1; r <= m.rounds; ++r) {
      for (int s = kSlotNorth; s <= kSlotWest; ++s)
        if (m.Seat(s, r, t) > m.players)
          return "player " + std::to_string(m.Seat(s, r, t)) + " at table " + std::to_string(t) + " round " +
                 std::to_string(r) + " is above its " + std::to_string(m.players) + " players";
      if (m.Seat(kSlotSet, r, t) > sets)
        return "set " + std::to_string(m.Seat(kSlotSet, r, t)) + " at table " + std::to_string(t) + " round " +
               std::to_string(r) + " is above its " + std::to_string(sets) + " sets";
    }
  return "";
}

namespace {

// Reads the cards of movement n, whose title and header the reader has just read; the reader stops
// wherever reading stopped. "" and out filled, or the message naming why it cannot be used.
std::string ReadMovementBody(BlockReader& reader, const fs::path& file, int n, const std::string& title,
                             const std::vector<long>& header, Movement& out) {
  Movement m;
  FillHeader(m, title, header);
  // Refuse before reading the cards: a count beyond the arrays must never be used as an index.
  if (std::string problem = HeaderProblem(m); !problem.empty()) return LimitsMessage(file, n, title, problem);

  std::vector<long> values;
  for (int t = 1; t <= m.tables; ++t) {
    // Each table line holds five numbers per round, round 1 first: with 3 rounds that is 15
    // numbers, and round 2's first number sits at (2 - 1) * 5 + 1 - 1 = 5.
    reader.ReadTable(n, t, static_cast<size_t>(5 * m.rounds), values);
    for (int r = 1; r <= m.rounds; ++r)
      for (int s = 1; s <= 5; ++s) {
        const long v = values[static_cast<size_t>((r - 1) * 5 + s - 1)];
        // The cards hold bytes, so a value outside 0 to 255 is refused before the narrowing cast.
        if (v < 0 || v > 255)
          return LimitsMessage(file, n, title,
                               "the value " + std::to_string(v) + " at table " + std::to_string(t) + " round " +
                                   std::to_string(r) + " is not a player or set number");
        m.Seat(s, r, t) = static_cast<uint8_t>(v);
      }
  }
  // out is only assigned once every check has passed; on any message it is left as it was.
  if (std::string problem = MovementLimitsProblem(m); !problem.empty()) return LimitsMessage(file, n, title, problem);
  out = std::move(m);
  return "";
}

}  // namespace

std::string ReadMoveFile(const fs::path& file, int n, Movement& out) {
  return ReadMoveText(ReadFileBytes(file), file, n, out);
}

std::string ReadMoveText(std::string_view bytes, const fs::path& file, int n, Movement& out) {
  const RawLines lines = SplitRawLines(bytes);
  BlockReader reader(file, lines);
  std::string title;
  std::vector<long> header;
  // Earlier blocks are only stepped over by their header's table count; a damaged earlier block
  // throws rather than being skipped.
  for (int block = 1; block < n; ++block) {
    if (!reader.SkipBlank()) return kMovementNotFound;
    reader.ReadHead(block, title, header);
    reader.SkipTables(block, header[1]);
  }
  // n below 1, or fewer than n blocks in the file, gives kMovementNotFound.
  if (n < 1 || !reader.SkipBlank()) return kMovementNotFound;
  reader.ReadHead(n, title, header);
  return ReadMovementBody(reader, file, n, title, header, out);
}

int ReadEveryMovement(const fs::path& file, const std::function<void(int, const std::string&, const Movement&)>& each) {
  return ReadEveryMovementText(ReadFileBytes(file), file, each);
}

int ReadEveryMovementText(std::string_view bytes, const fs::path& file,
                          const std::function<void(int, const std::string&, const Movement&)>& each) {
  const RawLines lines = SplitRawLines(bytes);
  BlockReader reader(file, lines);
  std::string title;
  std::vector<long> header;
  int n = 0;
  while (reader.SkipBlank()) {
    ++n;
    reader.ReadHead(n, title, header);
    // Where the table lines start, so a rejected block can be skipped from there.
    const size_t cards = reader.pos();
    Movement m;
    const std::string problem = ReadMovementBody(reader, file, n, title, header, m);
    // The callback sees every block, usable or not; on a problem m is still the default-built
    // Movement.
    each(n, problem, m);
    // A movement that cannot be used still takes the table lines its header announces.
    if (!problem.empty()) {
      // ReadMovementBody may have stopped part way through the tables, or before any when the
      // header failed, so the reader goes back and skips the announced count to land on the next
      // block.
      reader.Seek(cards);
      reader.SkipTables(n, header[1]);
    }
  }
  // The count includes blocks that could not be used.
  return n;
}

std::string ReadMoveFile(MovementFile file, int n, Movement& out) {
  return ReadMoveFile(MovementsFilePath(file), n, out);
}

std::vector<MovementRow> ListMovementFile(MovementFile which, int players, std::vector<MovementRow>* partial) {
  const fs::path file = MovementsFilePath(which);
  EnsureFileExists(file);
  std::vector<MovementRow> rows;
  // When partial is given, rows are appended to it and a copy of the whole vector returned, so
  // successive calls pile rows into one vector.
  ListMovementText(ReadFileBytes(file), file, which, players, partial ? *partial : rows);
  return partial ? *partial : rows;
}

void ListMovementText(std::string_view bytes, const fs::path& file, MovementFile which, int players,
                      std::vector<MovementRow>& out) {
  const RawLines lines = SplitRawLines(bytes);
  BlockReader reader(file, lines);
  std::string title;
  std::vector<long> header;
  // block counts every block, filtered or not, so a row's index is its block's position in the
  // file, as ReadMoveFile counts it. Example: with filter 8, a third block of 8 players is index 3
  // even when blocks 1 and 2 were skipped.
  for (int block = 1; reader.SkipBlank(); ++block) {
    reader.ReadHead(block, title, header);
    reader.SkipTables(block, header[1]);
    Movement m;
    FillHeader(m, title, header);
    if (players != 0 && m.players != players) continue;
    MovementRow row;
    row.players = m.players;
    row.index = block;
    row.tables = m.tables;
    row.boards = m.boards;
    row.boardsPerSet = m.boardsPerSet;
    row.rounds = m.rounds;
    // The header is not range-checked when listing, so any type other than 3 shows as I-4.
    row.type = m.type == 3 ? "I-1" : "I-4";
    row.standard = which == MovementFile::Standard ? "Y" : "N";
    SplitMovementTitle(title, row.reference, row.description);
    out.push_back(std::move(row));
  }
}

std::vector<MovementRow> ListMovements(int players, MovementFilter filter, std::vector<MovementRow>* partial) {
  std::vector<MovementRow> rows;
  std::vector<MovementRow>& out = partial ? *partial : rows;
  // Standard rows come first, then club rows, both in the same vector.
  if (filter != MovementFilter::Club) ListMovementFile(MovementFile::Standard, players, &out);
  if (filter != MovementFilter::Standard) ListMovementFile(MovementFile::User, players, &out);
  return out;
}

std::string MovementBlockText(const Movement& m) {
  // The block opens with a line end, so its title starts a line of its own even when the file does
  // not end with one, and follows a blank line when it does.
  std::string text = kCrLf + m.title + kCrLf + MovementHeaderLine(m) + kCrLf;
  for (int t = 1; t <= m.tables; ++t) {
    std::string line;
    for (int r = 1; r <= m.rounds; ++r)
      for (int s = 1; s <= 5; ++s) {
        if (!line.empty()) line += ',';
        line += std::to_string(m.Seat(s, r, t));
      }
    text += line + kCrLf;
  }
  return text;
}

namespace {

// The file's bytes, or nothing when it does not exist yet.
std::string ExistingBytes(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec) ? ReadFileBytes(file) : std::string();
}

}  // namespace

// Both club files are written whole and then put in place: a write cut short leaves the old file,
// never a half block that would make every later movement unreadable.
void AppendMovement(const Movement& m) {
  DataWriteLock lock;
  lock.Require();
  const fs::path file = UserMovementsFile();
  // A club file that does not exist yet becomes just the new block.
  ReplaceWhole(file, ExistingBytes(file) + MovementBlockText(m));
}

std::string ManualDescriptionLine(const std::string& line) {
  // A line opening with "[" would read back as the heading of another section.
  return !line.empty() && line[0] == '[' ? " " + line : line;
}

void AddReference(const std::string& reference, const std::string& description) {
  DataWriteLock lock;
  lock.Require();
  const fs::path manual = UserManualFile();
  std::string text = ExistingBytes(manual);
  // A heading glued to the end of an unfinished last line would not open a section.
  if (!text.empty() && text.back() != '\n') text += kCrLf;
  // The heading is followed by an empty line, which FindInManual returns as the first line of the
  // description.
  text += "[" + reference + "]" + kCrLf + kCrLf;
  for (const std::string& line : SplitTextLines(description)) text += ManualDescriptionLine(line) + kCrLf;
  ReplaceWhole(manual, text);
}

bool ManualHasReference(const std::string& reference) {
  std::string text;
  // The standard manual is searched first, then the club manual; a missing file is passed over.
  for (const fs::path& manual : {StandardManualFile(), UserManualFile()}) {
    std::error_code ec;
    if (fs::exists(manual, ec) && FindInManual(manual, reference, text)) return true;
  }
  return false;
}

// True only for a section in the club manual that the standard manual lacks and that no movement
// in either library still names.
bool LeftOverReference(const std::string& reference) {
  std::string text;
  std::error_code ec;
  if (!fs::exists(UserManualFile(), ec) || !FindInManual(UserManualFile(), reference, text)) return false;
  if (fs::exists(StandardManualFile(), ec) && FindInManual(StandardManualFile(), reference, text)) return false;
  for (const MovementRow& row : ListMovements(0, MovementFilter::StandardClub))
    if (row.reference == reference) return false;
  return true;
}

bool DeleteMovement(int n, const std::string* expectedTitle) {
  DataWriteLock lock;
  lock.Require();
  const fs::path file = UserMovementsFile();
  const RawLines lines = ReadRawLines(file);
  BlockReader reader(file, lines);
  std::string copy, title;
  std::vector<long> header;
  // The blocks before n are copied with their leading blank lines, title and table lines byte for
  // byte, but the header line rebuilt from the parsed numbers with CR LF.
  for (int block = 1; block < n; ++block) {
    const size_t blankFrom = reader.pos();
    if (!reader.SkipBlank()) return false;
    for (size_t i = blankFrom; i < reader.pos(); ++i) copy += lines.raw[i];
    const size_t titleAt = reader.pos();
    reader.ReadHead(block, title, header);
    copy += lines.raw[titleAt];
    Movement m;
    FillHeader(m, title, header);
    copy += MovementHeaderLine(m) + kCrLf;
    const size_t tablesFrom = reader.pos();
    reader.SkipTables(block, header[1]);
    for (size_t i = tablesFrom; i < reader.pos(); ++i) copy += lines.raw[i];
  }
  // Block n's own leading blank lines are skipped without copying, so they go with it; everything
  // after its table lines is kept as it was.
  if (n < 1 || !reader.SkipBlank()) return false;
  reader.ReadHead(n, title, header);
  // Titles are compared as reference and trimmed description, so spacing differences do not stop
  // the delete; a mismatch returns false with the file untouched.
  if (expectedTitle) {
    std::string reference, description, expectedReference, expectedDescription;
    SplitMovementTitle(title, reference, description);
    SplitMovementTitle(*expectedTitle, expectedReference, expectedDescription);
    if (reference != expectedReference || description != expectedDescription) return false;
  }
  reader.SkipTables(n, header[1]);
  for (size_t i = reader.pos(); i < lines.size(); ++i) copy += lines.raw[i];
  ReplaceWhole(file, copy);

  std::string reference, description;
  SplitMovementTitle(title, reference, description);
  // The manual section goes only after the movement file has been replaced, and only when the
  // title had a reference.
  if (!reference.empty()) DeleteReference(reference);
  return true;
}

void DeleteReference(const std::string& reference) {
  DataWriteLock lock;
  lock.Require();
  const fs::path manual = UserManualFile();
  std::error_code ec;
  if (!fs::exists(manual, ec)) return;
  const RawLines lines = ReadRawLines(manual);
  const std::string heading = "[" + reference + "]";
  size_t at = 0;
  while (at < lines.size() && Trim(lines.Text(at)) != heading) ++at;
  if (at == lines.size()) return;
  std::string copy;
  for (size_t i = 0; i < at; ++i) copy += lines.raw[i];
  size_t next = at + 1;
  while (next < lines.size() && (lines.Text(next).empty() || lines.Text(next)[0] != '[')) ++next;
  for (size_t i = next; i < lines.size(); ++i) copy += lines.raw[i];
  ReplaceWhole(manual, copy);
}

MovementDescription DescribeMovement(const std::string& reference) {
  MovementDescription d;
  std::error_code ec;
  // A missing standard manual gives status 1 even when the club manual could answer; a blank
  // reference gives 2, and a reference found in neither manual gives 3 with empty text.
  if (!fs::exists(StandardManualFile(), ec)) {
    d.status = 1;
    return d;
  }
  if (Trim(reference).empty()) {
    d.status = 2;
    return d;
  }
  // The standard manual is searched first, so its section wins over a club section with the same
  // reference.
  if (FindInManual(StandardManualFile(), reference, d.text)) return d;
  if (fs::exists(UserManualFile(), ec) && FindInManual(UserManualFile(), reference, d.text)) return d;
  d.status = 3;
  d.text.clear();
  return d;
}

std::string DescribeMovementMessage(int status) {
  switch (status) {
    case 1: return "No Move Manual found";
    case 2: return "No Movement Reference";
    case 3: return "No Description Found";
    default: return "";
  }
}

std::string SetScoreArray(const Movement& m, int lowBoard, BoardPlays& plays) {
  // plays is indexed by board number and cleared first, so afterwards it holds only this
  // movement's plays.
  for (auto& p : plays) p.clear();
  const int k = m.boardsPerSet;
  for (int r = 1; r <= m.rounds; ++r)
    for (int t = 1; t <= m.tables; ++t) {
      const BoardPlay play{m.Seat(kSlotNorth, r, t), m.Seat(kSlotSouth, r, t), m.Seat(kSlotEast, r, t),
                           m.Seat(kSlotWest, r, t)};
      const int set = m.Seat(kSlotSet, r, t);
      // A table with an empty seat or no set is not a play of any board.
      if (play.North == 0 || play.South == 0 || play.East == 0 || play.West == 0 || set == 0) continue;
      // Every board of the set receives the same play; lowBoard is passed on as the number of the
      // lowest board.
      for (int b = FirstBoardOfSet(set, k, lowBoard); b <= LastBoardOfSet(set, k, lowBoard); ++b) {
        if (b < 1 || b > kMaxBoards) throw MarvoltError(ErrSubscript);
        // More than kMaxRows plays of one board is refused with a message rather than stored.
        if (plays[b].size() >= static_cast<size_t>(kMaxRows)) return "Too many entries on board " + std::to_string(b);
        plays[b].push_back(play);
      }
    }
  return "";
}

// A player number met twice among one board's plays means that player plays the board twice; seats
// left 0 never reach here, since SetScoreArray skips such tables.
std::string CheckBoard(const std::vector<BoardPlay>& plays) {
  std::set<int> seen;
  for (const BoardPlay& p : plays)
    for (int player : {p.North, p.South, p.East, p.West})
      if (!seen.insert(player).second) return "Duplicated Player Number " + std::to_string(player);
  return "";
}

std::string CheckMovementBoards(const Movement& m, int lowBoard, const BoardPlays& plays) {
  // Only the first board of each set is checked, since SetScoreArray gives every board of a set
  // the same plays; a set whose first board falls outside 1 to kMaxBoards is passed over.
  for (int s = 1; s <= m.Sets(); ++s) {
    const int b = FirstBoardOfSet(s, m.boardsPerSet, lowBoard);
    if (b < 1 || b > kMaxBoards) continue;
    if (std::string problem = CheckBoard(plays[b]); !problem.empty()) return problem + " on Board " + std::to_string(b);
  }
  return "";
}

}  // namespace marvolt
