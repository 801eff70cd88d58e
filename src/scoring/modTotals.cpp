/*
 * Builds an event's totals, percentages and ranks from its traveller lines, and also its seating
 * record and ranking groups. GetTotals chooses the single-session or multisession path. Each path
 * fills the match-point tables, sums line values per player index with GetTotalMPs, scales them
 * with FactorTotals and adds adjustments. GetTotals then fills names, missing flags, section
 * listing, categories and carry-forward, and finally calls GetPercents. Player indices run from 1
 * across the sections in list order, using the offsets from Offsets. Reset must size an
 * EventTotals before anything is written into it. GetRanks recomputes percentages itself before
 * ranking.
 */
#include "scoring/modTotals.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/errors.h"
#include "platform/text.h"
#include "scoring/Rounding.h"
#include "setup/modNames.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace {

constexpr const char* kModule = "modTotals";

// Negative or oversized player counts are clamped to between 0 and kMaxPlayers.
int PlayersOf(const EventRecord& r) { return std::clamp<int>(r.PlayerCount, 0, kMaxPlayers); }

// offsets[i]: the players of the sections before section i; offsets.back(): all of them.
std::vector<int> Offsets(const std::vector<SectionRef>& sections) {
  // For example, sections of 10 and 8 players give offsets {0, 10, 18}, so player 3 of the second
  // section has index 13. A section with no record contributes 0 players.
  std::vector<int> o(sections.size() + 1, 0);
  for (std::size_t i = 0; i < sections.size(); ++i)
    o[i + 1] = o[i] + (sections[i].Record ? PlayersOf(*sections[i].Record) : 0);
  return o;
}

float Round2(float x) { return static_cast<float>(RoundHalfAwaySingle(x, 2)); }

template <class T>
T Element(const std::vector<T>& v, int j, T fallback) {
  return j >= 0 && static_cast<std::size_t>(j) < v.size() ? v[static_cast<std::size_t>(j)] : fallback;
}

// Depends on the method constants being ordered so that the IMP methods lie between kCrossImpsNF
// and kButler, with kAggregate excluded from that range.
bool IsImpMethod(int method) { return method >= kCrossImpsNF && method <= kButler && method != kAggregate; }

}  // namespace

// Every per-player vector gets players + 1 entries, and index 0 is never used. SessionTotal[j]
// holds sessions 1 to SessionCount, and SessionCount is at least 1. The flags and Ranks are also
// cleared, so a reused object starts empty.
void EventTotals::Reset(int players, int sessions) {
  PlayerCount = std::max(players, 0);
  SessionCount = std::max(sessions, 1);
  const std::size_t n = static_cast<std::size_t>(PlayerCount) + 1;
  TotalScore.assign(n, 0.0f);
  UnfactoredTotal.assign(n, 0.0f);
  MaxScore.assign(n, 0);
  BoardsPlayed.assign(n, 0);
  SitOutCredit.assign(n, 0);
  AdjustByPlayer.assign(n, 0.0f);
  CarryForward.assign(n, 0.0f);
  Missing.assign(n, 0);
  Category.assign(n, std::string(4, ' '));
  Names.assign(n, std::string());
  Section.assign(n, std::string());
  PlayerNo.assign(n, 0);
  Percent.assign(n, 0.0f);
  RankKey.assign(n, 0.0f);
  Handicap.assign(n, 0.0f);
  RankTied.assign(n, 0);
  AggPercent.assign(n, 0.0f);
  NoMaximum.assign(n, 0);
  SessionTotal.assign(n, std::vector<float>(static_cast<std::size_t>(SessionCount) + 1, 0.0f));
  MaxBoardsPlayed = 0;
  HasAdjust = false;
  HasCarry = false;
  Ranks = Ranking{};
}

// ---------------------------------------------------------------------------------------------
// Totals

bool GetMatchPoints(const ScoringView& view, MatchPointTables& tables) {
  // The field size is the same for every board: counted once, not fifty times.
  ScoringView counted = view;
  counted.KnownFieldSize = FieldSize(view);
  // Stops at the first board that SetMatchPoints reports failed, leaving later boards uncomputed.
  for (int b = 1; b <= kMaxBoards; ++b)
    if (!SetMatchPoints(counted, b, tables)) return false;
  return true;
}

