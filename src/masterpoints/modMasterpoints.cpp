/*
 * Works out the masterpoint awards of a ranked field under the event's country and scale.
 * SetMasterPointVals settles the tables and boards and whether the event qualifies at all;
 * SchemeTable then builds an award table by place, from the Australian, Irish or Cyprus rules or,
 * for every other country, from the scale families of SetMPsZeltan. ComputeMasterpoints ranks each
 * group, shares tied places through AdjustForTies, raises local awards to the table's minimum and
 * applies the green deduction in Finish; a stratified event runs one pass per stratum and each
 * competitor keeps his best. GetMasterpoints feeds it from an event's totals, while
 * ScaleAwardsFlex lays out an untied table for printing.
 */
#include "masterpoints/modMasterpoints.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "scoring/Rounding.h"
#include "scoring/modTotals.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

constexpr int kMaxLocalAward = 32767;  // local awards are 16-bit wherever they are kept

double Round2(double x) { return RoundHalfAway(x, 2); }
// A value kept in single precision, read as the decimal it was typed as.
// A damaged record's NaN or infinity counts as 0.
double Dec(float x) { return std::isfinite(x) ? RoundHalfAwaySingle(x, 6) : 0.0; }

enum class Family { None, Standard, SpecialQuali, Quali, SP, ZG };

struct ScaleCode {
  Family family = Family::None;
  int level = 0;  // 0..4 for club, district, county, regional, national
  bool LettersAtoE = false;
};

// Case and spaces are ignored. "C" gives Standard level 2 with LettersAtoE, "FC" Standard level 2
// without it, "QD" Quali level 3, "DF" SpecialQuali level 3; a code of any other shape, blank
// included, is Family::None.
ScaleCode ParseScale(const std::string& stored) {
  const std::string code = Upper(TrimSpaces(stored));
  ScaleCode s;
  auto level = [](char c) { return c >= 'A' && c <= 'E' ? c - 'A' : -1; };
  if (code.size() == 1 && level(code[0]) >= 0) {
    s = {Family::Standard, level(code[0]), true};
  } else if (code.size() == 2 && code[0] == 'F' && level(code[1]) >= 0) {
    s = {Family::Standard, level(code[1]), false};
  } else if (code.size() == 2 && code[0] == 'Q' && level(code[1]) >= 0) {
    s = {Family::Quali, level(code[1]), false};
  } else if (code.size() == 2 && code[1] == 'F' && level(code[0]) >= 0) {
    s = {Family::SpecialQuali, level(code[0]), false};
  } else if (code == "SP") {
    s.family = Family::SP;
  } else if (code == "ZG") {
    s.family = Family::ZG;
  }
  return s;
}

// Scale factors by level (club .. national).
constexpr double kScaleFactor[5] = {1, 1.5, 2, 3, 4};
constexpr double kRaisedFor72Boards[5] = {1.5, 2, 3, 4, 6};
constexpr double kFinalLongFactor[5] = {1.5, 2, 3, 4, 6};     // quali-final A/B/C final, 36+ boards
constexpr double kFinalShortFactor[5] = {0.75, 1, 1.5, 2, 3};  // the same, 17 boards or fewer

int StratumIndex(char stratum) { return stratum >= 'A' && stratum <= 'D' ? stratum - 'A' : -1; }

// Keeps each text once. It always returns false so a caller can write share = AddMessage(...) and
// switch off tie sharing in the same step.
bool AddMessage(std::vector<std::string>& messages, const std::string& m) {
  if (std::find(messages.begin(), messages.end(), m) == messages.end()) messages.push_back(m);
  return false;
}

// A four-digit year at the end of the date, or 0 when the date cannot be read.
int EventYear(const std::string& date) {
  // Only the shape is checked: ten characters with slashes at positions 2 and 5, then four digits,
  // which are taken as the year with no check on day or month.
  const std::string d = TrimSpaces(date);
  if (d.size() != 10 || d[2] != '/' || d[5] != '/') return 0;
  int year = 0;
  for (int i = 6; i < 10; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(d[static_cast<std::size_t>(i)]))) return 0;
    year = year * 10 + (d[static_cast<std::size_t>(i)] - '0');
  }
  return year;
}

}  // namespace

// Grows both award vectors to the larger of places and competitors, plus slot 0, never past
// kMaxAwardPlaces + 1 and never shrinking them: 10 places and 14 competitors give 15 entries. The
// new entries hold 0, so tie sharing and lookups by rank past the paid places read 0.
void PlaceAwards::Size(int places, int competitors) {
  const std::size_t n = static_cast<std::size_t>(std::clamp(std::max(places, competitors), 0, kMaxAwardPlaces)) + 1;
  if (Local.size() < n) Local.resize(n, 0.0);
  if (Green.size() < n) Green.resize(n, 0.0);
}

const PlayerAward& MasterpointAwards::Player(int j) const {
  static const PlayerAward none;
  if (j < 1 || j >= static_cast<int>(PositionOfPlayer.size())) return none;
  return Position(PositionOfPlayer[static_cast<std::size_t>(j)]);
}

const PlayerAward& MasterpointAwards::Position(int pos) const {
  static const PlayerAward none;
  if (pos < 1 || pos > size()) return none;
  return Positions[static_cast<std::size_t>(pos)];
}

// ---------------------------------------------------------------------------------------------
// Qualification

