// The award columns of the ranks report: strat, green, local, prize and membership number,
// headings and cells, in text, HTML and CSV.
#include <gtest/gtest.h>

#include <functional>

#include "reports/ReportWriter.h"
#include "reports/modPrizes.h"
#include "platform/environment.h"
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

}  // namespace
}  // namespace marvolt