void GetTotalMPs(const ScoringView& view, const MatchPointTables& tables, EventTotals& t) {
  const int method = view.Options.Scoring;
  const bool aggregate = method == kAggregate;
  const bool matchPoints = method == kPairs || method == kUSPairs;
  const std::vector<int> offsets = Offsets(view.Sections);
  // Limited to t's size, so a view with more players than t was sized for never writes past t's
  // vectors.
  const int players = std::min(offsets.back(), t.PlayerCount);
  // Only these four totals are cleared here; every other field keeps whatever it already held.
  for (int j = 1; j <= players; ++j) {
    t.TotalScore[j] = 0;
    t.MaxScore[j] = 0;
    t.BoardsPlayed[j] = 0;
    t.SitOutCredit[j] = 0;
  }

  // The aggregate method walks every section over the boards of the longest one: a section
  // without a board takes its datum as sit-out credit.
  int aggregateBoards = 0;
  for (const SectionRef& sec : view.Sections)
    if (sec.Record) aggregateBoards = std::max<int>(aggregateBoards, sec.Record->LastBoard);
  aggregateBoards = std::min(aggregateBoards, kMaxBoards);

  // Calls f(index, number, northSouth) for each seated player of a line that has an index.
  auto forPlayers = [&](const EventRecord& r, int offset, const TravellerRow& line, auto&& f) {
    const int seated[4] = {line.North, line.South, line.East, line.West};
    for (int k = 0; k < 4; ++k) {
      const int p = seated[k];
      // Empty seats and numbers outside the section are skipped. k below 2 means North or South,
      // which take the line's NS value.
      if (p < 1 || p > PlayersOf(r) || offset + p > players) continue;
      f(offset + p, p, k < 2);
    }
  };

  // Both passes walk the sections in list order and each section's boards in order: the
  // aggregate method every section over the event's largest last board, the others each over its own.
  auto forEachBoard = [&](auto&& f) {
    for (std::size_t i = 0; i < view.Sections.size(); ++i) {
      const SectionRef& sec = view.Sections[i];
      if (!sec.Record) continue;
      const EventRecord& r = *sec.Record;
      const int lastBoard = aggregate ? aggregateBoards : std::min<int>(r.LastBoard, kMaxBoards);
      for (int b = 1; b <= lastBoard; ++b) f(sec, r, offsets[i], b);
    }
  };

  // First pass: the scored lines, and the aggregate sit-out credit.
  std::vector<char> present;
  forEachBoard([&](const SectionRef& sec, const EventRecord& r, int offset, int b) {
    const int top = tables.BoardTop(b);
    // Cleared for each board of each section, because the sit-out credit is decided board by
    // board.
    if (aggregate) present.assign(static_cast<std::size_t>(PlayersOf(r)) + 1, 0);
    const int rows = BoardLineCount(r, b);
    for (int row = 1; row <= rows; ++row) {
      const TravellerRow& line = r.Travellers[b][row];
      // A line with no result does not mark its players present. In the aggregate method they
      // therefore receive sit-out credit for that board.
      if (line.Score == kScoreNoResult) continue;
      // Assigned percentages still mark players present, but their value is added only in the
      // second pass, once the rates they may depend on are known.
      const bool artificial = line.Score >= 10000;
      const LineValue v = tables.LineResults(sec.EventNo, b, row);
      forPlayers(r, offset, line, [&](int j, int p, bool northSouth) {
        if (aggregate) present[static_cast<std::size_t>(p)] = 1;
        if (artificial) return;
        t.TotalScore[j] += northSouth ? v.NS : v.EW;
        t.MaxScore[j] += top;
        t.BoardsPlayed[j] += 1;
      });
    }
    if (aggregate) {
      const int datum = tables.BoardDatum(b);
      for (int p = 1; p <= PlayersOf(r) && offset + p <= players; ++p) {
        if (present[static_cast<std::size_t>(p)]) continue;
        // For example, with 6 tables, players 1 to 6 receive +datum and players 7 upward receive
        // -datum.
        t.SitOutCredit[offset + p] += p <= r.TableCount ? datum : -datum;
      }
    }
  });

  // Second pass: assigned percentages (00/00 included). A player awarded average plus whose own
  // rate is better keeps his own rate; one awarded average minus whose rate is worse is held to
  // it. The rate is the player's totals as they stand, this pass's earlier lines included.
  forEachBoard([&](const SectionRef& sec, const EventRecord& r, int offset, int b) {
    const int top = tables.BoardTop(b);
    const int rows = BoardLineCount(r, b);
    for (int row = 1; row <= rows; ++row) {
      const TravellerRow& line = r.Travellers[b][row];
      if (line.Score < 10000) continue;
      // The code is 10000 + NS × 100 + EW. For example, 16040 gives NS 60 and EW 40, and 10000 is
      // 00/00.
      const int nsPercent = (line.Score - 10000) / 100, ewPercent = line.Score % 100;
      const LineValue lv = tables.LineResults(sec.EventNo, b, row);
      forPlayers(r, offset, line, [&](int j, int, bool northSouth) {
        const int pct = northSouth ? nsPercent : ewPercent;
        const float v = northSouth ? lv.NS : lv.EW;
        float c = 0;
        if (matchPoints) {
          if (t.MaxScore[j] > 0) {
            const float rate = t.TotalScore[j] / static_cast<float>(t.MaxScore[j]);
            const double share = pct / 100.0;
            // An award of 60 or more with a better rate, or of 40 or less with a worse rate,
            // replaces v by the rate times top. For example, with top 10, a rate of 0.7 and an
            // award of 60, the board counts about 7. With no board scored yet (MaxScore 0) the
            // assigned value v stands.
            if ((pct > 59 && rate > share) || (pct < 41 && rate < share))
              c = static_cast<float>(RoundFromHalfSingle(rate * static_cast<float>(top), top / 2.0)) - v;
          }
        } else if (IsImpMethod(method)) {
          if (t.BoardsPlayed[j] > 0) {
            const float average = t.TotalScore[j] / static_cast<float>(t.BoardsPlayed[j]);
            // For example, 12 IMPs over 4 boards gives an average of 3. With an award of 60 the
            // board counts 3 instead of v.
            if ((pct > 59 && average > 2) || (pct < 41 && average < -2))
              c = static_cast<float>(RoundHalfAwaySingle(average, 4)) - v;
          }
        }
        // Every assigned line also adds a full top and a board played, exactly as a scored line
        // does.
        t.TotalScore[j] += v + c;
        t.MaxScore[j] += top;
        t.BoardsPlayed[j] += 1;
      });
    }
  });

  for (int j = 1; j <= players; ++j) t.TotalScore[j] = Round2(t.TotalScore[j]);
}

