/*
 * Turns what is typed in a name grid into player names and back. A number is tried as a player ID,
 * then as a national number in the player database, then in the national list file and, for one
 * organisation, in the terminal player database; other text is tried as a tag. The look-up tables
 * are built on first use and kept in function statics: SetDictPDList rebuilds when the database
 * generation or file changes, while the national list stays until ForgetNBOList clears it. Names
 * are held as UTF-8 but measured, cased and cut in their Windows-1252 form, the form records
 * store.
 */
#include "setup/modNames.h"

#include <algorithm>
#include <cctype>

#include "platform/codepage.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "players/modPlayerDatabase.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// An empty string is not numeric, and any sign, space or decimal point makes the text non-numeric.
bool IsNumeric(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An all-zero or empty text gives "", so callers treat "000" as having no key at all.
std::string StripLeadingZeros(const std::string& s) {
  auto p = s.find_first_not_of('0');
  return p == std::string::npos ? "" : s.substr(p);
}

std::string FullName(const MemberRecord& r) { return Trim(r.FirstName) + " " + Trim(r.Surname); }

std::string Organisation() { return ReadSetting("QRN", "Members", "NBO", "Zeltan"); }

// Capitals of a look-up key. Names live in Windows-1252 files, so its accented letters have a
// case as well: a database kept in capitals must still find "Hélène" as the grid shows her.
std::string KeyUpper(const std::string& s) { return Cp1252ToUtf8(members_text::UpperCp1252(Utf8ToCp1252(s))); }

// Files that come from outside (a spreadsheet's CSV, a national list) are UTF-8, often with a
// byte-order mark, or in the Windows code page. Each text comes back as UTF-8 holding only what a
// Windows-1252 record can store, so the name shown is the name that will be kept.
std::vector<std::string> OutsideTextToUtf8(std::vector<std::string> texts) {
  // Only the first text can carry the byte-order mark, since it opens the file.
  if (!texts.empty() && texts.front().rfind("\xEF\xBB\xBF", 0) == 0) texts.front().erase(0, 3);
  // The decision is made once for all texts: a single piece that is not valid UTF-8 makes every
  // piece be read as the code page.
  const bool utf8 = std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return IsUtf8(t); });
  for (auto& t : texts) t = utf8 ? Cp1252ToUtf8(Utf8ToCp1252(t)) : Cp1252ToUtf8(t);
  return texts;
}

}  // namespace

// ---- Text conversions

std::string ProperCelt(const std::string& text) {
  // Letters are changed one byte at a time on the Windows-1252 form, so accented letters of
  // Western names change case too.
  std::string s = Utf8ToCp1252(text);
  // Bytes 0xD7 and 0xF7 are the multiplication and division signs, which have no case, so they are
  // skipped in both directions.
  auto lower = [](unsigned char c) -> char {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
    return static_cast<char>(c);
  };
  auto upper = [](unsigned char c) -> char {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
    return static_cast<char>(c);
  };
  // Each part of a name begins with a capital: after a space, and after a hyphen or an
  // apostrophe inside a word too ("Anne-Marie", "O'Brien").
  bool startOfWord = true;
  for (char& ch : s) {
    auto c = static_cast<unsigned char>(ch);
    // The separator itself is kept unchanged; only the letter after it is capitalised.
    if (c == ' ' || c == '-' || c == '\'') {
      startOfWord = true;
      continue;
    }
    ch = startOfWord ? upper(c) : lower(c);
    startOfWord = false;
  }
  // The surname: the last word.
  std::size_t start = s.find_last_of(' ');
  start = start == std::string::npos ? 0 : start + 1;
  std::string last = s.substr(start);
  // A surname of just "Mc" has no third letter, so it is left alone. For example, "o'brien
  // mcdonald" first becomes "O'Brien Mcdonald", and this step then gives "McDonald".
  if (last.size() > 2) {
    std::string two = last.substr(0, 2);
    if (two == "Mc") last[2] = upper(static_cast<unsigned char>(last[2]));
  }
  s = s.substr(0, start) + last;
  return Cp1252ToUtf8(s);
}

