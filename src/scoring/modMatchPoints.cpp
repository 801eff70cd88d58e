#include "scoring/modMatchPoints.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "scoring/Rounding.h"
#include "shell/modEvents.h"

namespace marvolt {

// ---------------------------------------------------------------------------------------------
// Views and tables

ScoringOptions ScoringOptionsOf(const EventRecord& r) {
  ScoringOptions o;
  o.Scoring = r.Scoring <= kButler ? static_cast<int>(r.Scoring) : static_cast<int>(kPairs);
  o.SimpleMPs = r.SimpleMPs;
  o.ButlerDrops = r.ButlerDrops <= 5 ? r.ButlerDrops : 0;
  return o;
}

namespace {

bool ValidEventNo(int e) { return e >= 1 && e <= kMaxEvents; }

}  // namespace

ScoringView EventView(int n, int session) {
  ScoringView view;
  if (!ValidEventNo(n)) return view;
  const EventRecord& open = Events(n);
  view.Options = ScoringOptionsOf(open);
  view.Sections = SessionSections(n, open.EventKind == kKindMultiSession ? session : 0);
  if (open.EventKind != kKindMultiSession) return view;
  std::map<int, std::vector<SectionRef>> bySession;
  for (int e : AllComponents(n)) bySession[Events(e).SessionNo].push_back({e, &Events(e)});
  for (auto& [s, sections] : bySession) view.Sessions.push_back(std::move(sections));
  return view;
}

ScoringView OpenEventView() { return EventView(CurrentEvent(), 0); }

int BoardLineCount(const EventRecord& r, int b) {
  if (b < 1 || b > kMaxBoards || b > r.LastBoard) return 0;
  return std::clamp<int>(r.BoardRows[b], 0, kMaxRows);
}

MatchPointTables::MatchPointTables() = default;

int16_t MatchPointTables::BoardTop(int b) const { return b >= 1 && b <= kMaxBoards ? top_[b] : 0; }
int16_t MatchPointTables::BoardDatum(int b) const { return b >= 1 && b <= kMaxBoards ? datum_[b] : 0; }
int16_t MatchPointTables::BoardDatumEW(int b) const { return b >= 1 && b <= kMaxBoards ? datumEW_[b] : 0; }

const std::vector<FreqRow>& MatchPointTables::FreqTable(int b) const {
  static const std::vector<FreqRow> none;
  return b >= 1 && b <= kMaxBoards ? freq_[b] : none;
}

LineValue MatchPointTables::LineResults(int e, int b, int r) const {
  if (!ValidEventNo(e) || b < 1 || b > kMaxBoards || r < 1 || r > kMaxRows || !lines_[e]) return {};
  return (*lines_[e])[b][r];
}

void MatchPointTables::SetBoard(int b, int16_t top, int16_t datum, int16_t datumEW) {
  top_[b] = top;
  datum_[b] = datum;
  datumEW_[b] = datumEW;
}

std::vector<FreqRow>& MatchPointTables::Table(int b) { return freq_[b]; }

LineValue& MatchPointTables::Line(int e, int b, int r) {
  if (!lines_[e]) lines_[e] = std::make_unique<EventLines>();
  return (*lines_[e])[b][r];
}

void MatchPointTables::ClearBoard(int e, int b) {
  if (!ValidEventNo(e) || b < 1 || b > kMaxBoards || !lines_[e]) return;
  (*lines_[e])[b].fill(LineValue{});
}

MatchPointTables& MatchPoints() {
  static MatchPointTables tables;
  return tables;
}

// ---------------------------------------------------------------------------------------------
// The scales

int Imps(int difference) {
  // The upper end of each band of the WBF scale, from 0 IMPs up to 23; 4000 and more is 24.
  static const int kBandEnds[] = {19,   40,   80,   120,  160,  210,  260,  310,  360,  420,  490,  590,
                                  740,  890,  1090, 1290, 1490, 1740, 1990, 2240, 2490, 2990, 3490, 3990};
  int d = difference < 0 ? -difference : difference;
  int imps = 24;
  for (int i = 0; i < 24; ++i)
    if (d <= kBandEnds[i]) {
      imps = i;
      break;
    }
  return difference < 0 ? -imps : imps;
}

FoulPercents FoulBoardMPs(int count, double value, double top, int fieldSize) {
  switch (count) {
    case 1:
      return {60, 60};
    case 2: {
      double half = top / 2;
      if (value == half) return {60, 60};
      return value > half ? FoulPercents{65, 55} : FoulPercents{55, 65};
    }
    case 3: {
      if (fieldSize < 1) return {60, 60};
      // The result's match points within its group of three, on a 0-to-4 scale.
      int64_t r3 = static_cast<int64_t>(RoundHalfEven(3 * value, 0));
      int64_t r = std::clamp<int64_t>(RoundRatioHalfEven(r3 - (fieldSize - 3), fieldSize), 0, 4);
      static const FoulPercents kByPlace[] = {{50, 70}, {55, 65}, {60, 60}, {65, 55}, {70, 50}};
      return kByPlace[r];
    }
    default:
      return {50, 50};
  }
}

// ---------------------------------------------------------------------------------------------
// Frequency tables

namespace {

constexpr int kScoreSpan = 2 * 7600 + 1;

// A score's frequency in hundredths of a result: weighted parts are whole percentages, so every
// sum stays exact.
struct Freq {
  int Score;
  int64_t Hundredths;
};

class FrequencyArray {
 public:
  FrequencyArray() : f_(kScoreSpan, 0) {}
  void Add(int score, int64_t hundredths) {
    if (hundredths <= 0 || !IsOrdinaryScore(score)) return;
    int64_t& slot = f_[static_cast<std::size_t>(score + 7600)];
    if (slot == 0) touched_.push_back(score);
    slot += hundredths;
  }
  // The scores from the highest down, and the array cleared for the next board.
  std::vector<Freq> Take() {
    std::sort(touched_.begin(), touched_.end(), std::greater<int>());
    std::vector<Freq> out;
    out.reserve(touched_.size());
    for (int s : touched_) {
      int64_t& slot = f_[static_cast<std::size_t>(s + 7600)];
      out.push_back({s, slot});
      slot = 0;
    }
    touched_.clear();
    return out;
  }
  void Clear() { Take(); }

