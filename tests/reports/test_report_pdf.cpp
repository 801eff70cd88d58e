// The PDF of every printed report in one step: the kind's printer settings, lines too wide for
// the page scaled down (never wrapped or cut), and pages that end only where the report allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "handrecords/modDealScreen.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "reports/RanksFixtures.h"
#include "reports/modPrinting.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using ReportPdf = test::HomeTest;

std::string TrimmedRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// The pages of a PDF as Poppler reads them back, keeping the layout: one vector of lines a page,
// each line without its trailing spaces.
std::vector<std::vector<std::string>> PdfTextPages(const fs::path& pdf) {
  std::string text;
  FILE* p = ::popen(("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' - 2>&1").c_str(), "r");
  if (!p) return {};
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  EXPECT_EQ(::pclose(p), 0) << text;
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (char c : text) {
    if (c == '\f') {
      if (!line.empty()) pages.back().push_back(TrimmedRight(line));
      line.clear();
      pages.emplace_back();
    } else if (c == '\n') {
      pages.back().push_back(TrimmedRight(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// Twelve boards of hands, a different deal each (the suits turn round the table).
void WriteDeals(const std::string& name) {
  fs::create_directories(DealsFolder());
  const std::string hands[4] = {"KT8.A96.A95.7542", "Q5.KJ52.KQ874.T8", "AJ92.874.JT6.AQ3", "7643.QT3.32.KJ96"};
  std::string pbn;
  for (int b = 1; b <= 12; ++b) {
    std::string deal = "N:";
    for (int seat = 0; seat < 4; ++seat) deal += (seat ? " " : "") + hands[(seat + b) % 4];
    pbn += "[Board \"" + std::to_string(b) + "\"]\n[Deal \"" + deal + "\"]\n\n";
  }
  WriteFileAtomic(DealsFolder() / name, pbn);
}

// A line with every run of blanks as one blank: pdftotext lays out the words of a line where they
// stand, but need not give back a run of blanks blank for blank.
std::string Squeezed(const std::string& line) {
  std::string out;
  for (char ch : line)
    if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The report's text split at its page-end lines: the blocks a page must never cut.
std::vector<std::vector<std::string>> Blocks(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> blocks(1);
  for (const auto& l : lines) {
    if (IsPageBreakPoint(l) || IsForcedPageBreak(l)) {
      blocks.emplace_back();
      continue;
    }
    if (!TrimmedRight(l).empty()) blocks.back().push_back(TrimmedRight(l));
  }
  return blocks;
}

// Every printed report of a club night with hand records, each straight to a PDF: every line of
// the text report is in the PDF whole, on one line; every block between the report's page ends
// that fits on a page is on one page (a traveller with its hands is never cut); the report file
// itself is kept as text.
TEST_F(ReportPdf, EveryReportPrintsWholeLinesAndWholeBlocks) {
  EventRecord night = test::ClubNight(1);
  night.HandRecordFile = "club.pbn";
  Store().WriteSlots({{1, EncodeEventRecord(night)}});
  WriteDeals("club.pbn");
  struct Case {
    std::string name, args;
    std::string kind;  // the report kind the file is named for
    bool landscape;
  } cases[] = {
      {"ranks", "report ranks 1", "Ranks", false},
      {"travellers with hands", "report travellers 1 --hands --contracts --names", "Travellers", true},
      {"frequencies", "report frequencies 1 --hands", "Frequencies", true},
      {"score cards", "report scorecards 1 --expanded", "Scorecards", true},
      {"club print", "report clubprint 1 --contracts --names", "ClubPrint", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = t.home() / "out" / (c.kind + ".pdf");
    std::string out;
    ASSERT_EQ(test::RunCli(t, c.args + " --pdf '" + pdf.string() + "'", out), 0) << out;
    // The text report's path, then the PDF's.
    std::istringstream printed(out);
    std::string textPath, pdfPath;
    std::getline(printed, textPath);
    std::getline(printed, pdfPath);
    ASSERT_EQ(pdfPath, pdf.string()) << out;
    ASSERT_EQ(fs::path(textPath).extension(), ".txt") << out;
    EXPECT_EQ(ReportKindOfFile(textPath), c.kind);
    const std::vector<std::string> lines = ReadReportLines(textPath);
    ASSERT_GT(lines.size(), 10u);

    const auto pages = PdfTextPages(pdf);
    ASSERT_FALSE(pages.empty());
    // The page is turned as the kind's printer settings say.
    std::string info;
    {
      FILE* p = ::popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r");
      char buf[4096];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) info.append(buf, n);
      ::pclose(p);
    }
    EXPECT_NE(info.find(c.landscape ? "842 x 595" : "595 x 842"), std::string::npos) << info;

    // Where each printed line is: page and line.
    std::vector<std::pair<std::size_t, std::size_t>> unused;
    for (std::size_t pg = 0; pg < pages.size(); ++pg)
      for (std::size_t ln = 0; ln < pages[pg].size(); ++ln) unused.emplace_back(pg, ln);
    std::size_t from = 0;  // lines are looked for in order, so a repeated line finds its own place
    std::size_t capacity = 0;
    for (const auto& page : pages) capacity = std::max(capacity, page.size());
    for (const auto& block : Blocks(lines)) {
      std::size_t firstPage = SIZE_MAX, lastPage = 0;
      for (const auto& line : block) {
        auto at = std::find_if(unused.begin() + static_cast<std::ptrdiff_t>(from), unused.end(),
                               [&](const auto& where) { return Squeezed(pages[where.first][where.second]) == Squeezed(line); });
        ASSERT_NE(at, unused.end()) << "not whole in the PDF: [" << line << "]";
        from = static_cast<std::size_t>(at - unused.begin()) + 1;
        firstPage = std::min(firstPage, at->first);
        lastPage = std::max(lastPage, at->first);
      }
      if (!block.empty() && block.size() + 4 <= capacity) {
        EXPECT_EQ(firstPage, lastPage) << "a page ends inside the block beginning [" << block.front() << "]";
      }
    }
    // The text report stays as the command wrote it, page-end lines and all.
    EXPECT_EQ(ReadReportLines(textPath), lines);
  }
}

TEST_F(ReportPdf, RefusedRequests) {
  Store().WriteSlots({{1, EncodeEventRecord(test::ClubNight(1))}});
  std::string out;
  // Only the text report is laid out on pages.
  EXPECT_EQ(test::RunCli(t, "report ranks 1 --type html --pdf x.pdf", out), 2) << out;
  EXPECT_EQ(test::RunCli(t, "report ranks 1 --pdf ''", out), 2) << out;
  EXPECT_EQ(test::RunCli(t, "report ranks 1 --pdf", out), 2) << out;
  // A report that fails makes no PDF.
  const fs::path pdf = t.home() / "none.pdf";
  EXPECT_EQ(test::RunCli(t, "report ranks 9 --pdf '" + pdf.string() + "'", out), 1) << out;
  EXPECT_FALSE(fs::exists(pdf));
}

// The one layout: the kind's size unless the widest line would not fit the width, then smaller;
// as many lines to a page as that size leaves room for.
TEST(PlanPrint, ScalesOnlyWhatDoesNotFitAndFillsThePage) {
  struct Case {
    const char* name;
    std::size_t width;  // characters of the widest line
    int size;
    bool landscape;
    double expectedSize;
  } cases[] = {
      {"fits portrait", 80, 10, false, 10},
      {"too wide portrait", 130, 10, false, 6.7},  // 523 points / (130 x 0.6)
      {"fits landscape", 130, 9, true, 9},
      {"too wide landscape", 200, 9, true, 6.41},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines(200, std::string(c.width, 'x'));
    const PrintPlan plan = PlanPrint(lines, "", c.size, c.landscape, A4PrintArea(c.landscape));
    EXPECT_NEAR(plan.fontSize, c.expectedSize, 0.01) << c.name;
    EXPECT_LE(c.width * 0.6 * plan.fontSize, A4PrintArea(c.landscape).width) << c.name;
    const std::size_t perPage = static_cast<std::size_t>(A4PrintArea(c.landscape).height / plan.lineHeight);
    EXPECT_EQ(plan.pages.front().size(), perPage) << c.name;
  }
  // A tab runs to the next multiple of eight; page-end lines and characters past ASCII count as
  // they print.
  EXPECT_EQ(WidestLine({"ab\tc", std::string(80, '.'), "Zo\xC3\xAB"}), 9u);
}

}  // namespace
}  // namespace marvolt