// Runs of spaces count as one separator, so leading, trailing and doubled spaces never produce
// empty words.
SplitNameResult SplitName(const std::string& fullName) {
  std::vector<std::string> words;
  std::string w;
  for (char c : fullName) {
    if (c == ' ') {
      if (!w.empty()) words.push_back(w), w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  SplitNameResult r;
  if (words.empty()) return r;
  // A single word is taken as the surname, leaving the forename empty.
  if (words.size() == 1) {
    r.surname = words[0];
    return r;
  }
  // Only the first word opens the forename. For example, "J R R Tolkien" gives the forename "J R
  // R" and the surname "Tolkien", while "Ann Van Der Berg" gives "Ann" and "Van Der Berg".
  std::size_t i = 1;
  r.forename = words[0];
  // Initials after the first word belong to the forename, unless it is the last word. A letter
  // is one character, not one byte: an accented initial takes two bytes in UTF-8.
  auto oneLetter = [](const std::string& word) {
    auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    return std::count_if(word.begin(), word.end(), starts) == 1;
  };
  while (i + 1 < words.size() && oneLetter(words[i])) r.forename += " " + words[i++];
  for (std::size_t k = i; k < words.size(); ++k) r.surname += (k > i ? " " : "") + words[k];
  return r;
}

// NUL bytes are dropped and leading zeros stripped before the capitals, so "007" and "7" give the
// same key "7". The text is not trimmed here; callers trim it first.
std::string NameKey(const std::string& typed) {
  std::string s;
  for (char c : typed)
    if (c != '\0') s += c;
  return KeyUpper(StripLeadingZeros(s));
}

std::string NameTooLong(const std::string& name) {
  // The width is counted in Windows-1252 bytes, which are one per letter, not in UTF-8 bytes.
  if (Utf8ToCp1252(name).size() <= static_cast<std::size_t>(kNameWidth)) return "";
  return "The name \"" + name + "\" is too long: a name has at most 31 characters.";
}

// ---- Look-up tables

const PDLookupTables& SetDictPDList(const std::function<void(int, int)>& progress) {
  static PDLookupTables tables;
  fs::path file = MembersFile();
  std::uint64_t gen = LookupTablesGeneration();
  // The cache is reused only while both the generation and the file path are unchanged. Any change
  // to either causes a full reread.
  if (tables.generation == gen && tables.file == file) return tables;
  PDLookupTables fresh;
  fresh.generation = gen;
  fresh.file = file;
  int total = MemberRecordCount();
  // Progress runs from 1 to 1 + the record count; the first step is reported before any record is
  // read.
  if (progress) progress(1, 1 + total);
  std::error_code ec;
  if (fs::exists(file, ec)) {
    ReadMemberRecords(file, [&](int pid, std::string_view bytes) {
      // Progress is reported only every 500 player IDs to keep the callback cheap.
      if (progress && pid % 500 == 0) progress(1 + pid, 1 + total);
      MemberRecord r = DecodeMember(bytes);
      if (!InUse(r)) return;
      std::string name = FullName(r);
      std::string number = KeyUpper(StripLeadingZeros(Trim(r.NBONo)));
      std::string tag = KeyUpper(Trim(r.Tag));
      // The first record read wins when two give the same key.
      if (!number.empty()) {
        fresh.numberToName.emplace(number, name);
        fresh.numberToID.emplace(number, pid);
      }
      if (!tag.empty()) fresh.codeToName.emplace(tag, name);
      if (!Trim(name).empty()) fresh.nameToID.emplace(KeyUpper(name), pid);
    });
  }
  if (progress) progress(1 + total, 1 + total);
  // The old tables are replaced only after the new ones are fully built, so the reference returned
  // earlier stays usable until this point.
  tables = std::move(fresh);
  return tables;
}

fs::path NationalListFile(const std::string& organisation) {
  // The organisation is compared in capitals; any organisation not listed falls back to the first
  // file name.
  std::string o = Upper(organisation);
  std::string name = "WBUMembersList.csv";
  if (o == "ZELTAN") name = "vb_k3ud8wy5tn.csv";
  else if (o == "SBU") name = "SBUMembersList.csv";
  else if (o == "CBF") name = "CBFMembersList.csv";
  else if (o == "FSB") name = "FSB-Mitglieder.csv";
  return ProgramFolder() / "NationalLists" / name;
}

namespace {
NBOLookupTables& NBOTables() {
  static NBOLookupTables t;
  return t;
}
}  // namespace

// Resetting loaded means the next SetDictNBOList reads the list file again.
void ForgetNBOList() { NBOTables() = NBOLookupTables{}; }

const NBOLookupTables& SetDictNBOList() {
  NBOLookupTables& t = NBOTables();
  if (t.loaded) return t;
  // Loaded is set before the file is checked, so a missing list is looked for only once until
  // ForgetNBOList is called.
  t.loaded = true;
  fs::path file = NationalListFile(Organisation());
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return t;
  t = ParseNBOList(ReadFileBytes(file));
  return t;
}

NBOLookupTables ParseNBOList(std::string_view bytes) {
  NBOLookupTables t;
  t.loaded = true;
  std::vector<std::string> lines = OutsideTextToUtf8(SplitFileLines(bytes, true));
  if (!lines.empty()) lines.pop_back();  // the text after the final line break
  for (const auto& line : lines) {
    std::vector<std::string> f;
    std::size_t start = 0;
    // At most three fields are taken: number, forename and surname. Any text after a third comma
    // is ignored.
    for (int k = 0; k < 3; ++k) {
      std::size_t comma = line.find(',', start);
      f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Lines with fewer than two commas are skipped.
    if (f.size() < 3) continue;
    // Numbers are keyed the same way as typed input, so "00123" in the list matches a typed "123".
    std::string key = KeyUpper(StripLeadingZeros(Trim(f[0])));
    if (key.empty()) continue;
    t.forename.emplace(key, Trim(f[1]));
    t.surname.emplace(key, Trim(f[2]));
  }
  return t;
}

std::string LookupBridgemateName(const std::string& key) {
  // Only all-digit keys are looked up, because the terminal database is searched by ID.
  if (!IsNumeric(key)) return "";
  fs::path folder = ReadSetting("RFCM", "Settings", "BMPlayerDBLocation");
  fs::path file = folder / "BMPlayerDB.mdb";
  std::error_code ec;
  if (folder.empty() || !fs::is_regular_file(file, ec)) return "";
  // Known by its first bytes: a file of the terminal software's own engine is not read here.
  if (!IsSQLiteFile(file)) return "";
  try {
    auto db = Database::OpenReadOnly(file, kPollBusyMs);
    if (!db->TableExists("PlayerNameDatabase")) return "";
    long long id = 0;
    if (!ParseWholeNumber(key, id)) return "";  // more digits than any ID
    auto rows = db->Query("SELECT Name FROM PlayerNameDatabase WHERE ID = ?", {id});
    // If no row matches the number, the same ID is tried as text, which covers an ID column stored
    // as text.
    if (rows.empty()) rows = db->Query("SELECT Name FROM PlayerNameDatabase WHERE ID = ?", {key});
    return rows.empty() ? "" : Trim(rows[0].Text("Name"));
  } catch (const std::exception&) {
    return "";  // an unreadable file is skipped like a missing one
  }
}

// ---- Decoding

DecodedName DecodeName(const std::string& typed, bool properCase, bool autoAdd) {
  DecodedName out;
  // Blank input returns an empty shown name and no store value.
  if (Trim(typed).empty()) return out;
  std::string key = NameKey(Trim(typed));
  std::string shortInput = Cp1252ToUtf8(Utf8ToCp1252(typed).substr(0, 10));
  std::string result = shortInput + "...???";
  if (!key.empty() && IsNumeric(key)) {
    bool done = false;
    // With this setting on, numbers are always treated as national numbers and the player-ID check
    // is skipped.
    if (!ReadSettingBool("KV", "Names", "chkNBOInput")) {
      // PID check: a number within the database is a player ID.
      long long id = -1;
      // Only up to 9 digits are parsed, so longer numbers keep id at -1 and go on to the
      // national-number look-ups.
      if (key.size() <= 9) ParseWholeNumber(key, id);
      if (id >= 1 && id <= MemberRecordCount()) {
        MemberRecord r = ReadMember(static_cast<int>(id));
        if (InUse(r)) {
          // A match by player ID leaves storeValue empty, so the cell keeps what was typed.
          result = FullName(r);
          done = true;
        }
      }
    }
    if (!done) {
      const auto& pd = SetDictPDList();
      auto it = pd.numberToName.find(key);
      if (it != pd.numberToName.end()) {
        result = it->second;
        out.storeValue = key;
      } else {
        // The national list is tried only when the database has no such number. The terminal
        // database is consulted only for the ACBL organisation, and its single name is split into
        // forename and surname for the new record.
        const auto& nbo = SetDictNBOList();
        auto f = nbo.forename.find(key);
        std::string found, forename, surname;
        if (f != nbo.forename.end()) {
          forename = f->second;
          surname = nbo.surname.at(key);
          found = forename + " " + surname;
        } else if (Upper(Organisation()) == "ACBL") {
          found = LookupBridgemateName(key);
          SplitNameResult s = SplitName(found);
          forename = s.forename;
          surname = s.surname;
        }
        if (!found.empty()) {
          result = found;
          out.storeValue = key;
          // The new record carries the national number, so the next look-up finds it in the
          // database.
          if (autoAdd) {
            MemberRecord r;
            InitialiseMember(r);
            r.Surname = surname;
            r.FirstName = forename;
            r.NBONo = key;
            AddMember(r);
          }
        }
      }
    }
  } else if (!key.empty()) {
    // Non-numeric text is matched against tags. When no tag matches, the typed text is shown as it
    // stands, trimmed.
    const auto& pd = SetDictPDList();
    auto it = pd.codeToName.find(key);
    result = it != pd.codeToName.end() ? it->second : Trim(typed);
  }
  out.shown = properCase ? ProperCelt(result) : result;
  return out;
}

std::string DecodeNumber(const std::string& stored) {
  std::string s = Trim(stored);
  // Stored text that is not a number is returned unchanged, apart from the optional proper casing
  // below.
  if (IsNumeric(s)) {
    std::string key = NameKey(s);
    const auto& pd = SetDictPDList();
    auto it = pd.numberToName.find(key);
    if (it != pd.numberToName.end()) s = it->second;
    else {
      const auto& nbo = SetDictNBOList();
      auto f = nbo.forename.find(key);
      if (f != nbo.forename.end()) s = f->second + " " + nbo.surname.at(key);
    }
  }
  if (ReadSettingBool("QRN", "Names", "chkConvertPC")) s = ProperCelt(s);
  return s;
}

MemberRecord GetNameDetails(const std::string& text) {
  MemberRecord r;
  InitialiseMember(r);
  std::string t = Trim(text);
  const auto& pd = SetDictPDList();
  // A number missing from the database gives a new, unsaved record holding only that number.
  // StatusOf then reports it as a visitor because its PID is 0.
  if (IsNumeric(t)) {
    std::string key = NameKey(t);
    auto it = pd.numberToID.find(key);
    if (it != pd.numberToID.end()) return ReadMember(it->second);
    r.NBONo = key;
    return r;
  }
  SplitNameResult s = SplitName(t);
  // The name is rejoined from its split parts, so "  Ann   Lee " and "ANN LEE" both look up "ANN
  // LEE".
  auto it = pd.nameToID.find(KeyUpper(s.forename + " " + s.surname));
  if (it != pd.nameToID.end()) return ReadMember(it->second);
  r.FirstName = s.forename;
  r.Surname = s.surname;
  return r;
}

// ---- Checks and storing

int DuplicateName(const std::vector<std::string>& cells) {
  std::unordered_map<std::string, int> seen;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    std::string k = KeyUpper(Trim(cells[static_cast<std::size_t>(i)]));
    if (k.empty()) continue;
    if (!seen.emplace(k, i).second) return i;
  }
  return -1;
}

bool ConfirmNoDuplicates(const std::vector<std::string>& cells) {
  int i = DuplicateName(cells);
  if (i < 0) return true;
  std::string name = Trim(cells[static_cast<std::size_t>(i)]);
  // The message counts players from 1, so index 2 is shown as Player 3.
  return MsgBox("Warning: The name " + name + " (Player " + std::to_string(i + 1) + ") has been duplicated ?",
                Buttons::OKCancel, Icon::Warning, Answer::Cancel) == Answer::OK;
}

std::string CellEntry(const NameCell& cell) {
  // A remembered entry, such as the number that was typed, is kept only while the cell still shows
  // the name it decoded to. Once the shown text is edited, the edited text wins.
  return !cell.remembered.empty() && cell.shown == cell.decodedForm ? cell.remembered : cell.shown;
}

std::string StoredText(const NameCell& cell) {
  std::string s = CellEntry(cell);
  std::string bytes = Utf8ToCp1252(s);
  // Cutting on the Windows-1252 bytes never splits a letter, which could happen if the UTF-8 bytes
  // were cut.
  if (bytes.size() > static_cast<std::size_t>(kNameWidth)) s = Cp1252ToUtf8(bytes.substr(0, kNameWidth));
  return s;
}

void StoreNames(std::vector<std::string>& playerNames, const std::vector<NameCell>& cells) {
  // Player names are 1-based: cell i fills slot i + 1. Copying stops at whichever runs out first.
  for (std::size_t i = 0; i < cells.size() && i + 1 < playerNames.size(); ++i) playerNames[i + 1] = StoredText(cells[i]);
}

std::vector<std::string> ReadNamePairs(const fs::path& file, int& pairsInFile) {
  return ParseNamePairs(ReadFileBytes(file), pairsInFile);
}

std::vector<std::string> ParseNamePairs(std::string_view bytes, int& pairsInFile) {
  std::vector<std::string> values;
  std::string text = OutsideTextToUtf8({std::string(bytes)}).front();
  std::string v;
  auto flush = [&] {
    values.push_back(Trim(v));
    v.clear();
  };
  // Quotes are dropped rather than parsed, so a comma inside quotes still splits a value. Values
  // are paired in order across line ends: "Ann,Lee\r\nBob,Ray" gives "Ann Lee" and "Bob Ray".
  for (char c : text) {
    if (c == '"' || c == '\r') continue;
    if (c == ',' || c == '\n') flush();
    else v += c;
  }
  // Empty values at the end, from trailing commas or line ends, are removed so they do not make up
  // empty names. An odd last value becomes a name on its own.
  if (!Trim(v).empty()) flush();
  while (!values.empty() && values.back().empty()) values.pop_back();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < values.size(); i += 2)
    names.push_back(Trim(values[i] + " " + (i + 1 < values.size() ? values[i + 1] : "")));
  pairsInFile = static_cast<int>(names.size());
  return names;
}

int ImportNames(std::vector<NameCell>& cells, const fs::path& file, bool properCase) {
  int pairs = 0;
  std::vector<std::string> names = ReadNamePairs(file, pairs);
  int filled = 0;
  // Cells are overwritten from the first one, with no remembered or decoded form, so the imported
  // text is stored as shown.
  for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) {
    cells[i] = NameCell{properCase ? ProperCelt(names[i]) : names[i], "", ""};
    ++filled;
  }
  if (names.size() > cells.size())
    MsgBox("Too many Names (" + std::to_string(pairs) + ") supplied in csv file?", Buttons::OK, Icon::Information);
  MsgBox(std::to_string(filled) + " names have been imported");
  return filled;
}