 private:
  std::vector<int64_t> f_;
  std::vector<int> touched_;
};

struct Scratch {
  FrequencyArray ns, ew, fouled;
  void Clear() {
    ns.Clear();
    ew.Clear();
    fouled.Clear();
  }
};

Scratch& TheScratch() {
  static thread_local Scratch scratch;
  return scratch;
}

struct PassContext {
  int method = kPairs;
  bool simple = false;
  int64_t fullTop = 0;      // h: the top on the full scale (doubled back for US match points)
  int fieldSize = 0;        // F
  int percentageLines = 0;  // p: assigned-percentage lines of the board
  int butlerDrops = 0;
};

// One run of FormFreqTable: the rows it wrote and each row's exact value.
struct Pass {
  std::vector<int> scores;        // row scores, from the highest down
  std::vector<int64_t> valueNum;  // match-point value x den, on the full scale
  int64_t den = 1;
  std::vector<double> ximps;      // cross-IMP value of each row, rounded to 4 decimals
  int datum = 0;

  int RowOf(int s) const {
    auto it = std::lower_bound(scores.begin(), scores.end(), s, std::greater<int>());
    return it != scores.end() && *it == s ? static_cast<int>(it - scores.begin()) : -1;
  }
};

bool IsMatchPoints(int method) { return method == kPairs || method == kUSPairs; }
bool IsCrossImps(int method) { return method >= kCrossImpsNF && method <= kCrossImpsQ; }
bool IsButler(int method) { return method == kButlerF || method == kButler; }

double Ratio(int64_t num, int64_t den) { return static_cast<double>(num) / static_cast<double>(den); }

void TooManyFrequencies() {
  MsgBox("Too many board frequencies... > " + std::to_string(kMaxFreqRows), Buttons::OK, Icon::Warning);
}

// Fills the table from row `first` on with the given frequencies (count results in all) and gives
// each score its value.
bool FormFreqTable(const PassContext& ctx, const std::vector<Freq>& freqs, int count, std::vector<FreqRow>& table,
                   std::size_t first, Pass& pass) {
  table.resize(first);
  pass = Pass{};
  bool us = ctx.method == kUSPairs;
  int c = std::max(count, 1);
  // Values are exact fractions over den: a weight is hundredths x F / (100 c) under Neuberg
  // factoring, hundredths / 100 under simple match points.
  pass.den = ctx.simple ? 100 : 100 * static_cast<int64_t>(c);
  int64_t base = ctx.fullTop + 1;
  // Under simple match points a percentage line ties with every score.
  if (IsMatchPoints(ctx.method) && ctx.simple) base -= ctx.percentageLines;
  int64_t mNum = base * pass.den;
  double half = static_cast<double>(ctx.fullTop) / 2;
  for (const Freq& f : freqs) {
    if (table.size() >= static_cast<std::size_t>(kMaxFreqRows)) {
      TooManyFrequencies();
      return false;
    }
    int64_t wNum = ctx.simple ? f.Hundredths : f.Hundredths * ctx.fieldSize;
    int64_t vNum = mNum - wNum;
    FreqRow row;
    row.Score = static_cast<float>(f.Score);
    row.Count = static_cast<float>(Ratio(f.Hundredths, 100));
    row.Weight = static_cast<float>(RoundHalfAway(Ratio(wNum, pass.den), 4));
    double value = Ratio(vNum, pass.den);
    double ns = RoundFromHalf(value, half);
    double ew = RoundFromHalf(static_cast<double>(ctx.fullTop) - ns, half);
    row.NSResult = static_cast<float>(us ? ns / 2 : ns);
    row.EWResult = static_cast<float>(us ? ew / 2 : ew);
    table.push_back(row);
    pass.scores.push_back(f.Score);
    pass.valueNum.push_back(vNum);
    mNum = vNum - wNum;
  }

  if (IsCrossImps(ctx.method)) {
    pass.ximps.assign(freqs.size(), 0.0);
    for (std::size_t k = 0; k < freqs.size(); ++k) {
      double v = 0;
      if (count >= 2 && ctx.fieldSize >= 2) {
        int64_t sum = 0;  // hundredths of IMPs
        for (std::size_t j = 0; j < freqs.size(); ++j)
          if (j != k) sum += freqs[j].Hundredths * Imps(freqs[k].Score - freqs[j].Score);
        int64_t num = sum * ctx.fieldSize;
        int64_t den = 100 * static_cast<int64_t>(count);
        if (ctx.method == kCrossImpsNF) {
          v = Ratio(num, den);
        } else if (ctx.method == kCrossImpsF) {
          v = Ratio(num, den * (ctx.fieldSize - 1));
        } else {
          v = Ratio(num, den) / std::sqrt(static_cast<double>(ctx.fieldSize) * (ctx.fieldSize - 1) / 2);
        }
        v = RoundHalfAway(v, 4);
      }
      pass.ximps[k] = v;
      table[first + k].NSResult = static_cast<float>(v);
      table[first + k].EWResult = static_cast<float>(-v);
    }
  } else if (IsButler(ctx.method) || ctx.method == kAggregate) {
    pass.datum = FormDatum(table, first, ctx.butlerDrops);
    for (std::size_t k = first; k < table.size(); ++k) {
      int s = static_cast<int>(table[k].Score);
      table[k].NSResult = static_cast<float>(Imps(s - pass.datum));
      table[k].EWResult = static_cast<float>(Imps(-s + pass.datum));
    }
  }
  return true;
}

}  // namespace

int FormDatum(const std::vector<FreqRow>& table, std::size_t firstRow, int butlerDrops) {
  // Weights are the table's, rounded to 4 decimals; counted in units of 1/80000 so that an
  // eighth of the total weight is still a whole number of units.
  constexpr int64_t kUnit = 80000;  // one result
  struct WeightedScore {
    int64_t weight;
    int64_t score;
  };
  std::vector<WeightedScore> rows;
  int64_t totalWeight = 0, weightedSum = 0;  // g and f
  for (std::size_t k = firstRow; k < table.size(); ++k) {
    int64_t w4 = static_cast<int64_t>(std::llround(RoundHalfAwaySingle(table[k].Weight, 4) * 10000));
    int64_t weight = w4 * 8;
    int64_t score = static_cast<int64_t>(table[k].Score);
    rows.push_back({weight, score});
    totalWeight += weight;
    weightedSum += weight * score;
  }
  // Results dropped at each end (l): an eighth of the field, or 0 to 4 whole results.
  int drops = butlerDrops >= 0 && butlerDrops <= 5 ? butlerDrops : 0;
  int64_t dropWeight = drops == 0 ? totalWeight / 8 : (drops - 1) * kUnit;
  int64_t mean;  // m, in points
  if (totalWeight > 2 * kUnit) {
    // Nothing is dropped (o = 0) when the drops would take the whole field.
    int64_t dropped = totalWeight <= 2 * dropWeight ? 0 : dropWeight;
    int64_t topPart = 0, bottomPart = 0;
    if (dropped > 0) {
      // The products are summed into a whole number, rounded after each step, as the
      // weights reach the dropped weight; the part of the last row beyond it is taken off again.
      auto strip = [&](auto begin, auto end) {
        int64_t acc = 0, weights = 0;
        for (auto it = begin; it != end; ++it) {
          acc = RoundRatioHalfEven(acc * kUnit + it->weight * it->score, kUnit);
          weights += it->weight;
          if (weights >= dropped) {
            acc = RoundRatioHalfEven(acc * kUnit - it->score * (weights - dropped), kUnit);
            break;
          }
        }
        return acc;
      };
      topPart = strip(rows.begin(), rows.end());
      bottomPart = strip(rows.rbegin(), rows.rend());
    }
    mean = RoundRatioHalfEven(weightedSum - (topPart + bottomPart) * kUnit, totalWeight - 2 * dropped);
  } else if (totalWeight > 0) {
    mean = RoundRatioHalfEven(weightedSum, totalWeight);
  } else {
    mean = 0;
  }
  // An exact half (a mean ending in 5) goes away from zero in the rounding to tens below.
  if (totalWeight > 0 && mean % 5 == 0) mean = mean < 1 ? mean - 1 : mean + 1;
  return static_cast<int>(10 * FloorRatio(mean + 5, 10));
}

// ---------------------------------------------------------------------------------------------
// Field size and SetMatchPoints

int FieldSize(const ScoringView& view) {
  auto largest = [](const std::vector<SectionRef>& sections) {
    std::array<int, kMaxBoards + 1> results{};
    for (const SectionRef& sec : sections) {
      if (!sec.Record) continue;
      const EventRecord& r = *sec.Record;
      for (int b = 1; b <= kMaxBoards; ++b) {
        int rows = BoardLineCount(r, b);
        for (int row = 1; row <= rows; ++row)
          if (IsResult(r.Travellers[b][row].Score)) ++results[b];
      }
    }
    return *std::max_element(results.begin(), results.end());
  };
  if (view.Sessions.empty()) return largest(view.Sections);
  int F = 0;
  for (const auto& session : view.Sessions) F = std::max(F, largest(session));
  return F;
}

namespace {

enum class Side { None, NS, EW, Both };

Side SideOf(const SplitItem& item) {
  std::string s;
  for (char ch : item.Side)
    if (ch != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (s == "NS") return Side::NS;
  if (s == "EW") return Side::EW;
  if (s == "BOTH") return Side::Both;
  return Side::None;
}

bool CountsFor(Side side, bool northSouth) {
  return side == Side::Both || (northSouth ? side == Side::NS : side == Side::EW);
}

// The slot of a weighted line, when it holds a weighted score.
const SplitScore* SlotOf(const EventRecord& r, int score) {
  if (!IsWeightedScore(score)) return nullptr;
  const SplitScore& slot = r.SplitScores[static_cast<std::size_t>(score - 8000)];
  return slot.InUse != 0 ? &slot : nullptr;
}

bool UsablePart(const SplitItem& item) {
  return item.Percent != 0 && IsOrdinaryScore(item.Score) && SideOf(item) != Side::None;
}

struct Board {
  const ScoringView& view;
  MatchPointTables& out;
  int b;
  int method;
  bool us;
  int fieldSize;            // F
  int top;                  // BoardTop: halved for US match points
  int64_t fullTop;          // h: the full-scale top
  int ordinaryLines = 0;    // c: ordinary and weighted lines
  int fouledLines = 0;      // i: fouled lines
  int percentageLines = 0;  // p: assigned-percentage lines
  int datum = 0, datumEW = 0;
  bool simple = false;  // simple match points: values are not factored to the field

  double Half() const { return static_cast<double>(top) / 2; }
  int64_t ScaleDen(const Pass& ps) const { return us ? 2 * ps.den : ps.den; }

  // The value a score s receives on one side from a pass, before any rounding of the line.
  double MatchPointValue(const Pass& ps, int row, bool northSouth) const {
    int64_t num = northSouth ? ps.valueNum[row] : fullTop * ps.den - ps.valueNum[row];
    return Ratio(num, ScaleDen(ps));
  }

  // The value of a line whose ordinary score is that of the pass's row, on one side.
  double OrdinaryValue(const Pass& ps, int row, bool northSouth) const {
    int s = ps.scores[static_cast<std::size_t>(row)];
    switch (method) {
      case kPairs:
      case kUSPairs:
        // A small group left beside fouled results is not match-pointed against itself.
        if (fouledLines > 0 && ordinaryLines <= 3 && fieldSize >= 3 * ordinaryLines)
          return FoulShare(ordinaryLines, ps, row, northSouth);
        return RoundFromHalf(MatchPointValue(ps, row, northSouth), Half());
      case kCrossImpsNF:
      case kCrossImpsF:
      case kCrossImpsQ:
        return northSouth ? ps.ximps[row] : 0.0 - ps.ximps[row];  // never -0: reports print the sign
      case kButlerF:
      case kButler:
        return northSouth ? Imps(s - datum) : Imps(-s - datumEW);
      default:  // aggregate
        return northSouth ? s : -s;
    }
  }

  // The value of a weighted line on one side: its parts for that side, each at its percentage.
  double WeightedValue(const Pass& ps, const SplitScore& slot, bool northSouth) const {
    int64_t num = 0;
    for (int k = 1; k <= 5; ++k) {
      const SplitItem& item = slot.Items[static_cast<std::size_t>(k)];
      if (!UsablePart(item) || !CountsFor(SideOf(item), northSouth)) continue;
      int s = item.Score;
      int row = ps.RowOf(s);
      if (row < 0) continue;
      int64_t pct = item.Percent;
      switch (method) {
        case kPairs:
        case kUSPairs:
          num += (northSouth ? ps.valueNum[row] : fullTop * ps.den - ps.valueNum[row]) * pct;
          break;
        case kCrossImpsNF:
        case kCrossImpsF:
        case kCrossImpsQ:
          num += std::llround(ps.ximps[row] * 10000) * (northSouth ? 1 : -1) * pct;
          break;
        case kButlerF:
        case kButler:
          num += (northSouth ? Imps(s - datum) : Imps(-s - datumEW)) * pct;
          break;
        default:
          num += (northSouth ? s : -s) * pct;
      }
    }
    switch (method) {
      case kPairs:
      case kUSPairs:
        return RoundHalfAway(Ratio(num, ScaleDen(ps) * 100), 4);
      case kCrossImpsNF:
      case kCrossImpsF:
      case kCrossImpsQ:
        return RoundHalfAway(Ratio(num, 1000000), 4);
      case kButlerF:
      case kButler:
        return static_cast<double>(RoundRatioHalfAway(num, 100));
      default:
        return RoundHalfAway(Ratio(num, 100), 4);
    }
  }

  // Calls f(eventNo, record, row, rows, score) for every line of the board in every section.
  template <class Fn>
  void ForEachLine(Fn&& f) const {
    for (const SectionRef& sec : view.Sections) {
      if (!sec.Record) continue;
      const EventRecord& r = *sec.Record;
      int rows = BoardLineCount(r, b);
      for (int row = 1; row <= rows; ++row) f(sec.EventNo, r, row, rows, static_cast<int>(r.Travellers[b][row].Score));
    }
  }

  // A fouled result, or a small group beside fouled results, takes a share of the top.
  double FoulShare(int count, const Pass& ps, int row, bool northSouth) const {
    double value = Ratio(ps.valueNum[row], ps.den);
    double scaleTop = static_cast<double>(fullTop);
    int field = fieldSize;
    if (simple) {
      // Unfactored, every value of a small group sits near the board's top, so comparing it with
      // half the top would place every result of the group first. Measure the result within its
      // own group instead (2 per result beaten, 1 per tie), the scale factoring gives.
      int64_t base = fullTop + 1 - (IsMatchPoints(method) ? percentageLines : 0);
      value = value - static_cast<double>(base) + 2.0 * count - 1;
      scaleTop = 2.0 * (count - 1);
      field = count;
    }
    FoulPercents fp = FoulBoardMPs(count, value, scaleTop, field);
    return RoundFromHalf(Ratio(static_cast<int64_t>(northSouth ? fp.NS : fp.EW) * top, 100), Half());
  }

  // Gives every ordinary (and weighted) line its value on one side, or both. Every line with
  // the same score gets the same value, so each row's is worked out once.
  void ScoreLines(const Pass& ps, bool northSouth, bool both) {
    std::vector<float> rowNS(ps.scores.size()), rowEW(ps.scores.size());
    for (std::size_t k = 0; k < ps.scores.size(); ++k) {
      if (both || northSouth) rowNS[k] = static_cast<float>(OrdinaryValue(ps, static_cast<int>(k), true));
      if (both || !northSouth) rowEW[k] = static_cast<float>(OrdinaryValue(ps, static_cast<int>(k), false));
    }
    ForEachLine([&](int e, const EventRecord& r, int row, int, int s) {
      const SplitScore* slot = SlotOf(r, s);
      int k = IsOrdinaryScore(s) ? ps.RowOf(s) : -1;
      if (k < 0 && !slot) return;
      LineValue& lv = out.Line(e, b, row);
      std::size_t uk = static_cast<std::size_t>(k);
      if (both || northSouth) lv.NS = slot ? static_cast<float>(WeightedValue(ps, *slot, true)) : rowNS[uk];
      if (both || !northSouth) lv.EW = slot ? static_cast<float>(WeightedValue(ps, *slot, false)) : rowEW[uk];
    });
  }

  void ScoreFouledLines(const Pass& ps) {
    ForEachLine([&](int e, const EventRecord&, int row, int, int s) {
      if (!IsFouledScore(s)) return;
      int k = ps.RowOf(s + 20000);
      if (k < 0) return;
      LineValue& lv = out.Line(e, b, row);
      // More than three, or more than a third of the field: match-pointed among themselves.
      bool matchPointed = fouledLines > 3 || fieldSize < 3 * fouledLines;
      auto value = [&](bool ns) {
        return matchPointed ? RoundFromHalf(MatchPointValue(ps, k, ns), Half()) : FoulShare(fouledLines, ps, k, ns);
      };
      lv.NS = static_cast<float>(value(true));
      lv.EW = static_cast<float>(value(false));
    });
  }

  void ScorePercentageLines(std::vector<FreqRow>& table) {
    ForEachLine([&](int e, const EventRecord&, int row, int rows, int s) {
      if (!IsPercentageScore(s)) return;
      int nn = (s - 10000) / 100, mm = s % 100;
      LineValue& lv = out.Line(e, b, row);
      lv.NS = static_cast<float>(PercentageValue(nn, rows, true));
      lv.EW = static_cast<float>(PercentageValue(mm, rows, false));
      if (table.size() < static_cast<std::size_t>(kMaxFreqRows))
        table.push_back({static_cast<float>(s), 1, lv.NS, lv.EW, 1});
    });
  }

  // The value of an assigned percentage pct on one side; rows is the line's board row count.
  double PercentageValue(int pct, int rows, bool northSouth) const {
    switch (method) {
      case kPairs:
      case kUSPairs:
        return RoundFromHalf(Ratio(static_cast<int64_t>(pct) * top, 100), Half());
      case kCrossImpsNF:
        return RoundHalfAway(Ratio(static_cast<int64_t>(pct - 50) * (rows - 1), 5), 4);
      case kCrossImpsF:
        return RoundHalfAway(Ratio(pct - 50, 5), 4);
      case kCrossImpsQ: {
        int f = fieldSize <= 1 ? rows : fieldSize;
        if (f <= 1) return 0;  // a field of one has no comparisons to scale by
        return RoundHalfAway(Ratio(pct - 50, 5) * (f - 1) / std::sqrt(static_cast<double>(f) * (f - 1) / 2), 2);
      }
      case kButlerF:
      case kButler:
        return static_cast<double>(RoundRatioHalfAway(pct - 50, 5));
      default:  // aggregate: 12 points a percent either side of the datum
        return northSouth ? datum + 12 * pct - 600 : 12 * pct - datum - 600;
    }
  }
};

}  // namespace

bool SetMatchPoints(const ScoringView& view, int b, MatchPointTables& out) {
  if (b < 1 || b > kMaxBoards) return false;
  const ScoringOptions& o = view.Options;
  int method = o.Scoring >= kPairs && o.Scoring <= kButler ? o.Scoring : kPairs;
  int F = view.KnownFieldSize >= 0 ? view.KnownFieldSize : FieldSize(view);
  out.FieldSize = F;

  Scratch& sc = TheScratch();
  sc.Clear();
  Board bd{view, out, b, method, method == kUSPairs, F, 0, 0};
  int n = 0;
  bool hasParts = false, oneSided = false;
  bool mp = IsMatchPoints(method);
  for (const SectionRef& sec : view.Sections) out.ClearBoard(sec.EventNo, b);
  bd.ForEachLine([&](int, const EventRecord& r, int, int, int s) {
    if (!IsResult(s)) return;
    ++n;
    if (IsOrdinaryScore(s)) {
      sc.ns.Add(s, 100);
      sc.ew.Add(s, 100);
      ++bd.ordinaryLines;
    } else if (const SplitScore* slot = SlotOf(r, s)) {
      ++bd.ordinaryLines;
      for (int k = 1; k <= 5; ++k) {
        const SplitItem& item = slot->Items[static_cast<std::size_t>(k)];
        if (!UsablePart(item)) continue;
        Side side = SideOf(item);
        hasParts = true;
        if (side != Side::Both) oneSided = true;
        if (CountsFor(side, true)) sc.ns.Add(item.Score, item.Percent);
        if (CountsFor(side, false)) sc.ew.Add(item.Score, item.Percent);
      }
    } else if (IsFouledScore(s)) {
      if (mp) {
        sc.fouled.Add(s + 20000, 100);
        ++bd.fouledLines;
      }
    } else if (IsPercentageScore(s)) {
      ++bd.percentageLines;
    }
  });

  int top = o.SimpleMPs ? (n > 0 ? 2 * (n - 1) : 0) : (F > 0 ? 2 * (F - 1) : 0);
  if (method == kUSPairs) top /= 2;
  bd.top = top;
  bd.fullTop = method == kUSPairs ? 2 * static_cast<int64_t>(top) : top;
  bd.simple = o.SimpleMPs;
  out.SetBoard(b, static_cast<int16_t>(top), 0, 0);

  std::vector<FreqRow>& table = out.Table(b);
  table.clear();
  PassContext ctx{method, o.SimpleMPs, bd.fullTop, F, bd.percentageLines, o.ButlerDrops};

  if (bd.fouledLines > 0) {
    Pass fouled;
    bool ok = FormFreqTable(ctx, sc.fouled.Take(), bd.fouledLines, table, 0, fouled);
    for (FreqRow& row : table) row.Score -= 20000;
    if (!ok) {
      sc.Clear();
      return false;
    }
    bd.ScoreFouledLines(fouled);
  }

  std::size_t first = table.size();
  if (!hasParts) {
    Pass pass;
    sc.ew.Clear();
    if (!FormFreqTable(ctx, sc.ns.Take(), bd.ordinaryLines, table, first, pass)) return false;
    bd.datum = pass.datum;
    bd.datumEW = -pass.datum;
    bd.ScoreLines(pass, true, true);
  } else {
    // Weighted parts make the two sides' frequencies differ: each side has its own table.
    Pass nsPass, ewPass;
    std::vector<Freq> ewFreqs = sc.ew.Take();
    if (!FormFreqTable(ctx, sc.ns.Take(), bd.ordinaryLines, table, first, nsPass)) return false;
    bd.datum = nsPass.datum;
    bd.ScoreLines(nsPass, true, false);
    if (!FormFreqTable(ctx, ewFreqs, bd.ordinaryLines, table, first, ewPass)) return false;
    bd.datumEW = -ewPass.datum;
    bd.ScoreLines(ewPass, false, false);
    if (oneSided)
      for (std::size_t k = first; k < table.size(); ++k) table[k].NSResult = kNotApplicable;
  }
  out.SetBoard(b, static_cast<int16_t>(top), static_cast<int16_t>(bd.datum), static_cast<int16_t>(bd.datumEW));

  bd.ScorePercentageLines(table);
  return true;
}

bool SetMatchPoints(int b) {
  bool ok = false;
  Guarded("SetMatchPoints", "modMatchPoints", Where::Module, [&] {
    ScoringView view = OpenEventView();
    ok = SetMatchPoints(view, b, MatchPoints());
  });
  return ok;
}

ReceivedScores SetReceivedScores(const std::vector<SectionRef>& sections) {
  ReceivedScores rs;
  for (const SectionRef& sec : sections) {
    if (!sec.Record) continue;
    const EventRecord& r = *sec.Record;
    for (int b = 1; b <= kMaxBoards; ++b) {
      int rows = BoardLineCount(r, b);
      rs.Expected += rows;
      for (int row = 1; row <= rows; ++row)
        if (IsResult(r.Travellers[b][row].Score)) ++rs.Received;
    }
  }
  return rs;
}

ReceivedScores SetReceivedScores() {
  ScoringView view = OpenEventView();
  std::vector<SectionRef> all;
  if (view.Sessions.empty()) {
    all = view.Sections;
  } else {
    for (const auto& session : view.Sessions) all.insert(all.end(), session.begin(), session.end());
  }
  return SetReceivedScores(all);
}

}  // namespace marvolt