// Keeps the unscaled total in UnfactoredTotal. Only the factored methods, and only when some
// player's board count differs from player 1's, scale each total to MaxBoardsPlayed boards.
// Players with no boards are skipped, which avoids dividing by zero.
void FactorTotals(EventTotals& t) {
  t.MaxBoardsPlayed = 0;
  bool differ = false;
  for (int j = 1; j <= t.PlayerCount; ++j) {
    if (j > 1 && t.BoardsPlayed[j] != t.BoardsPlayed[1]) differ = true;
    t.MaxBoardsPlayed = std::max(t.MaxBoardsPlayed, static_cast<int>(t.BoardsPlayed[j]));
    t.UnfactoredTotal[j] = t.TotalScore[j];
  }
  const bool factored = t.Scoring == kButlerF || t.Scoring == kCrossImpsF || t.Scoring == kCrossImpsQ;
  if (factored && differ) {
    for (int j = 1; j <= t.PlayerCount; ++j) {
      if (t.BoardsPlayed[j] <= 0) continue;
      // The total holds 2 decimals: scaled in hundredths the factoring is an exact ratio.
      const int64_t hundredths = std::llround(RoundHalfAwaySingle(t.TotalScore[j], 2) * 100);
      // For example, a total of 12.34 over 20 boards with 24 the most played gives 1234 × 24 / 20
      // = 1480.8. That rounds to 1481, so the total becomes 14.81.
      const int64_t scaled = RoundRatioHalfAway(hundredths * t.MaxBoardsPlayed, t.BoardsPlayed[j]);
      t.TotalScore[j] = static_cast<float>(static_cast<double>(scaled) / 100);
    }
  }
  // The sit-out credit is added after factoring, so it is never scaled.
  if (t.Scoring == kAggregate)
    for (int j = 1; j <= t.PlayerCount; ++j) t.TotalScore[j] += static_cast<float>(t.SitOutCredit[j]);
}

