/*
 * Moves the per-player properties of an event component between its record and the editing grid,
 * checks what is typed, and builds the arrays and tables that other modules read.
 * RetrieveProperties fills a PropertyGrid from the record. SaveProperties runs CheckProperties
 * first and writes back only when no row is refused. ImportCarryForward changes only the grid's
 * C/F cells, so a save must follow it. The overall arrays are indexed by WalkPlayers' running
 * count, which numbers players section by section in list order from 1, using session 1's sections
 * for a multisession event.
 */
#include "setup/modProperties.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "platform/numbers.h"
#include "platform/text.h"
#include "players/modCodeTables.h"
#include "reports/ReportWriter.h"
#include "reports/modFlex.h"
#include "scoring/Rounding.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt {
namespace {

bool IsMultiSession(int n) { return Events(n).EventKind == kKindMultiSession; }

// The components whose session-1 values the arrays read.
std::vector<SectionRef> FirstSessionSections(int n) { return SessionSections(n, IsMultiSession(n) ? 1 : 0); }

// Zero gives an empty cell, so a blank entry and 0 look alike. to_chars writes the shortest text
// that reads back as the same float (1.5f gives "1.5"), and a failed conversion also gives "".
std::string AmountText(float v) {
  if (v == 0) return {};
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string{};
}

// The count is clamped to 0..kMaxPlayers, so a negative or oversized PlayerCount never drives a
// loop past the per-player arrays' bound.
int PlayersOf(const EventRecord& r) { return std::clamp<int>(r.PlayerCount, 0, kMaxPlayers); }

// Calls f(record, player, overall index) for every player of the sections in order.
template <class F>
void WalkPlayers(const std::vector<SectionRef>& sections, F f) {
  // The count runs on across sections: sections of 10 and 12 players give indices 1..10, then
  // 11..22.
  int index = 0;
  for (const SectionRef& s : sections)
    for (int p = 1; p <= PlayersOf(*s.Record); ++p) f(*s.Record, p, ++index);
}

// The entries of the overall arrays (element 0 unused): room for every index any session of the
// event reaches, and never less than 2000 players.
std::size_t OverallSize(int n) {
  int players = std::max<int>(Events(n).PlayerCount, 0);
  int listed = 0;
  // This sums the components of every session, so the size covers the indices of any single
  // session.
  for (int e : AllComponents(n)) listed += PlayersOf(Events(e));
  // The +1 keeps element 0 unused; an event of 30 players still gets 2001 entries.
  return static_cast<std::size_t>(std::max({kMaxOverallPlayers, players, listed})) + 1;
}

std::string NumberError(const std::string& text) {
  double v;
  // A blank text is accepted as no value; only text that ParseDecimal rejects gets a message.
  if (Trim(text).empty() || ParseDecimal(text, v)) return {};
  return text + " is a Non-Numeric Entry";
}

}  // namespace

std::vector<std::string> PropertyHeadings(bool allColumns) {
  // Player..Adj come first in both layouts, so their column positions never move.
  if (!allColumns) return {"Player", "Name", "Miss", "Adj"};
  return {"Player", "Name", "Miss", "Adj", "Cat", "Str", "NGx", "C/F"};
}

// Only sessions after the first of a multisession event get the reduced columns.
bool AllPropertyColumns(int n, int s) { return !(IsMultiSession(n) && s > 1); }

PropertyGrid RetrieveProperties(int event, int component, bool allColumns) {
  PropertyGrid g;
  g.event = event;
  g.component = component;
  g.allColumns = allColumns;
  const EventRecord& r = Events(component);
  // Row i holds player i+1; ImportCarryForward relies on this when it maps PLAYER_NUMBER to a row.
  for (int p = 1; p <= PlayersOf(r); ++p) {
    PropertyRow row;
    row.player = p;
    // A stored national number is shown as the name it decodes to.
    row.name = DecodeNumber(r.PlayerNames[p]);
    row.missing = r.PlayerMissing[p] != 0;
    row.adjust = AmountText(r.PlayerAdjust[p]);
    // In a reduced grid the hidden fields keep their defaults (empty or false).
    if (allColumns) {
      row.category = TrimSpaces(r.PlayerCategory[p]);
      row.strat = TrimSpaces(r.PlayerStratLevel[p]);
      row.ngx = r.PlayerNGx[p] != 0;
      row.carry = AmountText(r.PlayerCarry[p]);
    }
    g.rows.push_back(std::move(row));
  }
  return g;
}