MasterPointVals SetMasterPointVals(const EventRecord& details, const MPEventFacts& facts) {
  MasterPointVals v;
  v.OneWinner = facts.OneWinner;
  v.OwnTables = std::max(facts.SectionTables, 0);
  // The tables override, capped at 500, replaces the tables the sections actually had; Players is
  // always four a table.
  v.Tables = details.MPNumTables > 0 ? std::min<int>(details.MPNumTables, 500) : v.OwnTables;
  v.Players = 4 * v.Tables;

  // The override codes 1 to 4 follow MPNumBoardsList; code 2, "12-17", makes Boards 15 and
  // FewestBoards 12. Code 0 or a damaged value keeps the boards the players played.
  static constexpr int kOverrideBoards[5] = {0, 6, 15, 24, 36};
  static constexpr int kOverrideFewest[5] = {0, 6, 12, 18, 36};
  if (details.MPNumBoards >= 1 && details.MPNumBoards <= 4) {
    v.Boards = kOverrideBoards[details.MPNumBoards];
    v.FewestBoards = kOverrideFewest[details.MPNumBoards];
  } else {
    v.Boards = facts.MostBoards;
    v.FewestBoards = facts.FewestBoards;
  }

  const std::string country = TrimSpaces(facts.Country);
  // The fewest boards any competitor played must reach 20 in Scotland and 12 elsewhere; override
  // code 1 sets FewestBoards to 6, so it fails here whatever the country.
  const int minimum = country == "Scotland" ? 20 : 12;
  if (v.FewestBoards < minimum) {
    v.Message = std::string(kMsgPlaysTooFew) + std::to_string(minimum) + kMsgPlaysTooFewTail;
    return v;
  }
  // The year rule needs a year: on a blank or unreadable date no rule of a year applies.
  const int year = EventYear(facts.EventDate);
  // In England after 2015, Boards must be at least 70 percent of the boards in play, worked in
  // whole numbers: 20 of 30 gives 200 < 210 and fails, 21 of 30 passes. A year of 0 skips the
  // rule.
  if (country == "England" && year > 2015 && 10 * v.Boards < 7 * facts.BoardsInPlay) {
    v.Message = kMsgSeventyPercent;
    return v;
  }
  const ScaleCode scale = ParseScale(details.MPScale);
  // Each early return leaves Qualifies false with the message that says why: a one-winner event
  // needs 2 tables and a scale other than a single letter A to E, a four-winner event 5 tables.
  if (v.OneWinner) {
    if (v.Tables < 2) {
      v.Message = kMsgOneWinnerTables;
      return v;
    }
    if (scale.LettersAtoE) {
      v.Message = kMsgOneWinnerScale;
      return v;
    }
  } else if (v.Tables < 5) {
    v.Message = kMsgFourWinnerTables;
    return v;
  }
  v.Qualifies = true;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Award tables

void AdjustForTies(std::vector<double>& awards, int places, double minimum, double step,
                   const std::vector<int>& equalCompRank, bool australian) {
  // Walks the paid ranks from 1. A rank held by k competitors with a positive award takes the sum
  // of the k places it covers, over k, through RoundUp with the table's step and no less than
  // minimum; only slot p changes, since every tied competitor reads the award of his rank, and the
  // walk jumps to p + k. A place beyond the vector adds 0: two paid places with two tied at rank 2
  // halve place 2's award before the minimum applies.
  places = std::min(places, static_cast<int>(awards.size()) - 1);
  auto at = [&](int q) { return q >= 1 && q < static_cast<int>(awards.size()) ? awards[static_cast<std::size_t>(q)] : 0.0; };
  int p = 1;
  while (p <= places) {
    const int k = p < static_cast<int>(equalCompRank.size()) ? equalCompRank[static_cast<std::size_t>(p)] : 0;
    if (awards[static_cast<std::size_t>(p)] > 0 && k > 1) {
      double sum = 0;
      int count = k;
      // Under the Australian rule a tie on the last paid place shares only that place's award,
      // divided by kAustralianLastPlaceShare instead of the number tied.
      if (australian && p == places) {
        sum = at(p);
        count = kAustralianLastPlaceShare;
      } else {
        for (int q = p; q < p + k; ++q) sum += at(q);
      }
      double share = RoundUp(Round2(sum) / count, step);
      if (share < minimum) share = minimum;
      awards[static_cast<std::size_t>(p)] = share;
      p += k;
    } else {
      ++p;
    }
  }
}

bool SetAwardsLocal(std::vector<double>& awards, int competitors, int top, int lowest, int places,
                    std::vector<std::string>& messages) {
  // Places are clamped to kMaxAwardPlaces and the vector grown to hold them. Place i gets top less
  // (i - 1) x top / places through RoundUp and CInt, never less than lowest: top 10 over 4 places
  // starts from 10, 7.5, 5 and 2.5. More places than competitors is reported and turns tie sharing
  // off.
  places = std::clamp(places, 0, kMaxAwardPlaces);
  if (static_cast<int>(awards.size()) <= places) awards.resize(static_cast<std::size_t>(places) + 1, 0.0);
  for (int i = 1; i <= places; ++i) {
    double a = static_cast<double>(CInt(RoundUp(top - static_cast<double>(i - 1) * top / places)));
    if (a < lowest) a = lowest;
    awards[static_cast<std::size_t>(i)] = a;
  }
  if (places > competitors) return AddMessage(messages, kMsgTooManyPlaces);
  return true;
}

bool SetAwardsSP(const std::array<MPScaleRow, 21>& bands, std::vector<double>& awards, int competitors, int& places,
                 std::vector<std::string>& messages) {
  int place = 0;
  bool share = true;
  // Bands fill places in order until a Low Place of 0 or a Top of 0. Each band runs from the place
  // after the last filled up to its Low Place, starting at its Top and dropping by its Decrement:
  // Low Place 3, Top 5, Decrement 1 fills places 1 to 3 with 5, 4, 3, and a next band of Low Place
  // 5, Top 2, Decrement 0.5 fills 4 and 5 with 2 and 1.5. A band whose Low Place is not above the
  // last place filled adds nothing.
  for (int r = 1; r <= 20; ++r) {
    const MPScaleRow& row = bands[static_cast<std::size_t>(r)];
    if (row.LowPlace <= 0) break;
    const double top = Dec(row.BandTop);
    if (top == 0) break;
    const double decrement = Dec(row.Decrement);
    double award = top;
    const int low = std::min<int>(row.LowPlace, kMaxAwardPlaces);
    bool negative = false;
    while (place < low) {
      // The test comes before the place is filled, so a negative award is never stored; the whole
      // table stops there with its earlier places kept, and sharing is switched off.
      if (award < 0) {
        negative = true;
        break;
      }
      ++place;
      if (static_cast<int>(awards.size()) <= place) awards.resize(static_cast<std::size_t>(place) + 1, 0.0);
      awards[static_cast<std::size_t>(place)] = RoundHalfAway(award, 6);
      award -= decrement;
    }
    if (negative) {
      share = AddMessage(messages, kMsgNegativeAward);
      break;
    }
  }
  places = place;
  if (places > competitors) share = AddMessage(messages, kMsgTooManyPlaces);
  return share;
}

void SetAwardsZGs(std::vector<double>& awards, int places, double top, double lowest) {
  places = std::clamp(places, 0, kMaxAwardPlaces);
  if (static_cast<int>(awards.size()) <= places) awards.resize(static_cast<std::size_t>(places) + 1, 0.0);
  if (places == 0) return;
  if (places == 1) {
    awards[1] = Round2(top);
    return;
  }
  if (places == 2) {
    awards[1] = Round2(top);
    awards[2] = Round2(lowest);
    return;
  }
  // When K / 2 is a perfect square (K = 8, 18, 32, 50, ...) s is whole and every award is a
  // ratio of decimals, often an exact half of a hundredth: K = 8 from 0.24 to 0.21 gives place 2
  // 0.21 + 0.03 / 2 = 0.225, which must round to 0.23, where the binary sum (0.22499...) would
  // give 0.22. Those awards are worked as exact ratios in millionths of a point (the tops and
  // lowest awards are decimals of at most six places). Otherwise s is irrational, no award is a
  // decimal, and the binary value rounds as it is.
  const int64_t whole = static_cast<int64_t>(std::llround(std::sqrt(places / 2.0)));
  // (A damaged record's award beyond the screen's limit of 32768 stays on the binary path, so the
  // products below stay far within 64 bits.)
  if (2 * whole * whole == places && whole >= 2 && std::abs(top) < 1e5 && std::abs(lowest) < 1e5) {
    const int64_t K = places, s = whole;
    const int64_t t = std::llround(RoundHalfAway(top, 6) * 1e6), w = std::llround(RoundHalfAway(lowest, 6) * 1e6);
    const int64_t A = (t - w) * (s - 1);  // millionths
    const int64_t meet = (K + s - 2) * (K + s - 2);  // (H + L)(K - L) x 4
    constexpr int64_t kMillionthsPerHundredth = 10'000;
    for (int64_t i = 1; i <= K; ++i) {
      // i <= L = (K - s + 2) / 2: w + A / (i + H), H = s - 2. After: w + S (K - i) / (K - L) with
      // S = A / (H + L), and H + L = K - L = (K + s - 2) / 2: w + 4 A (K - i) / (K + s - 2)^2.
      const int64_t hundredths =
          2 * i <= K - s + 2
              ? RoundRatioHalfAway(w * (i + s - 2) + A, (i + s - 2) * kMillionthsPerHundredth)
              : RoundRatioHalfAway(w * meet + 4 * A * (K - i), meet * kMillionthsPerHundredth);
      awards[static_cast<std::size_t>(i)] = static_cast<double>(hundredths) / 100;
    }
    return;
  }
  // Place 1 gets exactly top, since A / (1 + H) = top - lowest, and place K gets exactly lowest;
  // up to place L the awards fall along A / (i + H), after it in a straight line to lowest.
  const double K = places;
  const double s = std::sqrt(K / 2);
  const double A = (top - lowest) * (s - 1);
  const double H = s - 2;
  const double L = (K - s + 2) / 2;
  const double S = A / (H + L);
  for (int i = 1; i <= places; ++i) {
    const double v = i <= L ? lowest + A / (i + H) : lowest + S * (K - i) / (K - L);
    awards[static_cast<std::size_t>(i)] = Round2(v);
  }
}

namespace {

// Local awards of the special and GP scales (Top Local Award, Lowest, Number of Awards).
void LocalRankAwards(const EventRecord& details, PlaceAwards& out, int fieldSize) {
  // Nothing is set when the record asks for no local rank places. The field size serves only to
  // report more places than competitors; LowestLocalAward also becomes the floor for shared ties,
  // at a step of 1.
  if (details.LocalNumberOfAwards <= 0) return;
  out.LocalPlaces = std::min<int>(details.LocalNumberOfAwards, kMaxAwardPlaces);
  out.ShareLocal = SetAwardsLocal(out.Local, fieldSize, details.TopLocalAward, details.LowestLocalAward,
                                  out.LocalPlaces, out.Messages);
  out.LocalMinimum = details.LowestLocalAward;
  out.LocalStep = 1;
}

}  // namespace

PlaceAwards SetMPsZeltan(const EventRecord& details, const MasterPointVals& vals, int tables, char stratum,
                         int competitors) {
  PlaceAwards out;
  const ScaleCode scale = ParseScale(details.MPScale);
  const bool W1 = vals.OneWinner;
  const int T = std::max(tables, 0);
  // E counts competitors: four per table in a one-winner event, one per table otherwise. F counts
  // the event's own field the same way, from its own tables even under an override.
  const int E = W1 ? 4 * T : T;
  const int F = W1 ? 4 * vals.OwnTables : vals.OwnTables;
  const int B = vals.Boards;
  const int si = StratumIndex(stratum);  // -1: no stratum pass
  out.Size(E, competitors);

  // With no scale nothing is awarded and Awarded stays false, which callers take as no table at
  // all.
  if (scale.family == Family::None) {
    AddMessage(out.Messages, kMsgNoScale);
    return out;
  }

  // The special scale pays green points from the bands; the floor for shared ties is the last band
  // award, and the sharing step is 0.25 when MPRoundUp is set, else 0.001. Local rank awards may
  // be added beside them, and the final Size grows both vectors to the number of competitors.
  if (scale.family == Family::SP) {
    int places = 0;
    out.ShareGreen = SetAwardsSP(details.MPSpecialScale, out.Green, E, places, out.Messages);
    out.GreenPlaces = places;
    out.GreenMinimum = places > 0 ? out.Green[static_cast<std::size_t>(places)] : 0;
    out.GreenStep = details.MPRoundUp ? 0.25 : 0.001;
    LocalRankAwards(details, out, E);
    out.Size(0, competitors);
    out.Awarded = true;
    return out;
  }

  if (scale.family == Family::ZG) {
    // Percent A is tested for every pass: below 1 nothing is awarded, whichever stratum asked.
    if (details.GPPercentA < 1) {
      AddMessage(out.Messages, kMsgNoGPAwards);
      return out;
    }
    const float tops[4] = {details.GPTopAwardA, details.GPTopAwardB, details.GPTopAwardC, details.GPTopAwardD};
    const float lows[4] = {details.GPLowestAwardA, details.GPLowestAwardB, details.GPLowestAwardC,
                           details.GPLowestAwardD};
    const int16_t percents[4] = {details.GPPercentA, details.GPPercentB, details.GPPercentC, details.GPPercentD};
    const int col = std::max(si, 0);
    // The players of the field: those ranked together for these awards (see kPassAIsStratumPass).
    const int P = E;
    // K is the share of the field paid, from the stratum's own percent: 56 competitors at 25
    // percent give 14 places, clamped to kMaxAwardPlaces. A percent below 1 pays no green places,
    // while local rank awards still apply.
    const int K = percents[col] < 1 ? 0
                                    : static_cast<int>(std::clamp<int64_t>(
                                          CInt(RoundUp(static_cast<double>(P) * percents[col] / 100)), 0,
                                          kMaxAwardPlaces));
    if (K > 0) {
      SetAwardsZGs(out.Green, K, Dec(tops[col]), Dec(lows[col]));
      out.GreenPlaces = K;
      out.ShareGreen = true;
      out.GreenMinimum = out.Green[static_cast<std::size_t>(K)];
      out.GreenStep = 0.01;
    }
    LocalRankAwards(details, out, E);
    out.Size(0, competitors);
    out.Awarded = true;
    return out;
  }

  // Every other family builds local points: g is the level's factor, h the tables beyond which the
  // base l grows, D the step between places and N the number of places.
  double g = kScaleFactor[scale.level];
  double h = W1 ? 30 : 36;
  double l = 0, D = 0;
  int N = 0;
  switch (scale.family) {
    case Family::Standard: {
      if (B >= 72) g = kRaisedFor72Boards[scale.level];
      static constexpr double kStratumW1[4] = {5, 4, 3, 2}, kStratum4[4] = {9, 7, 5, 3};
      // D is the stratum's factor times g in a stratum pass, or the plain factor times g when
      // there is none.
      D = (si >= 0 ? (W1 ? kStratumW1[si] : kStratum4[si]) : (W1 ? 3 : 10)) * g;
      // N is a share of the field rounded up: (E + 3) / 4 pays a quarter, so 21 competitors give 6
      // places; longer events pay a third and then a half. Event type 1 keeps the lower base and
      // threshold on the longest events.
      if (B <= 17) {
        N = (E + 3) / 4;
        l = 75;
        h = W1 ? 25 : 30;
      } else if (B <= 35) {
        N = (E + 2) / 3;
        l = 100;
        h = W1 ? 25 : 30;
      } else {
        N = (E + 1) / 2;
        l = 180;
        if (details.MPEventType != 1) {
          l = 300;
          h = W1 ? 50 : 60;
        }
      }
      break;
    }
    case Family::SpecialQuali:
      D = (W1 ? 12 : 40) * g;
      N = (E + 7) / 8;
      l = 180;
      if (details.MPEventType != 1) {
        l = 300;
        h = W1 ? 50 : 60;
      }
      break;
    case Family::Quali: {
      // Event types 2 to 4 replace g for long or short events; between 18 and 35 boards the
      // level's own factor stays.
      if (details.MPEventType >= 2 && details.MPEventType <= 4) {
        if (B >= 36) g = kFinalLongFactor[scale.level];
        if (B <= 17) g = kFinalShortFactor[scale.level];
      }
      static constexpr double kStratumW1[4] = {10, 8, 6, 4}, kStratum4[4] = {15, 12, 9, 6};
      D = (si >= 0 ? (W1 ? kStratumW1[si] : kStratum4[si]) : (W1 ? 5.5 : 18)) * g;
      N = (E + 3) / 4;
      // When a quarter of the field exceeds the event's own field F, places shrink to F and D
      // grows by N / F, so the top N x D stays: N 10 and D 6 over F 8 give D 7.5 and a top of 60.
      // kQualiFieldExactDivision decides whether the quarter is taken exactly or in whole numbers.
      const bool beyondField = kQualiFieldExactDivision ? static_cast<double>(E) / 4 > F : E / 4 > F;
      if (beyondField && F > 0) {
        D = N * D / F;
        N = F;
      }
      if (details.MPEventType != 1) {
        l = 300;
        h = W1 ? 55 : 65;
      } else {
        l = 180;
        h = W1 ? 33 : 40;
      }
      break;
    }
    default:
      break;
  }

  N = std::clamp(N, 0, kMaxAwardPlaces);
  // Beyond h tables the base grows with the square root of the ratio: l 100, h 25 and 100 tables
  // give 100 x 2 = 200 before RoundUp and CInt.
  if (h < T) l = static_cast<double>(CInt(RoundUp(l * std::sqrt(static_cast<double>(T) / h))));
  const double M = static_cast<double>(CInt(RoundUp(l * g)));
  double top = N * D;
  // The top is capped at M and D recut so the places stay evenly spaced: N 5 and D 30 give 150,
  // which at M 120 becomes D 24 and awards 120, 96, 72, 48, 24.
  if (top > M && N > 0) {
    top = M;
    D = M / N;
  }
  out.Size(N, competitors);
  for (int i = 1; i <= N; ++i)
    out.Local[static_cast<std::size_t>(i)] = static_cast<double>(CInt(RoundUp(top - (i - 1) * D)));
  out.LocalPlaces = N;
  out.ShareLocal = true;
  // Without a stratum pass the raise minimum is 6 x g, which RaisedLocal applies to every positive
  // award; a stratum pass sets no minimum.
  out.LocalMinimum = si >= 0 ? 0 : 6 * g;
  out.LocalStep = 1;
  out.RaiseMinimum = out.LocalMinimum;
  out.Awarded = true;
  return out;
}

PlaceAwards SetMPsABF(const std::string& eventCode, int tables, int competitors) {
  // The first two characters of the event code choose the factor a; any other code, a blank one
  // included, takes 2.5.
  const std::string code = eventCode.substr(0, std::min<std::size_t>(2, eventCode.size()));
  // The factor a in hundredths: 0.75, 1.5, 2 or 2.5.
  const int64_t a100 = code == "0F" ? 75 : code == "0E" ? 150 : (code == "0D" || code == "B5") ? 200 : 250;
  const int T = std::max(tables, 0);
  // The top award b as a whole number of units, so that every award is an exact ratio rounded
  // once. Up to 15 tables b = 0.04 x a x T is a decimal of four places: 7 tables at a = 0.75 give
  // b = 0.21 exactly, and place 7's b / 6 = 0.035 must round to 0.04, where the binary quotient
  // (0.03499...) would give 0.03. Above 15 tables b = a (1 - e^(-T/16)) has no exact decimal; its
  // first nine places stand for it.
  int64_t bUnits = 0, unitsPerHundredth = 0;
  if (T > 15) {
    const double b = static_cast<double>(a100) / 100 * (1 - std::exp(-static_cast<double>(T) / 16));
    bUnits = static_cast<int64_t>(std::llround(RoundHalfAway(b, 9) * 1e9));
    unitsPerHundredth = 10'000'000;
  } else {
    bUnits = 4 * a100 * T;  // 0.04 x a x T in units of 0.0001
    unitsPerHundredth = 100;
  }
  // Two places a table. Seven tables at a = 0.75 give b = 0.21 and 14 places: 0.21, then 7 x 0.21
  // / 10 = 0.147 as 0.15, and so on to place 14 at 0.21 / 13.
  const int n = std::min(4 * T / 2, kMaxAwardPlaces);
  PlaceAwards out;
  out.Size(n, competitors);
  for (int i = 1; i <= n; ++i) {
    // Place 1: b; place 2: 0.7 b = 7b / 10; place i >= 3: b / (i - 1); each to two decimals.
    const int64_t hundredths = i == 1   ? RoundRatioHalfAway(bUnits, unitsPerHundredth)
                               : i == 2 ? RoundRatioHalfAway(7 * bUnits, 10 * unitsPerHundredth)
                                        : RoundRatioHalfAway(bUnits, unitsPerHundredth * (i - 1));
    out.Green[static_cast<std::size_t>(i)] = static_cast<double>(hundredths) / 100;
  }
  out.GreenPlaces = n;
  out.ShareGreen = true;
  out.GreenMinimum = 0.01;
  out.GreenStep = 0.01;
  out.Australian = true;
  out.Awarded = true;
  return out;
}

PlaceAwards SetMPsCBAI(int clubFactor, int tables, int competitors) {
  // A factor outside 4 to 6 counts as 5. One place a table; the top is f x (4T - 1) and each place
  // below drops by CInt(top / T), never below 0: f 4 and 10 tables give 156, a step of CInt(15.6)
  // = 16 and a last place of 12.
  const int f = clubFactor >= 4 && clubFactor <= 6 ? clubFactor : 5;
  const int T = std::clamp(tables, 0, kMaxAwardPlaces);
  PlaceAwards out;
  out.Size(T, competitors);
  if (T > 0) {
    const int64_t top = CInt(static_cast<double>(f) * (4 * T - 1));
    const int64_t decrement = CInt(static_cast<double>(top) / T);
    for (int i = 1; i <= T; ++i)
      out.Local[static_cast<std::size_t>(i)] = static_cast<double>(std::max<int64_t>(top - (i - 1) * decrement, 0));
  }
  out.LocalPlaces = T;
  out.ShareLocal = true;
  out.LocalMinimum = 1;
  out.LocalStep = 1;
  out.Awarded = true;
  return out;
}

PlaceAwards SetMPsCBF(int players, int competitors) {
  // The known Cyprus local awards, by number of players.
  struct Row {
    int players;
    std::vector<int> awards;
  };
  static const std::vector<Row> kCyprus = {
      {8, {12, 8, 6}}, {9, {14, 10, 7}}, {10, {15, 10, 7, 5}}, {12, {18, 12, 8, 6}}, {13, {20, 14, 10, 7, 5}}};
  // Only the exact player counts in kCyprus have awards; any other count is reported and Awarded
  // stays false.
  PlaceAwards out;
  out.Size(0, competitors);
  const auto it = std::find_if(kCyprus.begin(), kCyprus.end(), [&](const Row& r) { return r.players == players; });
  if (it == kCyprus.end()) {
    AddMessage(out.Messages, std::string(kMsgCyprusNoTable) + std::to_string(players) + " players");
    return out;
  }
  const int n = static_cast<int>(it->awards.size());
  out.Size(n, competitors);
  for (int i = 1; i <= n; ++i) out.Local[static_cast<std::size_t>(i)] = it->awards[static_cast<std::size_t>(i - 1)];
  out.LocalPlaces = n;
  out.ShareLocal = true;
  out.LocalMinimum = 4;
  out.LocalStep = 1;
  out.Awarded = true;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Awards of a ranked field

namespace {

// The competitors of one group in order of position, with their rank within the group.
struct GroupRanking {
  std::vector<int> players;        // by position, from index 0
  std::vector<int> rank;           // the same order
  std::vector<int> equalCompRank;  // [rank] = how many share it; sized players + 1
};

// A member is kept only if his number is in range, he has a positive tied rank, played at least
// kMinBoardsForCompetitor boards, and his stratum is lowestStratum or later in the alphabet, a
// letter outside A to D counting as A. With lowestStratum 'B' the A players drop out, so each pass
// ranks that stratum and those below it.
GroupRanking RankGroup(const std::vector<int>& members, const MPField& field, char lowestStratum) {
  GroupRanking g;
  const int count = static_cast<int>(field.RankTied.size());
  for (int j : members) {
    if (j < 1 || j >= count) continue;
    const std::size_t u = static_cast<std::size_t>(j);
    if (field.RankTied[u] <= 0) continue;
    if (u >= field.BoardsPlayed.size() || field.BoardsPlayed[u] < kMinBoardsForCompetitor) continue;
    char s = u < field.Stratum.size() ? field.Stratum[u] : 'A';
    if (StratumIndex(s) < 0) s = 'A';  // no letter of A to D: the top stratum
    if (s < lowestStratum) continue;
    g.players.push_back(j);
  }
  std::stable_sort(g.players.begin(), g.players.end(), [&](int a, int b) {
    const int ra = field.RankTied[static_cast<std::size_t>(a)], rb = field.RankTied[static_cast<std::size_t>(b)];
    return ra != rb ? ra < rb : a < b;
  });
  g.rank.resize(g.players.size());
  g.equalCompRank.assign(g.players.size() + 1, 0);
  // Tied competitors take the position of the first of them: tied ranks 1, 3, 3, 7 give ranks 1,
  // 2, 2, 4, and equalCompRank[2] is 2.
  for (std::size_t i = 0; i < g.players.size(); ++i) {
    const bool tied = i > 0 && field.RankTied[static_cast<std::size_t>(g.players[i])] ==
                                   field.RankTied[static_cast<std::size_t>(g.players[i - 1])];
    g.rank[i] = tied ? g.rank[i - 1] : static_cast<int>(i) + 1;
    ++g.equalCompRank[static_cast<std::size_t>(g.rank[i])];
  }
  return g;
}

// The awards by rank of one group: the table's places with the group's ties shared.
void ShareGroup(const PlaceAwards& table, const GroupRanking& g, std::vector<double>& local,
                std::vector<double>& green) {
  // The table is copied and grown to the group's size, so ranks beyond the paid places read 0;
  // each kind of award is shared only when its table asks for it.
  local = table.Local;
  green = table.Green;
  const std::size_t n = g.players.size() + 1;
  if (local.size() < n) local.resize(n, 0.0);
  if (green.size() < n) green.resize(n, 0.0);
  if (table.ShareLocal)
    AdjustForTies(local, table.LocalPlaces, table.LocalMinimum, table.LocalStep, g.equalCompRank, table.Australian);
  if (table.ShareGreen)
    AdjustForTies(green, table.GreenPlaces, table.GreenMinimum, table.GreenStep, g.equalCompRank, table.Australian);
}

// The local award of a rank with the minimum raise of its table. The raise goes to CInt of the
// minimum, halves to even: a minimum of 4.5 (6 x 0.75) raises to 4, which leaves a 4 where it is.
int RaisedLocal(const PlaceAwards& table, double award) {
  if (award > 0 && award < table.RaiseMinimum) award = static_cast<double>(CInt(table.RaiseMinimum));
  return static_cast<int>(std::clamp<double>(award, 0, kMaxLocalAward));
}

// The green deduction and the hundredths, on a competitor's final awards.
void Finish(const EventRecord& details, PlayerAward& a) {
  // The deduction takes 100 x green from the local award and keeps whole points, never below 0: 30
  // local and 0.15 green leave 15.
  if (details.DeductGreenAwards) {
    const double rest = a.Local - RoundHalfAway(100 * a.Green, 6);
    a.Local = rest > 0 ? static_cast<int>(std::min<double>(std::floor(rest), kMaxLocalAward)) : 0;
  }
  // GreenHundredths is set only when green / 5, rounded to nine places, reaches 1, that is a green
  // of 5 or more; below that it is 0.
  a.GreenHundredths = static_cast<int64_t>(RoundHalfAway(a.Green / 5, 9)) > 0 ? RoundUp(100 * a.Green, 1) : 0;
}

bool IsUnionCountry(const std::string& country) {
  return country != "Australia" && country != "Ireland" && country != "Cyprus";
}

// The award table of a field under the country's scheme (unstratified).
PlaceAwards SchemeTable(const EventRecord& details, const std::string& country, const MasterPointVals& vals,
                        int tables, char stratum, int competitors, int players) {
  if (country == "Australia") return SetMPsABF(details.EventCode, tables, competitors);
  if (country == "Ireland") return SetMPsCBAI(details.ClubFactor, tables, competitors);
  if (country == "Cyprus") return SetMPsCBF(players, competitors);
  return SetMPsZeltan(details, vals, tables, stratum, competitors);
}

}  // namespace

MasterpointAwards ComputeMasterpoints(const EventRecord& details, const MPEventFacts& facts, const MPField& field) {
  MasterpointAwards out;
  const int playerCount = std::max(static_cast<int>(field.RankTied.size()) - 1, 0);
  out.PositionOfPlayer.assign(static_cast<std::size_t>(playerCount) + 1, 0);
  // Positions[0] is a blank so that positions count from 1 and 0 in PositionOfPlayer can mean no
  // entry.
  out.Positions.resize(1);
  out.Vals = SetMasterPointVals(details, facts);
  // An event that does not qualify returns its one message, no positions and Computed false.
  if (!out.Vals.Qualifies) {
    out.Messages.push_back(out.Vals.Message);
    return out;
  }
  const std::string country = TrimSpaces(facts.Country);

  std::vector<GroupRanking> groups;
  int allCompetitors = 0, largest = 0;
  for (const std::vector<int>& members : field.Groups) {
    // The full ranking uses 'A' as the lowest stratum, so every stratum is kept; the largest group
    // becomes the competitor count that sizes the table.
    groups.push_back(RankGroup(members, field, 'A'));
    allCompetitors += static_cast<int>(groups.back().players.size());
    largest = std::max(largest, static_cast<int>(groups.back().players.size()));
  }
  // Every competitor's entry, group by group.
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    const GroupRanking& g = groups[gi];
    for (std::size_t i = 0; i < g.players.size(); ++i) {
      PlayerAward a;
      a.Player = g.players[i];
      a.Group = field.Groups.size() > 1 ? static_cast<int>(gi) : 0;
      a.Position = static_cast<int>(i) + 1;
      a.Rank = g.rank[i];
      const std::size_t u = static_cast<std::size_t>(a.Player);
      a.Stratum = u < field.Stratum.size() && StratumIndex(field.Stratum[u]) >= 0 ? field.Stratum[u] : 'A';
      out.PositionOfPlayer[u] = static_cast<int>(out.Positions.size());
      out.Positions.push_back(a);
    }
  }

  // A Cyprus field the table has no row for gets no awards by the rule itself: every competitor
  // keeps 0, and a note (no warning) says why.
  if (country == "Cyprus" && (allCompetitors < kCyprusFewestPlayers || allCompetitors > kCyprusMostPlayers)) {
    out.Notes.push_back(kNoteCyprusField + std::to_string(allCompetitors) + kNoteCyprusFieldTail);
    out.Computed = true;
    return out;
  }
  const bool stratified = details.Stratified && IsUnionCountry(country);
  if (!stratified) {
    // Unstratified: one table over the event's tables, with the whole field as its players for the
    // Cyprus rows.
    const PlaceAwards table = SchemeTable(details, country, out.Vals, out.Vals.Tables, ' ', largest, allCompetitors);
    for (const std::string& m : table.Messages) AddMessage(out.Messages, m);
    // A table that awards nothing leaves every competitor at 0, its messages kept and Computed
    // false.
    if (!table.Awarded) return out;
    for (const GroupRanking& g : groups) {
      std::vector<double> local, green;
      ShareGroup(table, g, local, green);
      for (std::size_t i = 0; i < g.players.size(); ++i) {
        PlayerAward& a = out.Positions[static_cast<std::size_t>(out.PositionOfPlayer[static_cast<std::size_t>(g.players[i])])];
        const std::size_t r = static_cast<std::size_t>(g.rank[i]);
        a.Local = RaisedLocal(table, local[r]);
        a.Green = green[r];
      }
    }
  } else {
    out.Stratified = true;
    // The field of each pass: competitors of that stratum and below, over the whole event.
    int inPass[4] = {0, 0, 0, 0};
    // A competitor counts in every pass from A down to his own stratum: a D player counts in all
    // four passes, an A player only in the first.
    for (std::size_t k = 1; k < out.Positions.size(); ++k)
      for (int p = 0; p <= StratumIndex(out.Positions[k].Stratum) && p < 4; ++p) ++inPass[p];
    for (int p = 0; p < 4; ++p) {
      const char letter = static_cast<char>('A' + p);
      // A lower pass needs more than one competitor in a one-winner event, or more than four
      // otherwise; a pass too small ends the lower ones too.
      if (p > 0 && inPass[p] <= (out.Vals.OneWinner ? 1 : 4)) break;
      const char stratum = p == 0 && !kPassAIsStratumPass ? ' ' : letter;
      const PlaceAwards table = SetMPsZeltan(details, out.Vals, inPass[p] / 4, stratum, largest);
      for (const std::string& m : table.Messages) AddMessage(out.Messages, m);
      if (!table.Awarded) {
        // Only a failure in pass A leaves Computed false; a later failure keeps the passes already
        // done.
        if (p == 0) return out;
        break;
      }
      for (const std::vector<int>& members : field.Groups) {
        // Each group is ranked again with only this stratum and those below, so a player's pass
        // rank counts only those.
        const GroupRanking g = RankGroup(members, field, letter);
        std::vector<double> local, green;
        ShareGroup(table, g, local, green);
        for (std::size_t i = 0; i < g.players.size(); ++i) {
          PlayerAward& a =
              out.Positions[static_cast<std::size_t>(out.PositionOfPlayer[static_cast<std::size_t>(g.players[i])])];
          const std::size_t r = static_cast<std::size_t>(g.rank[i]);
          a.PassRank[static_cast<std::size_t>(p)] = g.rank[i];
          a.PassLocal[static_cast<std::size_t>(p)] = RaisedLocal(table, local[r]);
          a.PassGreen[static_cast<std::size_t>(p)] = green[r];
        }
      }
    }
    // Local and green are each the best over the passes on their own, so they may come from
    // different passes.
    for (std::size_t k = 1; k < out.Positions.size(); ++k) {
      PlayerAward& a = out.Positions[k];
      a.Local = *std::max_element(a.PassLocal.begin(), a.PassLocal.end());
      a.Green = *std::max_element(a.PassGreen.begin(), a.PassGreen.end());
    }
  }
  for (std::size_t k = 1; k < out.Positions.size(); ++k) Finish(details, out.Positions[k]);
  out.Computed = true;
  return out;
}

MPEventFacts GatherMPFacts(int n, const EventTotals& t, int first, int last) {
  MPEventFacts f;
  const EventRecord& event = Events(n);
  f.Country = TrimSpaces(event.Country);
  f.EventDate = event.EventDate;
  const bool multiSession = event.EventKind == kKindMultiSession;
  const std::vector<SectionRef> sections = SessionSections(n, multiSession ? 1 : 0);
  bool fourWinner = false;
  for (const SectionRef& s : sections) {
    const EventRecord& r = *s.Record;
    int tables = r.TableCount;
    if (r.PlayerCount > 0) tables = std::min(tables, r.PlayerCount / 4);
    f.SectionTables += std::max(tables, 0);
    if (r.EventKind == kKindFourWinner && !r.OneWinnerOverride) fourWinner = true;
  }
  // One winner unless some section is four-winner without its own override; the event's override
  // makes it one winner regardless.
  f.OneWinner = event.OneWinnerOverride || !fourWinner;
  // A section's boards are its range from FirstBoard, taken as at least 1, to LastBoard; the
  // widest section counts, and a multi-session event adds up each session's widest.
  auto boardsOf = [](const std::vector<SectionRef>& list) {
    int most = 0;
    for (const SectionRef& s : list) most = std::max(most, s.Record->LastBoard - std::max<int>(s.Record->FirstBoard, 1) + 1);
    return most;
  };
  if (multiSession) {
    for (int s = 1; s <= std::max<int>(event.SessionCount, 1); ++s) f.BoardsInPlay += boardsOf(SessionSections(n, s));
  } else {
    f.BoardsInPlay = boardsOf(sections);
  }
  for (int j = std::max(first, 1); j <= std::min(last, t.PlayerCount); ++j) {
    const std::size_t u = static_cast<std::size_t>(j);
    if (t.Missing[u]) continue;
    const int b = t.BoardsPlayed[u];
    f.MostBoards = std::max(f.MostBoards, b);
    if (b > 0 && (f.FewestBoards == 0 || b < f.FewestBoards)) f.FewestBoards = b;
  }
  return f;
}

MasterpointAwards GetMasterpoints(int n, const EventTotals& t, int first, int last, int /*kind*/) {
  MasterpointAwards out;
  Guarded("GetMasterpoints", "modMasterpoints", Where::Module, [&] {
    const MPEventFacts facts = GatherMPFacts(n, t, first, last);
    const EventRecord& details = Events(n);
    MPField field;
    // Every player from 1 to PlayerCount has a slot, but only first .. last get a rank; the rest
    // stay at 0 and RankGroup leaves them out.
    const std::size_t size = static_cast<std::size_t>(t.PlayerCount) + 1;
    field.RankTied.assign(size, 0);
    field.BoardsPlayed.assign(size, 0);
    field.Stratum.assign(size, 'A');
    std::vector<std::string> strat;
    if (details.Stratified) strat = SetArrayStratLevel(n);
    for (int j = std::max(first, 1); j <= std::min(last, t.PlayerCount); ++j) {
      const std::size_t u = static_cast<std::size_t>(j);
      field.RankTied[u] = t.RankTied[u];
      field.BoardsPlayed[u] = t.BoardsPlayed[u];
      // A stratum is the first letter of the player's level, uppercased, with anything outside A
      // to D read as A; an unstratified event leaves every player at A.
      if (u < strat.size() && !strat[u].empty()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(strat[u][0])));
        field.Stratum[u] = c >= 'A' && c <= 'D' ? c : 'A';
      }
    }
    // One winner ranks the whole range as one group; otherwise each direction group is its own
    // field, cut to the range.
    if (facts.OneWinner) {
      field.Groups.emplace_back();
      for (int j = std::max(first, 1); j <= std::min(last, t.PlayerCount); ++j) field.Groups.back().push_back(j);
    } else {
      const DirectionGroups d = FindDirectionGroups(n);
      for (const std::vector<int>& players : d.Players) {
        field.Groups.emplace_back();
        for (int j : players)
          if (j >= first && j <= last) field.Groups.back().push_back(j);
      }
    }
    out = ComputeMasterpoints(details, facts, field);
    for (const std::string& m : out.Messages) MsgBox(m, Buttons::OK, Icon::Warning);
  });
  return out;
}