namespace {

// Arrays shorter than the player count contribute 0 for the missing indices. TotalScore changes
// only when at least one adjustment is nonzero.
void AddAdjustments(EventTotals& t, const std::vector<AdjustArray>& gathered) {
  for (const AdjustArray& a : gathered) {
    for (int j = 1; j <= t.PlayerCount; ++j) {
      const float adj = Element(a.AdjustByPlayer, j, 0.0f);
      if (adj == 0) continue;
      t.AdjustByPlayer[j] += adj;
      t.HasAdjust = true;
    }
  }
  if (!t.HasAdjust) return;
  for (int j = 1; j <= t.PlayerCount; ++j) t.TotalScore[j] += t.AdjustByPlayer[j];
}

EventTotals NewTotals(int n) {
  EventTotals t;
  t.EventNo = n;
  t.Scoring = ScoringOptionsOf(Events(n)).Scoring;
  return t;
}

}  // namespace

EventTotals GetSingleTotals(int n, bool excludeAdjustments, MatchPointTables& tables) {
  EventTotals t = NewTotals(n);
  const ScoringView view = EventView(n, 0);
  t.Reset(Offsets(view.Sections).back(), 1);
  GetMatchPoints(view, tables);
  GetTotalMPs(view, tables, t);
  // Session 1's entry takes the total before factoring and adjustments.
  for (int j = 1; j <= t.PlayerCount; ++j) t.SessionTotal[j][1] = t.TotalScore[j];
  FactorTotals(t);
  AddAdjustments(t, {SetArrayAdjust(n, 0, {}, excludeAdjustments)});
  return t;
}

EventTotals GetMultiTotals(int n, int lowSession, int highSession, bool excludeAdjustments, MatchPointTables& tables) {
  EventTotals t = NewTotals(n);
  t.MultiSession = true;
  const Links links = SetLinks();
  t.Reset(links.players(), links.sessions());
  t.LowSession = lowSession;
  t.HighSession = highSession;
  // A lowSession of 0 means every session. Otherwise the range is clipped to run from 1 to the
  // number of linked sessions.
  const int first = lowSession == 0 ? 1 : std::max(lowSession, 1);
  const int last = lowSession == 0 ? links.sessions() : std::min(highSession, links.sessions());

  std::vector<float> running(static_cast<std::size_t>(t.PlayerCount) + 1, 0.0f);
  for (int s = first; s <= last; ++s) {
    const ScoringView view = EventView(n, s);
    // Holds the session's own local indices. The loop below moves each value onto the player's
    // overall index.
    EventTotals session;
    session.Scoring = t.Scoring;
    session.Reset(Offsets(view.Sections).back(), 1);
    GetMatchPoints(view, tables);
    GetTotalMPs(view, tables, session);
    for (int j = 1; j <= session.PlayerCount; ++j) {
      // LinkedPlayer maps a session's local index to the overall index; players who are not linked
      // are left out.
      const int d = links.LinkedPlayer(s, j);
      if (d < 1 || d > t.PlayerCount) continue;
      running[static_cast<std::size_t>(d)] += session.TotalScore[j];
      t.MaxScore[d] += session.MaxScore[j];
      t.BoardsPlayed[d] += session.BoardsPlayed[j];
      // The sit-out credit follows the player too: his datums belong to his overall index.
      t.SitOutCredit[d] += session.SitOutCredit[j];
      // The per-session figure is rounded but not factored or adjusted.
      t.SessionTotal[d][s] = Round2(session.TotalScore[j]);
    }
  }
  for (int d = 1; d <= t.PlayerCount; ++d) t.TotalScore[d] = Round2(running[static_cast<std::size_t>(d)]);
  // Factoring uses the boards played summed over every session in the range.
  FactorTotals(t);

  const LinkedPlayerMap linked = [&links](int s, int k) { return links.LinkedPlayer(s, k); };
  std::vector<AdjustArray> gathered;
  // The whole event's adjustments come from one call with session 0.
  if (lowSession == 0) {
    gathered.push_back(SetArrayAdjust(n, 0, linked, excludeAdjustments));
  } else {
    // Every session of the range brings its own adjustments.
    for (int s = first; s <= last; ++s) gathered.push_back(SetArrayAdjust(n, s, linked, excludeAdjustments));
  }
  AddAdjustments(t, gathered);
  return t;
}