namespace {
// Adds a record for a typed name; false when the database refused it.
bool AddTypedPlayer(const std::string& name) {
  SplitNameResult n = SplitName(name);
  MemberRecord r;
  InitialiseMember(r);
  r.FirstName = n.forename;
  r.Surname = n.surname;
  return AddMember(r) > 0;
}
}  // namespace

int AddVisitors(const std::vector<NameCell>& cells) {
  // Returns the number added, 0 when declined, or -1 when the user cancels at an ambiguous name.
  // Records added before a cancel stay in the database.
  std::string nbo = Organisation();
  if (MsgBox("Add Visitors (marked in yellow) to Player Database?\n(Visitors entered by " + nbo +
                 " number would have been automatically added)",
             Buttons::YesNo, Icon::Question) != Answer::Yes)
    return 0;
  int added = 0;
  for (const NameCell& cell : cells) {
    std::string name = Trim(cell.shown);
    if (name.empty()) continue;
    if (CellStatus(cell) != NameStatus::Visitor) continue;  // the rows marked in yellow
    SplitNameResult n = SplitName(name);
    // A name matching more than one record is not added, because it cannot be told which record is
    // meant.
    if (PlayersNamed(n.forename, n.surname).size() > 1) {
      if (MsgBox("Warning: " + name + " needs manual update as there are multiple entries in the Player Database!",
                 Buttons::OKCancel, Icon::Warning, Answer::OK) != Answer::OK)
        return -1;
      continue;
    }
    if (AddTypedPlayer(name)) ++added;
  }
  MsgBox("Update complete");
  return added;
}