std::string AdjustEntryError(const std::string& text) {
  if (std::string e = NumberError(text); !e.empty()) return e;
  double v = 0;
  // The range check runs only after the number check. The bound is inclusive: 32768 is accepted
  // and 32768.01 is refused.
  if (ParseDecimal(text, v) && std::fabs(v) > 32768) return text + " is an Invalid Adjust";
  return {};
}

std::string CarryEntryError(const std::string& text) {
  if (std::string e = NumberError(text); !e.empty()) return e;
  // A single holds the value; one beyond its range is no carry-forward either.
  double v = 0;
  if (ParseDecimal(text, v) && std::fabs(v) > 1e30) return text + " is a Non-Numeric Entry";
  return {};
}

float StoredAmount(const std::string& text) {
  double v = 0;
  // A blank or unparsable text gives 0. Halves round away from zero: 0.125 becomes 0.13 and -0.125
  // becomes -0.13, then the result is narrowed to float.
  if (Trim(text).empty() || !ParseDecimal(text, v)) return 0;
  return static_cast<float>(RoundHalfAway(v, 2));
}

PropertyRefusal CheckProperties(const PropertyGrid& grid) {
  // Rows are checked in order, Adj before C/F in the same row, so the first failing cell is the
  // one reported.
  for (std::size_t i = 0; i < grid.rows.size(); ++i) {
    const PropertyRow& row = grid.rows[i];
    if (std::string e = AdjustEntryError(row.adjust); !e.empty()) return {static_cast<int>(i), e};
    if (grid.allColumns)
      if (std::string e = CarryEntryError(row.carry); !e.empty()) return {static_cast<int>(i), e};
  }
  return {};
}

PropertyRefusal SaveProperties(const PropertyGrid& grid) {
  // Checking up front means a refusal leaves the record untouched, even for the rows before the
  // refused one.
  PropertyRefusal refusal = CheckProperties(grid);
  if (refusal.row >= 0) return refusal;
  EventRecord& r = Events(grid.component);
  bool stratTyped = false;
  for (const PropertyRow& row : grid.rows) {
    const int p = row.player;
    // A row whose player lies outside 1..kMaxPlayers is skipped, not refused.
    if (p < 1 || p > kMaxPlayers) continue;
    r.PlayerAdjust[p] = StoredAmount(row.adjust);
    r.PlayerMissing[p] = row.missing ? kMissingMark : 0;
    // A reduced grid writes only the adjustment and the missing mark; the component's other
    // columns stay as they were.
    if (!grid.allColumns) continue;
    r.PlayerCategory[p] = TrimSpaces(row.category).substr(0, 4);
    std::string strat = TrimSpaces(row.strat);
    // Only the first character is kept, in capitals: " c2 " is stored as "C".
    strat = strat.empty() ? std::string{} : Upper(strat.substr(0, 1));
    // The new letter is compared with the trimmed stored letter before it is overwritten; any
    // change, clearing included, counts as typed.
    if (strat != TrimSpaces(r.PlayerStratLevel[p])) stratTyped = true;
    r.PlayerStratLevel[p] = strat;
    r.PlayerNGx[p] = row.ngx ? kNGxMark : 0;
    r.PlayerCarry[p] = StoredAmount(row.carry);
  }
  // StratOption goes on the event the screen was opened on, not on the component shown.
  if (stratTyped && grid.event >= 1 && grid.event <= kMaxEvents) Events(grid.event).StratOption = 1;
  return {};
}