EventTotals GetTotals(int n, int lowSession, int highSession, bool excludeAdjustments, MatchPointTables& tables) {
  EventTotals t;
  // An out-of-range event number returns default, unsized totals.
  if (n < 1 || n > kMaxEvents) return t;
  Guarded("GetTotals", kModule, Where::Module, [&] {
    const bool multi = IsMultiSessionEvent(n);
    std::vector<std::string> names = CombineNames(n);
    if (multi) {
      // The scope object stays alive for the whole multisession branch, while the totals, links
      // and missing flags are read.
      OpenEventScope open(n);
      t = GetMultiTotals(n, lowSession, highSession, excludeAdjustments, tables);
      const Links links = SetLinks();
      const LinkedPlayerMap linked = [&links](int s, int k) { return links.LinkedPlayer(s, k); };
      const std::vector<bool> missing = SetArrayMissing(n, lowSession, linked);
      for (int j = 1; j <= t.PlayerCount; ++j) t.Missing[j] = Element(missing, j, false);
    } else {
      t = GetSingleTotals(n, excludeAdjustments, tables);
      const std::vector<bool> missing = SetArrayMissing(n, 0);
      for (int j = 1; j <= t.PlayerCount; ++j) t.Missing[j] = Element(missing, j, false);
    }
    // CombineNames is indexed from 0, so player j takes entry j - 1.
    for (int j = 1; j <= t.PlayerCount; ++j) t.Names[j] = Element(names, j - 1, std::string());

    // The listing: each index's section and number (session 1's for a multisession event).
    const std::vector<SectionRef> sections = SessionSections(n, multi ? 1 : 0);
    const std::vector<int> offsets = Offsets(sections);
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const std::string name = TrimSpaces(sections[i].Record->SectionName);
      // Bounded by t.PlayerCount as well, so a listing larger than the totals is cut short.
      for (int p = 1; p <= PlayersOf(*sections[i].Record) && offsets[i] + p <= t.PlayerCount; ++p) {
        t.Section[offsets[i] + p] = name;
        t.PlayerNo[offsets[i] + p] = p;
      }
    }

    const std::vector<std::string> category = SetArrayCategory(n);
    const CarryArray carry = SetArrayCarry(n);
    for (int j = 1; j <= t.PlayerCount; ++j) {
      t.Category[j] = Element(category, j, std::string(4, ' '));
      t.CarryForward[j] = Element(carry.CarryForward, j, 0.0f);
      if (t.CarryForward[j] != 0) t.HasCarry = true;
    }
    // Run last so that Percent includes the carry-forward read just above.
    GetPercents(t);
  });
  return t;
}

// ---------------------------------------------------------------------------------------------
// Percentages and ranks

void GetPercents(EventTotals& t) {
  // For the non-match-point methods Percent is simply total plus carry-forward. For match points,
  // 130 out of a maximum of 200 gives 65.
  const bool matchPoints = t.IsMatchPointMethod();
  for (int j = 1; j <= t.PlayerCount; ++j) {
    const float sum = t.TotalScore[j] + t.CarryForward[j];
    if (!matchPoints) {
      t.Percent[j] = sum;
    } else if (t.MaxScore[j] != 0 && !t.NoMaximum[j]) {
      t.Percent[j] = sum / static_cast<float>(t.MaxScore[j]) * 100.0f;
    } else {
      // A carry-forward alone is taken as a percentage.
      t.Percent[j] = sum;
      // NoMaximum stays set, so later calls keep taking the sum as the percentage even though
      // MaxScore now reads 100.
      t.MaxScore[j] = 100;
      t.NoMaximum[j] = 1;
    }
  }
}

