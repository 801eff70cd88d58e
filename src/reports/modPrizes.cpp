/*
 * Loads an event's prize list into the prizes screen's grid, edits it key by key, checks it and
 * stores it back in priority order. Storing goes through ChangeEvent, so a refused grid never
 * reaches the record. AwardPrizes works over the last ranking in three passes that share one code
 * per player: the leading-place prize, the qualifier flights, then the category prizes, each later
 * pass reading what the earlier ones left. SetMPs works out the masterpoints and ORs the caller's
 * AwardFlags. AwardColumnsFor turns those flags into column switches, and each heading writer
 * tests the same switches as its row writer, so headings and cells line up.
 */
#include "reports/modPrizes.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFormat.h"
#include "scoring/modTotals.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"

namespace marvolt {

// --- the prizes screen -------------------------------------------------------------------

PrizeGrid LoadPrizeGrid(const EventRecord& r) {
  PrizeGrid g;
  for (int i = 1; i <= kPrizeRows; ++i) {
    g.category[i] = TrimSpaces(r.Prizes[i].Category);
    // A stored 0 leaves the places cell empty rather than showing "0".
    if (r.Prizes[i].Places != 0) g.places[i] = std::to_string(r.Prizes[i].Places);
  }
  return g;
}

void ClearPrizeGrid(PrizeGrid& g) { g = PrizeGrid{}; }

bool PrizeGridKey(PrizeGrid& g, int& row, int column, int key) {
  // A cell outside the grid is refused before any reference into it is taken, and the row is left
  // as it was.
  if (row < 1 || row > kPrizeRows || column < 0 || column > 1) return false;
  std::string& cell = column == 0 ? g.category[row] : g.places[row];
  // Enter only moves the row; it never edits the cell.
  if (key == 13) {
    row = row == kPrizeRows ? 1 : row + 1;
  } else if (key == 8 || key == 127) {
    if (!cell.empty()) cell.pop_back();
  } else if (key == kPrizeDeleteKey) {
    cell.clear();
  } else if (key >= 30 && key <= 136) {
    cell.push_back(static_cast<char>(key));
  } else {
    return false;
  }
  return true;
}

PrizeRefusal CheckPrizeGrid(const PrizeGrid& g) {
  for (int i = 1; i <= kPrizeRows; ++i) {
    // A row with a blank category is skipped whatever its places column holds, so leftover places
    // text on such a row is never refused.
    if (Trim(g.category[i]).empty()) continue;
    double places = 0;
    if (!ParseDecimal(g.places[i], places)) return {i, kMsgNonNumericPrizes + std::to_string(i)};
    // Whole numbers 1..255 pass; for example "0", "2.5" and "300" are all refused. The range test
    // runs before the int cast, so a huge value never reaches the cast.
    if (places < 1 || places > kMaxPrizePlaces || places != static_cast<int>(places))
      return {i, kMsgInvalidPrizes + std::to_string(i)};
  }
  return {};
}

PrizeRefusal StorePrizeGrid(const PrizeGrid& g, EventRecord& r) {
  // Checking comes first so that a refusal returns before r is touched.
  PrizeRefusal refusal = CheckPrizeGrid(g);
  if (refusal.row != 0) return refusal;
  // The list is cleared first, so entries past the last stored row are blank with 0 places.
  for (int i = 1; i <= kPrizeRows; ++i) r.Prizes[i] = PrizeRow{"", 0};
  // Each non-blank row is stored in exactly one of the two passes, so entry never goes past
  // kPrizeRows. Example: rows "A 3", "p 5", "1 8" become entries P/5, A/3, 1/8.
  int entry = 1;
  auto store = [&](int row) {
    double places = 0;
    ParseDecimal(g.places[row], places);
    r.Prizes[entry].Category = Upper(Trim(g.category[row])).substr(0, 1);
    r.Prizes[entry].Places = static_cast<uint8_t>(places);
    ++entry;
  };
  for (int i = 1; i <= kPrizeRows; ++i)
    if (Upper(Trim(g.category[i])) == "P") store(i);
  for (int i = 1; i <= kPrizeRows; ++i) {
    const std::string code = Upper(Trim(g.category[i]));
    if (!code.empty() && code != "P") store(i);
  }
  return {};
}

bool PrizesOK(const PrizeGrid& g, int n) {
  // A refused grid or a failed save leaves the record as the file holds it.
  return ChangeEvent(
      n, "cmdOK_Click",
      [&](EventRecord& r) {
        const PrizeRefusal refusal = StorePrizeGrid(g, r);
        if (refusal.row != 0) MsgBox(refusal.message);
        return refusal.row == 0;
      },
      "frmPrizes", Where::Form);
}

// --- prizes of a ranking -----------------------------------------------------------------

PrizeAwards AwardPrizes(const std::array<PrizeRow, 21>& list, int players, const std::vector<int>& rankTied,
                        const Ranking& ranking, const std::vector<std::string>& category) {
  PrizeAwards out;
  // Index 0 is unused, so the vector holds players + 1 codes; a negative count still yields one
  // element.
  out.Prize.assign(static_cast<std::size_t>(std::max(players, 0)) + 1, ' ');
  const int positions = ranking.size();
  // The player at a position of the last ranking (0 outside it or outside the players).
  auto at = [&](int pos) {
    if (pos < 1 || pos > positions) return 0;
    const int j = ranking.CompRanked[static_cast<std::size_t>(pos)];
    return j >= 1 && j <= players ? j : 0;
  };
  // The first non-space character of the category, upper-cased, with ' ' for a blank entry.
  auto code = [&](int e) {
    const std::string c = Trim(list[static_cast<std::size_t>(e)].Category);
    return c.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
  };
  auto places = [&](int e) { return static_cast<int>(list[static_cast<std::size_t>(e)].Places); };

  int a = 0;
  for (int e = 1; e <= kPrizeRows; ++e) {
    if (code(e) != 'P') continue;
    a = places(e);
    for (int pos = 1; pos <= positions; ++pos) {
      const int j = at(pos);
      // rankTied is the tied rank, so a tie on the last place is rewarded whole. With 3 places and
      // ranks 1, 2, 3=, 3=, four players get 'P'.
      const int rank = j != 0 && j < static_cast<int>(rankTied.size()) ? rankTied[static_cast<std::size_t>(j)] : 0;
      if (rank > 0 && rank <= a) out.Prize[static_cast<std::size_t>(j)] = 'P';
    }
    // Only the first "P" entry in the list counts.
    break;
  }

  std::array<int, 4> flight{};
  std::array<bool, 4> defined{};
  for (int e = 1; e <= kPrizeRows; ++e) {
    const char c = code(e);
    if (c < '1' || c > '3') continue;
    const int g = c - '0';
    // On a duplicate digit the message is returned together with the 'P' codes already set; no
    // qualifier or category prize is given.
    if (defined[static_cast<std::size_t>(g)]) {
      out.Message = std::string("Q") + c + kMsgQualifierTwiceTail;
      return out;
    }
    defined[static_cast<std::size_t>(g)] = true;
    flight[static_cast<std::size_t>(g)] = places(e);
  }
  // Flights must be defined from Q1 upward: Q2 needs Q1, and Q3 needs both.
  if ((defined[2] && !defined[1]) || (defined[3] && !(defined[1] && defined[2]))) {
    out.Message = kMsgQualifiersUndefined;
    return out;
  }
  // Cumulative bounds, as bytes: never beyond 255.
  std::array<int, 4> bound{};
  // Running totals of the flight places. With Q1 4 and Q2 3, bound is 4 and 7: Q1 takes positions
  // 1..4 and Q2 positions 5..7. An undefined flight adds 0.
  for (int g = 1; g <= 3; ++g)
    bound[static_cast<std::size_t>(g)] =
        std::min(kMaxPrizePlaces, bound[static_cast<std::size_t>(g - 1)] + flight[static_cast<std::size_t>(g)]);
  for (int e = 1; e <= kPrizeRows; ++e) {
    const char c = code(e);
    if (c < '1' || c > '3') continue;
    const int g = c - '0';
    for (int pos = bound[static_cast<std::size_t>(g - 1)] + 1; pos <= bound[static_cast<std::size_t>(g)]; ++pos)
      if (const int j = at(pos)) out.Prize[static_cast<std::size_t>(j)] = c;
    // Each qualifier entry overwrites a, so the category pass starts after the places of whichever
    // qualifier entry comes last in the list.
    a = places(e);
  }

  for (int e = 1; e <= kPrizeRows; ++e) {
    const char k = code(e);
    // Digit entries are not skipped here; like the other codes, they are matched against the
    // player's category text.
    if (k == ' ' || k == 'P') continue;
    int left = places(e);
    if (left < 1) continue;
    for (int m = a + 1; m <= positions; ++m) {
      const int t = m < static_cast<int>(ranking.EqualCompRank.size()) ? ranking.EqualCompRank[static_cast<std::size_t>(m)] : 0;
      // From position m, t positions are examined. When EqualCompRank[m] is 0 or missing, none are
      // examined.
      for (int pos = m; t > 0 && pos <= std::min(positions, m + t - 1); ++pos) {
        const int j = at(pos);
        if (j == 0 || out.Prize[static_cast<std::size_t>(j)] != ' ') continue;
        const std::string cat = j < static_cast<int>(category.size()) ? Upper(category[static_cast<std::size_t>(j)]) : "";
        if (cat.find(k) == std::string::npos) continue;
        out.Prize[static_cast<std::size_t>(j)] = k;
        --left;
      }
      // left is tested only after a whole run, so a tie can take more prizes than remain. For
      // example, with left 1 and two matching tied players, both get the code.
      if (left < 1) break;
    }
  }
  return out;
}

std::vector<char> SetPrizes(int n, const EventTotals& t) {
  // Starts as all blanks of the right size, which is what is returned if the lambda never reaches
  // the move.
  std::vector<char> prize(static_cast<std::size_t>(t.PlayerCount) + 1, ' ');
  Guarded("SetPrizes", "modPrizes", Where::Module, [&] {
    PrizeAwards a = AwardPrizes(Events(n).Prizes, t.PlayerCount, t.RankTied, t.Ranks, t.Category);
    prize = std::move(a.Prize);
    if (!a.Message.empty()) MsgBox(a.Message);
  });
  return prize;
}

// --- masterpoint awards ------------------------------------------------------------------

void SetAwardFlags(const MasterpointAwards& a, const Ranking& ranking, int lowP, int highP, AwardFlags& f) {
  // Going by ranking positions means players outside the last ranking never set a flag.
  for (int pos = 1; pos <= ranking.size(); ++pos) {
    const int j = ranking.CompRanked[static_cast<std::size_t>(pos)];
    if (j < lowP || j > highP) continue;
    const PlayerAward& p = a.Player(j);
    // Flags are only ORed in, so a flag set by an earlier group stays set. PassGreen and PassLocal
    // indices 1..3 are passes B..D.
    f.Green |= p.Green > 0;
    f.GreenB |= p.PassGreen[1] > 0;
    f.GreenC |= p.PassGreen[2] > 0;
    f.GreenD |= p.PassGreen[3] > 0;
    f.Local |= p.Local > 0;
    f.LocalB |= p.PassLocal[1] > 0;
    f.LocalC |= p.PassLocal[2] > 0;
    f.LocalD |= p.PassLocal[3] > 0;
  }
}

MasterpointAwards SetMPs(int n, const EventTotals& t, int lowP, int highP, int kind, AwardFlags& flags) {
  MasterpointAwards a;
  Guarded("SetMPs", "modPrizes", Where::Module, [&] {
    const EventRecord& r = Events(n);
    // The default strat levels are set before GetMasterpoints is called.
    if (r.Stratified && r.StratOption == 0) SetDefaultStrats(n, false);
    a = GetMasterpoints(n, t, lowP, highP, kind);
    SetAwardFlags(a, t.Ranks, lowP, highP, flags);
  });
  return a;
}

// --- award columns -----------------------------------------------------------------------

AwardColumns AwardColumnsFor(const EventRecord& r, const AwardFlags& f, bool stratDetail) {
  AwardColumns c;
  c.Green = f.Green;
  c.Local = f.Local;
  const bool any = f.Green || f.Local;
  // The three pass-rank columns go on or off together and do not follow the per-pass flags.
  c.PassB = c.PassC = c.PassD = stratDetail && any;
  c.StratPasses = r.Stratified && stratDetail;
  c.GreenB = f.GreenB;
  c.GreenC = f.GreenC;
  c.GreenD = f.GreenD;
  c.LocalB = f.LocalB;
  c.LocalC = f.LocalC;
  c.LocalD = f.LocalD;
  const std::string code = TrimSpaces(r.EventCode);
  // The country must be exactly "Australia" after trimming spaces.
  c.Red = TrimSpaces(r.Country) == "Australia" && (code == "B4" || code == "B5");
  c.BluePointed = r.BluePointed;
  return c;
}

void PrintHdrStrats(ReportWriter& w, const AwardColumns& c) {
  // PrintStrats tests the same three switches, so every heading has a matching cell.
  w.HdrCentre(" St");
  if (c.PassB) w.HdrCentre("  B");
  if (c.PassC) w.HdrCentre("  C");
  if (c.PassD) w.HdrCentre("  D");
}

void PrintStrats(ReportWriter& w, const AwardColumns& c, const std::string& strat, const PlayerAward& p) {
  Guarded("PrintStrats", "modPrizes", Where::Module, [&] {
    w.CellCentre(FormatPattern(TrimSpaces(strat), "! @ "));
    auto rank = [&](bool on, int r) {
      // A rank below 1 means the player has no rank in that pass; three spaces keep the column
      // width.
      if (on) w.CellCentre(r < 1 ? std::string(3, ' ') : FormatPattern(std::to_string(r), "@@@"));
    };
    rank(c.PassB, p.PassRank[1]);
    rank(c.PassC, p.PassRank[2]);
    rank(c.PassD, p.PassRank[3]);
  });
}

void PrintHdrGPs(ReportWriter& w, const AwardColumns& c) {
  Guarded("PrintHdrGPs", "modPrizes", Where::Module, [&] {
    w.HdrCentre(c.Red ? "   Red" : "   GPs");
    if (!c.StratPasses) return;
    w.HdrCentre("   GPA");
    if (c.GreenB) w.HdrCentre("   GPB");
    if (c.GreenC) w.HdrCentre("   GPC");
    if (c.GreenD) w.HdrCentre("   GPD");
  });
}

void PrintGPs(ReportWriter& w, const AwardColumns& c, const PlayerAward& p) {
  Guarded("PrintGPs", "modPrizes", Where::Module, [&] {
    // Six spaces for 0 keep the width of the six-character heading.
    auto cell = [&](double g) { w.CellCentre(g == 0 ? std::string(6, ' ') : FormatNumberPattern(g, " @@@@@")); };
    cell(p.Green);
    if (!c.StratPasses) return;
    // Index 0 is the A column, which is always printed under StratPasses, just as PrintHdrGPs
    // always writes "GPA".
    cell(p.PassGreen[0]);
    if (c.GreenB) cell(p.PassGreen[1]);
    if (c.GreenC) cell(p.PassGreen[2]);
    if (c.GreenD) cell(p.PassGreen[3]);
  });
}

void PrintHdrLPs(ReportWriter& w, const AwardColumns& c) {
  Guarded("PrintHdrLPs", "modPrizes", Where::Module, [&] {
    const std::string head = c.BluePointed ? "  BP" : "  LP";
    w.HdrCentre(head + "s");
    if (!c.StratPasses) return;
    w.HdrCentre(head + "A");
    if (c.LocalB) w.HdrCentre(head + "B");
    if (c.LocalC) w.HdrCentre(head + "C");
    if (c.LocalD) w.HdrCentre(head + "D");
  });
}

void PrintLPs(ReportWriter& w, const AwardColumns& c, const PlayerAward& p) {
  Guarded("PrintLPs", "modPrizes", Where::Module, [&] {
    auto cell = [&](int l) {
      // Blue-pointed awards are held in hundredths: 250 prints as 2.5, while plain local points
      // print as the integer.
      if (l == 0) w.CellCentre(std::string(5, ' '));
      else if (c.BluePointed) w.CellCentre(FormatNumberPattern(l / 100.0, " @@@@"));
      else w.CellCentre(FormatPattern(std::to_string(l), " @@@@"));
    };
    cell(p.Local);
    if (!c.StratPasses) return;
    cell(p.PassLocal[0]);
    if (c.LocalB) cell(p.PassLocal[1]);
    if (c.LocalC) cell(p.PassLocal[2]);
    if (c.LocalD) cell(p.PassLocal[3]);
  });
}

void PrintHdrPrize(ReportWriter& w) { w.HdrCentre(" Prize"); }

void PrintPrize(ReportWriter& w, char prize) {
  // '\0' counts as no prize, so a zero-filled prize array prints blank cells.
  if (prize >= '1' && prize <= '3') w.CellCentre(FormatPattern(std::string("Q") + prize, "    @@"));
  else if (prize == ' ' || prize == '\0') w.CellCentre(std::string(6, ' '));
  else w.CellCentre(FormatPattern(std::string(1, prize), "     @"));
}

void PrintHdrMemNos(ReportWriter& w) {
  Guarded("PrintHdrMemNos", "modPrizes", Where::Module, [&] { w.HdrCentre("  MemNo"); });
}

void PrintMemNos(ReportWriter& w, const std::string& number) {
  Guarded("PrintMemNos", "modPrizes", Where::Module, [&] {
    // In text the extra one-space cell plus the six-place number make seven characters, the width
    // of the "  MemNo" heading.
    if (!w.html()) w.CellCentre(" ");
    w.CellCentre(FormatPattern(TrimSpaces(number), "@@@@@@"));
  });
}

}  // namespace marvolt