bool UpdateOnePlayer(const NameCell& cell) {
  std::string name = Trim(cell.shown);
  if (name.empty()) {
    MsgBox("Please supply Name");
    return false;
  }
  SplitNameResult n = SplitName(name);
  if (PlayersNamed(n.forename, n.surname).size() > 1) {
    MsgBox("You must manually update the name " + name + " in the Player Database as there are multiple entries!");
    return false;
  }
  // A new record is added only when no record is found for the entry. When one is found, nothing
  // is written and success is still reported.
  MemberRecord r = GetNameDetails(CellEntry(cell));
  if (r.PID == 0 && !AddTypedPlayer(name)) return false;
  MsgBox("Update complete");
  return true;
}

std::vector<std::string> CombineNames(int event) {
  std::vector<std::string> names;
  // A multisession event's later sessions hold the same players again: session 1 lists them.
  const int session = Events(event).EventKind == kKindMultiSession ? 1 : 0;
  // Sections are read in order, each contributing players 1 to PlayerCount, capped at kMaxPlayers.
  for (const SectionRef& section : SessionSections(event, session)) {
    const EventRecord& s = *section.Record;
    for (int p = 1; p <= s.PlayerCount && p <= kMaxPlayers; ++p) names.push_back(s.PlayerNames[p]);
  }
  return names;
}

