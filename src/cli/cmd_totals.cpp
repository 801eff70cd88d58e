// totals N [--sessions LOW-HIGH] [--exclude-adjustments] [--handicapped] [--by direction|section]:
// scores every board of event N, totals and ranks its players, and prints one CSV row per player
// index. Without --by the whole field is ranked as one; with it each direction (by the seat of a
// player's first round) or each section is ranked on its own.
#include <cstdio>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "scoring/Rounding.h"
#include "scoring/modTotals.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// The value is rounded half away from zero to two decimals. A value that prints as "-0.00", such
// as -0.001, is written as "0.00".
std::string Fixed2(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", RoundHalfAwaySingle(v, 2));
  std::string s = buf;
  return s == "-0.00" ? "0.00" : s;
}

// For example, "2-3" is accepted, while "3-2" and "0-2" are refused. "0-0", like no range at all,
// means the whole event.
bool ParseRange(const std::string& text, int& low, int& high) {
  const std::size_t dash = text.find('-');
  return dash != std::string::npos && ParseInt(text.substr(0, dash), low) && ParseInt(text.substr(dash + 1), high) &&
         low >= 0 && high >= low && (low != 0 || high == 0);
}

int Fail(const std::string& message) {
  MsgBox(message, Buttons::OK, Icon::Warning);
  return kError;
}

int Run(CliContext& c) {
  std::string rangeText, by;
  const bool hasRange = c.TakeOption("--sessions", rangeText);
  const bool hasBy = c.TakeOption("--by", by);
  const bool exclude = c.TakeFlag("--exclude-adjustments");
  const bool handicapped = c.TakeFlag("--handicapped");
  int n = 0, low = 0, high = 0;
  // The event number must be within 1..kMaxEvents before the event is loaded.
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents) return kUsage;
  if (hasRange && !ParseRange(rangeText, low, high)) return kUsage;
  if (hasBy && by != "direction" && by != "section") return kUsage;
  if (!LoadEvent(n)) return kError;
  const EventRecord& event = Events(n);
  const std::string name = "Event " + std::to_string(n);
  if (event.EventNo == 0) return Fail(name + " does not exist");
  if (event.EventKind == kKindMultiSession) {
    // Only the top of the range is checked against the session count, which is taken as 1 when the
    // event holds none.
    if (high > std::max<int>(event.SessionCount, 1)) return Fail(name + " has no session " + std::to_string(high));
  } else if (low != 0) {
    // Any other event plays only its own session.
    const int own = std::max<int>(event.SessionNo, 1);
    // For example, a single-session event with SessionNo 2 accepts "2-2" and runs as 0..0. With
    // "1-2" it fails and names session 1.
    if (low != own || high != own) return Fail(name + " has no session " + std::to_string(low != own ? low : high));
    low = high = 0;
  }

  EventTotals t = GetTotals(n, low, high, exclude);
  // A player is marked once some group ranks them. Slot 0 is unused.
  std::vector<char> grouped(static_cast<std::size_t>(t.PlayerCount) + 1, 0);
  // GetRanks fills t.RankTied for the players of one group, so each direction or section is ranked
  // against itself alone.
  auto rank = [&](const std::vector<int>& players) {
    GetRanks(t, players, handicapped);
    for (int j : players)
      if (j >= 1 && j <= t.PlayerCount) grouped[static_cast<std::size_t>(j)] = 1;
  };
  if (by == "direction") {
    const DirectionGroups groups = FindDirectionGroups(n);
    for (const std::vector<int>& g : groups.Players) rank(g);
  } else if (by == "section") {
    for (const SectionGroup& g : FindSectionGroups(n)) rank(g.Players);
  } else {
    // Without --by, every player index is ranked in a single group.
    rank([&] {
      std::vector<int> all;
      for (int j = 1; j <= t.PlayerCount; ++j) all.push_back(j);
      return all;
    }());
  }

  std::cout << "Index,Section,Player,Name,Total,Unfactored,Max,Boards,Adjust,Carry,Percent,Rank\n";
  for (int j = 1; j <= t.PlayerCount; ++j) {
    // The rank column stays empty for a player in no group or with no rank above 0.
    const bool ranked = grouped[static_cast<std::size_t>(j)] && t.RankTied[j] > 0;
    // The names are decoded before the CSV escaping.
    std::cout << j << ',' << CsvField(t.Section[j]) << ',' << t.PlayerNo[j] << ',' << CsvField(DecodeNumber(t.Names[j]))
              << ',' << Fixed2(t.TotalScore[j]) << ',' << Fixed2(t.UnfactoredTotal[j]) << ',' << t.MaxScore[j] << ','
              << t.BoardsPlayed[j] << ',' << Fixed2(t.AdjustByPlayer[j]) << ',' << Fixed2(t.CarryForward[j]) << ','
              << Fixed2(t.Percent[j]) << ',' << (ranked ? std::to_string(t.RankTied[j]) : std::string()) << '\n';
  }
  return kOK;
}

CliRegistrar reg({"totals"},
                 "totals N [--sessions LOW-HIGH] [--exclude-adjustments] [--handicapped] [--by direction|section]", Run);

}  // namespace
}  // namespace marvolt::cli