std::string ImportCarryForward(PropertyGrid& grid, const std::filesystem::path& file) {
  pugi::xml_document doc;
  // The default parse leaves the document type alone and expands only the five predefined and
  // the numeric character references.
  if (!doc.load_file(file.c_str(), pugi::parse_default)) return "XML File Load failed";
  // find_node searches the whole tree in document order, so PARTICIPANTS need not be the root, and
  // the first one found is used.
  pugi::xml_node participants =
      doc.find_node([](pugi::xml_node n) { return n.type() == pugi::node_element && std::string_view(n.name()) == "PARTICIPANTS"; });
  // An element with only text inside counts as having no child nodes.
  if (!participants || !participants.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
    return "Unexpected XML format - PARTICIPANTS has no child nodes";
  // Only PLAYER children are read; any other children of PARTICIPANTS are ignored.
  for (pugi::xml_node player : participants.children("PLAYER")) {
    const std::string number = Trim(player.child_value("PLAYER_NUMBER"));
    int p = 0;
    if (!ParseWholeNumber(number, p) || p < 1) return "Player Number " + number + " is not valid";
    // A number past the last row stops the import; rows already filled keep their new values.
    if (p > static_cast<int>(grid.rows.size())) return "Player Number " + number + " too large";
    double total = 0;
    // A PLAYER with no TOTAL_SCORE children totals 0, which clears its cell.
    for (pugi::xml_node score : player.children("TOTAL_SCORE")) {
      double v = 0;
      const std::string text = Trim(score.child_value());
      if (!ParseDecimal(text, v)) return "Player Number " + number + ": " + text + " is a Non-Numeric Entry";
      total += v;
    }
    char buf[32];
    // Scores of 12.5 and -3.25 sum to 9.25, so the cell reads "9.25".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, RoundHalfAway(total, 2));
    grid.rows[static_cast<std::size_t>(p - 1)].carry = ec == std::errc() ? std::string(buf, end) : std::string{};
    // This is tested on the unrounded sum, and it leaves the cell blank just as AmountText does
    // for a stored 0.
    if (total == 0) grid.rows[static_cast<std::size_t>(p - 1)].carry.clear();
  }
  return {};
}

FlexTable PropertiesFlex(int n, bool withRank, bool withStrat) {
  FlexTable t;
  // Five columns, one for each heading of every block.
  t.FlexReset("Properties", 5);
  t.FlexTitleRow("Properties");
  auto headings = [&t](std::initializer_list<const char*> texts) {
    t.FlexNewRow();
    for (const char* h : texts) t.FlexHeadingCell(h);
  };
  auto row = [&t](std::initializer_list<std::string> cells) {
    t.FlexNewRow();
    for (const std::string& c : cells) t.FlexCell(c);
  };
  // These two rows, plus the row that headings() starts, give the two empty rows between blocks.
  auto gap = [&t] {
    t.FlexNewRow();
    t.FlexNewRow();
  };

  headings({"Player", "Name", "Strat Level", "Category", "Carry"});
  // The first block numbers players by overall index; the later blocks show each player's number
  // within his section.
  WalkPlayers(FirstSessionSections(n), [&](const EventRecord& r, int p, int index) {
    std::string name;
    // A blank name skips the database look-up and falls to the split-name branch.
    MemberRecord m = TrimSpaces(r.PlayerNames[p]).empty() ? MemberRecord{} : GetNameDetails(r.PlayerNames[p]);
    if (m.PID != 0) {
      name = TrimSpaces(m.FirstName) + " " + TrimSpaces(m.Surname);
      if (withRank) name += " (" + MasterPointLevel(m.MPRank) + ")";
      if (withStrat) name += " [" + TrimSpaces(m.Strat) + "]";
    } else {
      SplitNameResult split = SplitName(DecodeNumber(r.PlayerNames[p]));
      // Trim removes the joining space when the forename or the surname is empty.
      name = Trim(split.forename + " " + split.surname);
    }
    row({std::to_string(index), name, TrimSpaces(r.PlayerStratLevel[p]), TrimSpaces(r.PlayerCategory[p]),
         AmountText(r.PlayerCarry[p])});
  });

  // Every component of the event, every session.
  std::vector<const EventRecord*> all;
  // Every session's components are listed, so a player adjusted in several sessions appears once
  // per session.
  for (int e : AllComponents(n)) all.push_back(&Events(e));
  auto block = [&](const char* last, auto wanted, auto value) {
    gap();
    headings({"Player", "Names", "Session", "Section", last});
    for (const EventRecord* r : all)
      for (int p = 1; p <= PlayersOf(*r); ++p)
        if (wanted(*r, p))
          row({std::to_string(p), DecodeNumber(r->PlayerNames[p]), std::to_string(r->SessionNo),
               TrimSpaces(r->SectionName), value(*r, p)});
  };
  block("Adjust ", [](const EventRecord& r, int p) { return r.PlayerAdjust[p] != 0; },
        [](const EventRecord& r, int p) { return AmountText(r.PlayerAdjust[p]); });
  block("Missing", [](const EventRecord& r, int p) { return r.PlayerMissing[p] != 0; },
        [](const EventRecord&, int) { return std::string("Missing"); });
  t.FlexResize(kFlexKeepAlignment);
  t.GridFileName = "Properties";
  return t;
}

namespace {
std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}
std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
}  // namespace