// ---------------------------------------------------------------------------------------------
// The scale for a given field, for the grid viewer

namespace {

// Rounded to three places and shown with two decimals unless the third is needed: 0.25 shows 0.25,
// 0.125 shows 0.125 and 0 shows 0.00.
std::string GreenText(double g) {
  char buf[64];
  const double r3 = RoundHalfAway(g, 3);
  if (RoundHalfAway(r3, 2) == r3)
    std::snprintf(buf, sizeof buf, "%.2f", r3);
  else
    std::snprintf(buf, sizeof buf, "%.3f", r3);
  return buf;
}

}  // namespace

FlexTable ScaleAwardsFlex(const EventRecord& details, const std::string& country, int fullTables, int boards,
                          std::vector<std::string>* messages) {
  // The facts come from the arguments, not from totals: every board count equals boards, so
  // without a boards override the 70 percent rule passes, and the full tables stand for the
  // sections.
  MPEventFacts facts;
  facts.Country = TrimSpaces(country);
  facts.EventDate = details.EventDate;
  facts.OneWinner = details.OneWinnerOverride || details.EventKind != kKindFourWinner;
  facts.SectionTables = std::clamp(fullTables, 0, 500);
  facts.MostBoards = facts.FewestBoards = facts.BoardsInPlay = std::max(boards, 0);
  const MasterPointVals vals = SetMasterPointVals(details, facts);
  const int E = vals.OneWinner ? 4 * vals.Tables : vals.Tables;
  const int competitors = std::min(std::max(E, 0), kMaxAwardPlaces);

  // No ties: every competitor has a rank of his own.
  GroupRanking g;
  // Every rank is held by one, so AdjustForTies finds no tie and the table prints as built.
  for (int i = 1; i <= competitors; ++i) {
    g.players.push_back(i);
    g.rank.push_back(i);
  }
  g.equalCompRank.assign(static_cast<std::size_t>(competitors) + 1, 1);

  const bool stratified = details.Stratified && IsUnionCountry(facts.Country);
  std::vector<PlaceAwards> tables;
  if (stratified) {
    // Stratified tables are all built over the full tables, one per stratum, unlike
    // ComputeMasterpoints where each pass counts only its own competitors.
    for (char s = 'A'; s <= 'D'; ++s)
      tables.push_back(SetMPsZeltan(details, vals, vals.Tables, s == 'A' && !kPassAIsStratumPass ? ' ' : s, competitors));
  } else {
    tables.push_back(SchemeTable(details, facts.Country, vals, vals.Tables, ' ', competitors, competitors));
  }
  std::vector<std::string> headings{"Position"};
  for (std::size_t k = 0; k < tables.size(); ++k) {
    const std::string suffix = stratified ? std::string(" ") + static_cast<char>('A' + k) : "";
    headings.push_back("Local Pts" + suffix);
    headings.push_back("Green Pts" + suffix);
  }
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> shown;
  std::vector<std::vector<double>> locals(tables.size()), greens(tables.size());
  for (std::size_t k = 0; k < tables.size(); ++k) {
    for (const std::string& m : tables[k].Messages) AddMessage(shown, m);
    if (tables[k].Awarded) ShareGroup(tables[k], g, locals[k], greens[k]);
  }
  for (int i = 1; i <= competitors; ++i) {
    std::vector<std::string> row{std::to_string(i)};
    bool any = false;
    for (std::size_t k = 0; k < tables.size(); ++k) {
      PlayerAward a;
      if (tables[k].Awarded) {
        a.Local = RaisedLocal(tables[k], locals[k][static_cast<std::size_t>(i)]);
        a.Green = greens[k][static_cast<std::size_t>(i)];
        Finish(details, a);
      }
      any = any || a.Local > 0 || a.Green > 0;
      row.push_back(std::to_string(a.Local));
      row.push_back(GreenText(a.Green));
    }
    // A position with nothing in any column is left out.
    if (any) rows.push_back(row);
  }
  if (messages) *messages = shown;
  const std::string title = rows.empty() ? std::string(kMsgNoAwardsSet)
                                         : "Masterpoint awards for " + std::to_string(vals.Tables) + " tables, " +
                                               std::to_string(vals.Boards) + " boards";
  return GridToFlex(headings, rows, title, "MPScale");
}

}  // namespace marvolt