// Recomputes percentages first. The requested indices are filtered to the valid range, sorted and
// deduplicated, so ties are listed in ascending index order.
const Ranking& GetRanks(EventTotals& t, const std::vector<int>& players, bool handicapped) {
  GetPercents(t);
  std::vector<int> set;
  set.reserve(players.size());
  for (int j : players)
    if (j >= 1 && j <= t.PlayerCount) set.push_back(j);
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());

  std::vector<float> keys;
  keys.reserve(set.size());
  for (int j : set) {
    if (t.Missing[j]) {
      // A missing player keeps his key below every result, handicap or not.
      t.RankKey[j] = kMissingRankKey;
      continue;
    }
    t.RankKey[j] = t.Percent[j];
    if (handicapped) {
      float handicap = 0;
      const std::string entry = TrimSpaces(t.Names[j]);
      if (!entry.empty()) {
        // Only a member record with a nonzero PID supplies a handicap; any other entry ranks with
        // 0.
        const MemberRecord m = GetNameDetails(entry);
        if (m.PID != 0) handicap = m.Handicap;
      }
      t.Handicap[j] = handicap;
      t.RankKey[j] = t.Percent[j] + handicap;
    }
    keys.push_back(t.RankKey[j]);
  }
  // Keys are sorted in descending order, and missing players never enter the list.
  std::sort(keys.begin(), keys.end(), std::greater<float>());

  Ranking& ranks = t.Ranks;
  ranks.CompRanked.assign(keys.size() + 1, 0);
  ranks.EqualCompRank.assign(keys.size() + 1, 0);
  for (int j : set) {
    if (t.Missing[j]) {
      t.RankTied[j] = 0;
      continue;
    }
    // Ties share the best position of their group: the first equal key in the sorted list.
    const auto at = std::lower_bound(keys.begin(), keys.end(), t.RankKey[j], std::greater<float>());
    // For example, keys 70, 65, 65, 60 give ranks 1, 2, 2 and 4.
    const int r = static_cast<int>(at - keys.begin()) + 1;
    t.RankTied[j] = r;
    // Tied players fill consecutive positions starting at their shared rank. Two players at rank 2
    // take CompRanked[2] and [3], and EqualCompRank[2] ends at 2.
    ranks.CompRanked[static_cast<std::size_t>(r + ranks.EqualCompRank[static_cast<std::size_t>(r)])] = j;
    ++ranks.EqualCompRank[static_cast<std::size_t>(r)];
  }

  if (t.Scoring == kAggregate && !keys.empty()) {
    const int64_t m = static_cast<int64_t>(keys.size());
    for (int j : set) {
      if (t.Missing[j]) continue;
      const int64_t r = t.RankTied[j];
      const int64_t tied = ranks.EqualCompRank[static_cast<std::size_t>(r)];
      // ((m - (r + (tied - 1) / 2)) / m) x 100, in hundredths: 10000 (2 (m - r) - (tied - 1)) / 2m.
      const int64_t hundredths = RoundRatioHalfAway(10000 * (2 * (m - r) - (tied - 1)), 2 * m);
      t.AggPercent[j] = static_cast<float>(static_cast<double>(hundredths) / 100);
    }
  }
  return ranks;
}

const Ranking& GetRanks(EventTotals& t, int lowP, int highP, bool handicapped) {
  std::vector<int> players;
  // The range is clipped to run from 1 to PlayerCount; an empty range yields empty rankings.
  for (int j = std::max(lowP, 1); j <= std::min(highP, t.PlayerCount); ++j) players.push_back(j);
  return GetRanks(t, players, handicapped);
}

// ---------------------------------------------------------------------------------------------
// Sessions begun

int LastSessionStarted(int n) {
  // Counts the sessions begun consecutively from session 1 and stops at the first one without any
  // result. A session has begun once some line within its table count holds a North, an East and a
  // result. The result is 0 when none has begun.
  if (n < 1 || n > kMaxEvents) return 0;
  const bool multi = IsMultiSessionEvent(n);
  const int sessions = multi ? std::clamp<int>(Events(n).SessionCount, 1, kMaxSessions) : 1;
  auto begun = [](const std::vector<SectionRef>& sections) {
    for (const SectionRef& sec : sections) {
      if (!sec.Record) continue;
      const EventRecord& r = *sec.Record;
      const int rows = std::clamp<int>(r.TableCount, 0, kMaxRows);
      for (int b = 1; b <= std::min<int>(r.LastBoard, kMaxBoards); ++b)
        for (int row = 1; row <= rows; ++row) {
          const TravellerRow& line = r.Travellers[b][row];
          if (line.North != 0 && line.East != 0 && line.Score != kScoreNoResult) return true;
        }
    }
    return false;
  };
  int last = 0;
  for (int i = 1; i <= sessions; ++i) {
    if (!begun(SessionSections(n, multi ? i : 0))) break;
    last = i;
  }
  return last;
}