void DisplayAdjusts(ReportWriter& w, int n) {
  w.PrintTableStart(false);
  w.RowStart(RowColour::Title);
  // Across the whole table; in CSV one field with no empty ones after it.
  if (w.html()) w.Write("<TD ALIGN=CENTER COLSPAN=100%>ADJUSTMENTS</TD>");
  else w.CellCentreColSpan("ADJUSTMENTS", 0);
  w.RowEnd();
  w.RowStart(RowColour::Heading);
  for (const char* h : {"Player", "  Session", "  Section", "  Adjust ", "    Names"}) w.CellTH(h);
  w.RowEnd();
  for (int e : AllComponents(n)) {
    const EventRecord& r = Events(e);
    for (int p = 1; p <= PlayersOf(r); ++p) {
      if (r.PlayerAdjust[p] == 0) continue;
      w.RowStart(RowColour::Data);
      // For player 7 this cell is "   7  ", which keeps the text report's columns under the padded
      // headings.
      w.CellLeft(" " + PadLeft(std::to_string(p), 3) + "  ");
      w.CellLeft("    " + PadLeft(std::to_string(r.SessionNo), 5));
      w.CellLeft("  " + PadRight(TrimSpaces(r.SectionName), 7));
      w.CellLeft("  " + PadLeft(AmountText(r.PlayerAdjust[p]), 4) + "       ");
      w.CellLeft(DecodeNumber(r.PlayerNames[p]));
      w.RowEnd();
    }
  }
  w.TableEnd();
  if (w.text()) w.EndLine();
}

std::string SetStratLevel(const std::string& stored) {
  // A blank entry gives "A" without a database look-up.
  if (TrimSpaces(stored).empty()) return "A";
  MemberRecord m = GetNameDetails(stored);
  std::string letter = m.PID != 0 ? Upper(TrimSpaces(m.Strat)) : std::string{};
  // The database letter is upper-cased and cut to one character: " b" gives "B".
  return letter.empty() ? "A" : letter.substr(0, 1);
}

std::string CategoryForStrat(const std::string& letter) {
  if (letter == "B") return "B";
  if (letter == "C") return "BC";
  if (letter == "D") return "BCD";
  // Any other letter, lower case included, gives no flags; SetStratLevel always passes capitals.
  return {};
}

void SetDefaultStrats(int n, bool copyCategories) {
  int index = 0;
  for (const SectionRef& s : FirstSessionSections(n)) {
    EventRecord& r = Events(s.EventNo);
    // Once the overall count passes 2000, the loop stops, so players beyond the 2000th keep their
    // strat and category.
    for (int p = 1; p <= PlayersOf(r) && ++index <= kMaxOverallPlayers; ++p) {
      std::string letter = SetStratLevel(r.PlayerNames[p]);
      r.PlayerStratLevel[p] = letter;
      if (copyCategories) r.PlayerCategory[p] = CategoryForStrat(letter);
    }
  }
  // This is set even when the event has no players.
  Events(n).StratOption = 1;
}

AdjustArray SetArrayAdjust(int n, int s, const LinkedPlayerMap& linked, bool none) {
  AdjustArray a;
  // The array is sized before the none check, so callers always get a full-length array.
  a.AdjustByPlayer.assign(OverallSize(n), 0.0f);
  if (none) return a;
  const bool multi = IsMultiSession(n);
  const int sessions = multi ? std::max<int>(Events(n).SessionCount, 1) : 1;
  for (int j = 1; j <= sessions; ++j) {
    // A non-zero s limits a multisession event to that session; any other event makes a single
    // pass whatever s is.
    if (s != 0 && multi && j != s) continue;
    WalkPlayers(SessionSections(n, multi ? j : 0), [&](const EventRecord& r, int p, int index) {
      if (r.PlayerAdjust[p] == 0) return;
      // linked maps session j's index to the overall index, so a player's adjustments in several
      // sessions add up in one entry; for example, player 5 of session 2 mapped to 3 adds to entry
      // 3.
      int to = linked ? linked(j, index) : index;
      // A target of 0 (the skip value) or one beyond the array is dropped.
      if (to < 1 || static_cast<std::size_t>(to) >= a.AdjustByPlayer.size()) return;
      a.AdjustByPlayer[static_cast<std::size_t>(to)] += r.PlayerAdjust[p];
    });
  }
  // HasAdjust is true here even when every adjustment is 0; only none leaves it false.
  a.HasAdjust = true;
  return a;
}

