// The award columns of the ranks report: strat, green, local, prize and membership number,
// headings and cells, in text, HTML and CSV.
#include <gtest/gtest.h>

#include <functional>

#include "reports/ReportWriter.h"
#include "reports/modPrizes.h"
#include "platform/environment.h"
#include "scoring/modTotals.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using PrizeColumns = test::HomeTest;

std::string Written(int fileType, const std::function<void(ReportWriter&)>& body) {
  ReportWriter w(fileType, ReportsFolder() / "Unused.txt");
  body(w);
  return w.content() + w.headings();
}

// A stratified player: 12.5 green, 7 local, pass A 10.25 / 6, pass C rank 2 with 3 local.
PlayerAward Stratified() {
  PlayerAward p;
  p.Green = 12.5;
  p.Local = 7;
  p.PassGreen = {10.25, 0, 0, 0};
  p.PassLocal = {6, 0, 3, 0};
  p.PassRank = {1, 0, 2, 0};
  return p;
}

TEST_F(PrizeColumns, HeadingsFollowTheEventAndTheFlags) {
  EventRecord r;
  AwardFlags f;
  f.Green = f.Local = f.LocalC = true;
  // A plain event: one column each.
  AwardColumns c = AwardColumnsFor(r, f, false);
  EXPECT_EQ(Written(kFileTypeText, [&](ReportWriter& w) {
              PrintHdrStrats(w, c);
              PrintHdrGPs(w, c);
              PrintHdrLPs(w, c);
              PrintHdrPrize(w);
              PrintHdrMemNos(w);
            }),
            " St   GPs  LPs Prize  MemNo");
  // Stratified with detail: pass ranks after St; pass A always, B..D by their flags.
  r.Stratified = true;
  c = AwardColumnsFor(r, f, true);
  EXPECT_EQ(Written(kFileTypeText, [&](ReportWriter& w) {
              PrintHdrStrats(w, c);
              PrintHdrGPs(w, c);
              PrintHdrLPs(w, c);
            }),
            " St  B  C  D   GPs   GPA  LPs  LPA  LPC");
  // Australia's B4 and B5 events award red points; a blue-pointed event blue points.
  r.Country = "Australia ";
  r.EventCode = "B5";
  r.BluePointed = true;
  c = AwardColumnsFor(r, f, false);
  EXPECT_EQ(Written(kFileTypeHTML, [&](ReportWriter& w) {
              PrintHdrGPs(w, c);
              PrintHdrLPs(w, c);
            }),
            "<TH ALIGN=CENTER>Red</TH><TH ALIGN=CENTER>BPs</TH>");
  r.EventCode = "B3";
  EXPECT_FALSE(AwardColumnsFor(r, f, false).Red);
}

TEST_F(PrizeColumns, CellsInEachMode) {
  EventRecord r;
  r.Stratified = true;
  AwardFlags f;
  f.Green = f.Local = f.LocalC = true;
  const AwardColumns c = AwardColumnsFor(r, f, true);
  auto row = [&](ReportWriter& w) {
    PrintStrats(w, c, "B", Stratified());
    PrintGPs(w, c, Stratified());
    PrintLPs(w, c, Stratified());
    PrintPrize(w, '1');
    PrintPrize(w, 'P');
    PrintPrize(w, ' ');
    PrintMemNos(w, "12345");
  };
  EXPECT_EQ(Written(kFileTypeText, row), " B      2    12.50 10.25    7    6    3    Q1     P        12345");
  EXPECT_EQ(Written(kFileTypeCSV, row), ",B,,2,,12.50,10.25,7,6,3,Q1,P,,,12345");
  EXPECT_EQ(Written(kFileTypeHTML, row),
            "<TD ALIGN=CENTER>B</TD><TD ALIGN=CENTER>&nbsp;</TD><TD ALIGN=CENTER>2</TD>"
            "<TD ALIGN=CENTER>&nbsp;</TD><TD ALIGN=CENTER>12.50</TD><TD ALIGN=CENTER>10.25</TD>"
            "<TD ALIGN=CENTER>7</TD><TD ALIGN=CENTER>6</TD><TD ALIGN=CENTER>3</TD>"
            "<TD ALIGN=CENTER>Q1</TD><TD ALIGN=CENTER>P</TD><TD ALIGN=CENTER>&nbsp;</TD>"
            "<TD ALIGN=CENTER>12345</TD>");
}

TEST_F(PrizeColumns, BluePointsAndEmptyAwards) {
  EventRecord r;
  r.BluePointed = true;
  AwardFlags f;
  f.Local = true;
  const AwardColumns c = AwardColumnsFor(r, f, false);
  PlayerAward p;
  p.Local = 250;
  EXPECT_EQ(Written(kFileTypeText, [&](ReportWriter& w) { PrintLPs(w, c, p); }), " 2.50");
  EXPECT_EQ(Written(kFileTypeText, [&](ReportWriter& w) {
              PrintLPs(w, c, PlayerAward{});
              PrintGPs(w, c, PlayerAward{});
              PrintMemNos(w, " ");
            }),
            std::string(5 + 6 + 1 + 6, ' '));
}

// One section of 3 tables on 12 boards under scale FA: ranks 1, 4 (=1), 9, 12 (=3), then the
// rest; local awards 8, 8, 6, 6 and no green award.
TEST_F(PrizeColumns, SetMPsOnARankedEvent) {
  test::SectionSetup shape;
  shape.tables = 3;
  shape.lastBoard = 12;
  shape.lines = 3;
  shape.namePlayers = true;
  EventRecord& r = test::PutSection(1, shape);
  r.SimpleMPs = true;
  r.MPScale = "FA";
  r.Country = "England";
  r.OneWinnerOverride = true;
  for (int b = 1; b <= 12; ++b) {
    const int scores[3] = {420, b == 12 ? -100 : 170, b == 12 ? 170 : -100};
    for (int row = 1; row <= 3; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(scores[row - 1]);
  }
  ASSERT_TRUE(BackupEvent(1));
  SetCurrentEvent(1);
  EventTotals t = GetTotals(1, 0, 0, false);
  GetRanks(t, 1, t.PlayerCount, false);
  AwardFlags f;
  const MasterpointAwards a = SetMPs(1, t, 1, t.PlayerCount, kMPKindRanks, f);
  EXPECT_TRUE(f.Local);
  EXPECT_FALSE(f.Green);
  EXPECT_FALSE(f.LocalB);
  const AwardColumns c = AwardColumnsFor(Events(1), f, false);
  EXPECT_EQ(Written(kFileTypeCSV, [&](ReportWriter& w) {
              for (int j : {1, 12, 8}) PrintLPs(w, c, a.Player(j));
            }),
            ",8,6,");
  // Ranking only players 5..8 leaves the flags of the others out.
  GetRanks(t, 5, 8, false);
  AwardFlags g;
  SetAwardFlags(a, t.Ranks, 1, t.PlayerCount, g);
  EXPECT_FALSE(g.Local);
}

}  // namespace
}  // namespace marvolt