// ---------------------------------------------------------------------------------------------
// The seating record

SeatingRecord::SeatingRecord(int players, int sessions, int rounds)
    : players_(std::max(players, 0)), sessions_(std::max(sessions, 0)), rounds_(std::max(rounds, 0)) {
  // Entries are stored flat, player first, then session, then round.
  entries_.assign(static_cast<std::size_t>(players_) * sessions_ * rounds_, SeatEntry{});
  roundsInSession_.assign(static_cast<std::size_t>(sessions_) + 1, 0);
}

const SeatEntry& SeatingRecord::At(int j, int s, int l) const {
  static const SeatEntry empty;
  // Any index out of range returns one shared empty entry.
  if (j < 1 || j > players_ || s < 1 || s > sessions_ || l < 1 || l > rounds_) return empty;
  // For example, with 2 sessions and 4 rounds, player 2, session 1, round 3 is at (1 × 2 + 0) × 4
  // + 2 = 10.
  return entries_[(static_cast<std::size_t>(j - 1) * sessions_ + (s - 1)) * rounds_ + (l - 1)];
}

SeatEntry& SeatingRecord::Set(int j, int s, int l) {
  // Unlike At, this does no range check: callers must keep j, s and l within the sizes given to
  // the constructor.
  return entries_[(static_cast<std::size_t>(j - 1) * sessions_ + (s - 1)) * rounds_ + (l - 1)];
}

const std::string& SeatingRecord::SectionName(const SeatEntry& e) const {
  // An id outside the list falls back to the first name.
  return e.SectionId >= 0 && static_cast<std::size_t>(e.SectionId) < sectionNames_.size()
             ? sectionNames_[static_cast<std::size_t>(e.SectionId)]
             : sectionNames_[0];
}

int SeatingRecord::RoundsInSession(int s) const { return s >= 1 && s <= sessions_ ? roundsInSession_[s] : 0; }

// Names are never merged: each call appends a new entry and returns its index.
int SeatingRecord::AddSectionName(const std::string& name) {
  sectionNames_.push_back(name);
  return static_cast<int>(sectionNames_.size()) - 1;
}

void SeatingRecord::SetRoundsInSession(int s, int rounds) {
  if (s >= 1 && s <= sessions_) roundsInSession_[static_cast<std::size_t>(s)] = rounds;
}

namespace {

// Calls f(round, table, seated[4], set) for every table in play of a section's movement.
template <class F>
void ForEachTableInPlay(const EventRecord& r, F&& f) {
  const int rounds = std::clamp<int>(r.RoundCount, 0, kMaxRounds);
  const int tables = std::clamp<int>(r.TableCount, 0, kMaxTables);
  for (int l = 1; l <= rounds; ++l)
    for (int tb = 1; tb <= tables; ++tb) {
      const auto& slots = r.Seating[static_cast<std::size_t>(tb)][static_cast<std::size_t>(l)];
      // Set number 0 marks a table that is not in play, so it is skipped. Slots 1 to 4 hold North,
      // South, East and West.
      if (slots[5] == 0) continue;
      const int seated[4] = {slots[1], slots[2], slots[3], slots[4]};
      f(l, tb, seated, static_cast<int>(slots[5]));
    }
}

}  // namespace