NameStatus StatusOf(const MemberRecord& player) {
  if (player.PID == 0) return NameStatus::Visitor;
  return ClubMemberFlag(player.ClubMember) == "Y" ? NameStatus::Member : NameStatus::ClubNonMember;
}

NameStatus CellStatus(const NameCell& cell) {
  if (cell.shown.empty()) return NameStatus::Blank;
  return StatusOf(GetNameDetails(CellEntry(cell)));
}

bool NamesReadOnly(int event, int session) {
  // Later sessions of a multisession event are read-only, because their names come from session 1.
  return event >= 1 && event <= kMaxEvents && Events(event).EventKind == kKindMultiSession && session > 1;
}

std::string SectionCaption(int eventNo) {
  if (eventNo < 1 || eventNo > kMaxEvents) return "";
  std::string name = TrimSpaces(Events(eventNo).SectionName);
  return name.empty() ? "Section " + std::to_string(eventNo) : name;
}

bool SaveNames(int n) {
  const EventRecord& event = Events(n);
  // For a linked multisession event with a saved link, the names are copied to the other sessions
  // first. A failed copy returns false before the event is backed up.
  if (event.EventKind == kKindMultiSession && event.LinkSaved && Linked()) {
    bool copied = false;
    Guarded("SetMultiSessionNames", "modLinks", Where::Module, [&] { copied = SetMultiSessionNames(); });
    if (!copied) return false;
  }
  return BackupEvent(n);
}

}  // namespace marvolt