std::vector<bool> SetArrayMissing(int n, int s, const LinkedPlayerMap& linked) {
  std::vector<bool> missing(OverallSize(n), false);
  const bool multi = IsMultiSession(n);
  // s of 0 reads session 1.
  const int j = s == 0 ? 1 : s;
  WalkPlayers(SessionSections(n, multi ? j : 0), [&](const EventRecord& r, int p, int index) {
    if (r.PlayerMissing[p] == 0) return;
    // Unlike SetArrayAdjust, the map is used only for a multisession event.
    int to = multi && linked ? linked(j, index) : index;
    if (to >= 1 && static_cast<std::size_t>(to) < missing.size()) missing[static_cast<std::size_t>(to)] = true;
  });
  return missing;
}

std::vector<std::string> SetArrayCategory(int n) {
  std::vector<std::string> cat(OverallSize(n), std::string(4, ' '));
  WalkPlayers(FirstSessionSections(n), [&](const EventRecord& r, int p, int index) {
    std::string c = r.PlayerCategory[p].substr(0, 4);
    // Short categories are padded to four characters: "B" becomes "B   ".
    c.resize(4, ' ');
    cat[static_cast<std::size_t>(index)] = c;
  });
  return cat;
}

std::vector<std::string> SetArrayStratLevel(int n) {
  std::vector<std::string> strat(OverallSize(n), "A");
  WalkPlayers(FirstSessionSections(n), [&](const EventRecord& r, int p, int index) {
    std::string letter = TrimSpaces(r.PlayerStratLevel[p]);
    if (!letter.empty()) strat[static_cast<std::size_t>(index)] = Upper(letter.substr(0, 1));
  });
  return strat;
}

std::vector<uint8_t> SetArrayNGSExempt(int n) {
  std::vector<uint8_t> ngx(OverallSize(n), 0);
  WalkPlayers(FirstSessionSections(n), [&](const EventRecord& r, int p, int index) {
    // The stored byte is copied as it is, so a marked player holds kNGxMark (255).
    ngx[static_cast<std::size_t>(index)] = r.PlayerNGx[p];
  });
  return ngx;
}

CarryArray SetArrayCarry(int n) {
  CarryArray c;
  c.CarryForward.assign(OverallSize(n), 0.0f);
  WalkPlayers(FirstSessionSections(n), [&](const EventRecord& r, int p, int index) {
    // The first non-zero carry sets HasCarry; zero entries leave the default.
    if (r.PlayerCarry[p] == 0) return;
    c.CarryForward[static_cast<std::size_t>(index)] = r.PlayerCarry[p];
    c.HasCarry = true;
  });
  return c;
}

NBOArray SetArrayNBO(int n) {
  NBOArray a;
  // These arrays have a fixed 2001 entries rather than being sized by OverallSize.
  a.numbers.assign(kMaxOverallPlayers + 1, " ");
  a.ranks.assign(kMaxOverallPlayers + 1, 0);
  const std::vector<std::string> names = CombineNames(n);
  // CombineNames is 0-based, so names[i] fills entry i+1, and only the first 2000 names are read.
  for (std::size_t i = 0; i < names.size() && i < kMaxOverallPlayers; ++i) {
    if (TrimSpaces(names[i]).empty()) continue;
    MemberRecord m = GetNameDetails(names[i]);
    if (m.PID == 0) continue;
    std::string number = Upper(TrimSpaces(m.NBONo));
    // A blank national number is stored as the same single space used for an unnamed player.
    a.numbers[i + 1] = number.empty() ? " " : number;
    a.ranks[i + 1] = m.MPRank;
  }
  return a;
}

}  // namespace marvolt