SeatingRecord SetArrayPair(int n) {
  SeatingRecord rec;
  if (n < 1 || n > kMaxEvents) return rec;
  Guarded("SetArrayPair", kModule, Where::Module, [&] {
    const bool multi = IsMultiSessionEvent(n);
    std::vector<std::vector<SectionRef>> sessions;
    Links links;
    int players = 0;
    if (multi) {
      OpenEventScope open(n);
      links = SetLinks();
      players = links.players();
      for (int s = 1; s <= links.sessions(); ++s) sessions.push_back(SessionSections(n, s));
    } else {
      sessions.push_back(SessionSections(n, 0));
      // A single session's player count is the total across its sections.
      players = Offsets(sessions[0]).back();
    }
    int rounds = 0;
    for (const auto& session : sessions)
      for (const SectionRef& sec : session)
        rounds = std::max<int>(rounds, std::min<int>(sec.Record->RoundCount, kMaxRounds));
    rec = SeatingRecord(players, static_cast<int>(sessions.size()), rounds);

    for (int j = 1; j <= static_cast<int>(sessions.size()); ++j) {
      // Later sessions follow the players only through a saved line movement.
      if (multi && j > 1 && !Events(n).LinkSaved) continue;
      const std::vector<SectionRef>& sections = sessions[static_cast<std::size_t>(j - 1)];
      const std::vector<int> offsets = Offsets(sections);
      int roundsInSession = 0;
      for (std::size_t i = 0; i < sections.size(); ++i) {
        const EventRecord& r = *sections[i].Record;
        roundsInSession = std::max<int>(roundsInSession, std::min<int>(r.RoundCount, kMaxRounds));
        const int sectionId = rec.AddSectionName(TrimSpaces(r.SectionName));
        auto indexOf = [&](int p) {
          if (p < 1 || p > PlayersOf(r)) return 0;
          const int k = offsets[i] + p;
          const int d = multi ? links.LinkedPlayer(j, k) : k;
          return d >= 1 && d <= players ? d : 0;
        };
        ForEachTableInPlay(r, [&](int l, int table, const int* seated, int set) {
          // For example, with FirstBoard 1 and 3 boards per set, set 2 plays boards 4 to 6.
          const int last = r.FirstBoard + set * r.BoardsPerSet - 1;
          const int first = last - r.BoardsPerSet + 1;
          // An index is 0 when the seat is empty, the number lies outside the section, or the
          // player is not linked.
          const int idx[4] = {indexOf(seated[0]), indexOf(seated[1]), indexOf(seated[2]), indexOf(seated[3])};
          static const char kSeats[4] = {'N', 'S', 'E', 'W'};
          // Pairs North with South and East with West. Partner is 0 when the partner's seat has no
          // indexed player.
          static const int kPartner[4] = {1, 0, 3, 2};
          for (int k = 0; k < 4; ++k) {
            if (idx[k] == 0 || seated[k] == 0) continue;
            // North is written only when South is seated too.
            if (k == 0 && seated[1] == 0) continue;
            SeatEntry& e = rec.Set(idx[k], j, l);
            e.Table = table;
            e.Seat = kSeats[k];
            e.Partner = idx[kPartner[k]];
            e.FirstBoard = first;
            e.LastBoard = last;
            e.SectionId = sectionId;
          }
        });
      }
      rec.SetRoundsInSession(j, roundsInSession);
    }
  });
  return rec;
}

// ---------------------------------------------------------------------------------------------
// Ranking groups

DirectionGroups FindDirectionGroups(int n) {
  DirectionGroups groups;
  if (n < 1 || n > kMaxEvents) return groups;
  const std::vector<SectionRef> sections = SessionSections(n, IsMultiSessionEvent(n) ? 1 : 0);
  const std::vector<int> offsets = Offsets(sections);
  // -1 marks a player not yet seated. Seats are numbered 0 to 3, for North, South, East and West.
  std::vector<int> direction(static_cast<std::size_t>(offsets.back()) + 1, -1);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const EventRecord& r = *sections[i].Record;
    // Rounds come in order: the first seat a player is given is that of the first round he plays.
    ForEachTableInPlay(r, [&](int, int, const int* seated, int) {
      for (int k = 0; k < 4; ++k) {
        const int p = seated[k];
        if (p < 1 || p > PlayersOf(r)) continue;
        int& d = direction[static_cast<std::size_t>(offsets[i] + p)];
        if (d < 0) d = k;
      }
    });
  }
  for (std::size_t j = 1; j < direction.size(); ++j)
    if (direction[j] >= 0) groups.Players[direction[j]].push_back(static_cast<int>(j));
  return groups;
}

std::vector<SectionGroup> FindSectionGroups(int n) {
  std::vector<SectionGroup> groups;
  if (n < 1 || n > kMaxEvents) return groups;
  // For a multisession event only session 1's sections are used.
  const std::vector<SectionRef> sections = SessionSections(n, IsMultiSessionEvent(n) ? 1 : 0);
  const std::vector<int> offsets = Offsets(sections);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    SectionGroup g;
    g.Name = TrimSpaces(sections[i].Record->SectionName);
    // Each section's indices are consecutive, starting just after the previous sections' players.
    for (int p = 1; p <= PlayersOf(*sections[i].Record); ++p) g.Players.push_back(offsets[i] + p);
    groups.push_back(std::move(g));
  }
  return groups;
}

}  // namespace marvolt
