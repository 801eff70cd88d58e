// Pagination of text reports, the printed pages, the PDF and printing through the printer service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "reports/PdfText.h"
#include "reports/modPrinting.h"
#include "settings/modSettings.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;
using ::testing::ElementsAre;

const std::string kDots(80, '.');
const std::string kCommas(80, ',');

// A block of n lines named after its letter: "A1", "A2", ...
std::vector<std::string> Block(char name, int n) {
  std::vector<std::string> b;
  for (int i = 1; i <= n; ++i) b.push_back(std::string(1, name) + std::to_string(i));
  return b;
}
// Blocks joined by the given boundary lines ("." optional, "," forced).
std::vector<std::string> Report(const std::vector<std::vector<std::string>>& blocks, const std::string& seps) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i) lines.push_back(seps[i - 1] == ',' ? kCommas : kDots);
    lines.insert(lines.end(), blocks[i].begin(), blocks[i].end());
  }
  return lines;
}
// The first line of each page.
std::vector<std::string> PageStarts(const TextPages& pages) {
  std::vector<std::string> s;
  for (const auto& p : pages) s.push_back(p.empty() ? "" : p.front());
  return s;
}

TEST(FilePaginate, KeepsForcedBreaksAndOnlyTheOptionalBreaksAPageNeeds) {
  // Blocks of 10 lines, two to a page of 30 lines (room for 26).
  struct Case {
    const char* name;
    std::string seps;
    int linesPerPage;
    std::vector<std::string> pageStarts;
  } cases[] = {
      // Two forced and three optional breaks: B joins A, E joins D, F joins nothing (forced).
      {"mixed", "..,.,", 30, {"A1", "C1", "D1", "F1"}},
      {"all optional", ".....", 30, {"A1", "C1", "E1"}},
      {"all forced", ",,,,,", 30, {"A1", "B1", "C1", "D1", "E1", "F1"}},
      // Room for 30 lines: three blocks fill it exactly and stay together; room for 29 breaks.
      {"exactly full", ".....", 34, {"A1", "D1"}},
      {"one line short", ".....", 33, {"A1", "C1", "E1"}},
      // No room at all: every boundary is kept.
      {"tiny page", ".....", 4, {"A1", "B1", "C1", "D1", "E1", "F1"}},
  };
  for (const auto& c : cases) {
    auto lines = Report({Block('A', 10), Block('B', 10), Block('C', 10), Block('D', 10), Block('E', 10), Block('F', 10)},
                        c.seps);
    auto paginated = FilePaginate(lines, c.linesPerPage);
    // Every kept boundary is written as dots, and no text line is lost or moved.
    std::vector<std::string> text;
    for (const auto& l : paginated) {
      EXPECT_NE(l, kCommas) << c.name;
      if (l != kDots) text.push_back(l);
    }
    std::vector<std::string> expectedText;
    for (const auto& l : lines)
      if (l != kDots && l != kCommas) expectedText.push_back(l);
    EXPECT_EQ(text, expectedText) << c.name;
    EXPECT_EQ(PageStarts(SplitPages(paginated, 1000)), c.pageStarts) << c.name;
  }
}

TEST(FilePaginate, CountsOnlyPrintedLinesAgainstThePage) {
  // Pages of 12 lines leave room for 8. A, B and C print 3 + 3 + 2 = 8 lines and fit; the two
  // boundary lines dropped between them are not printed, so they do not push C to a new page.
  auto lines = Report({Block('A', 3), Block('B', 3), Block('C', 2), Block('D', 3)}, "...");
  EXPECT_THAT(PageStarts(SplitPages(FilePaginate(lines, 12), 1000)), ElementsAre("A1", "D1"));
  // Lines that look like boundaries but are not exactly 80 characters are text.
  std::vector<std::string> near = {"x", std::string(79, '.'), std::string(81, ','), kDots + " ", "y"};
  EXPECT_EQ(FilePaginate(near, 60), near);
}

TEST(SplitPages, ADotLineStartsANewPageAndIsNotPrinted) {
  std::vector<std::string> lines = {"one", "two", kDots, "three", kDots, kDots, "four"};
  TextPages pages = SplitPages(lines, 60);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_THAT(pages[0], ElementsAre("one", "two"));
  EXPECT_THAT(pages[1], ElementsAre("three"));  // two breaks in a row give no empty page
  EXPECT_THAT(pages[2], ElementsAre("four"));
  // A full page goes on to the next one.
  EXPECT_EQ(SplitPages(Block('A', 125), 60).size(), 3u);
  EXPECT_EQ(SplitPages({}, 60).size(), 1u);
}

class PrintingTest : public HomeTest {
 protected:
  void SetUp() override { SetPrinting(&printer); }
  void TearDown() override { SetPrinting(nullptr); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path f = t.home() / name;
    WriteFileAtomic(f, bytes);
    return f;
  }
  RecordingPrinting printer;
};

// Without the program's window there is no printer: a print or a preview says so and nothing is
// taken for printed.
TEST(NoWindowPrinting, PrintingIsRefusedWithAClearError) {
  NoPrinting none;
  EXPECT_TRUE(none.Printers().empty());
  EXPECT_EQ(none.LinesPerPage(TextLayout{}), 60);
  try {
    none.PrintPages({{"line"}}, TextLayout{}, "Ranks1.txt");
    ADD_FAILURE() << "printing without a window went through";
  } catch (const MarvoltError& e) {
    EXPECT_NE(std::string(e.what()).find("--pdf"), std::string::npos) << e.what();
  }
  EXPECT_THROW(none.PreviewPages({{"line"}}, TextLayout{}, "Preview"), MarvoltError);
}

TEST_F(PrintingTest, FilePaginateRewritesTheFileKeepingItsLineEnds) {
  std::string text;
  for (const auto& l : Report({Block('A', 10), Block('B', 10), Block('C', 10)}, ",.")) text += l + "\r\n";
  fs::path f = Write("Travellers1.txt", text);
  FilePaginate(f, 60);
  std::string after = ReadFileBytes(f);
  EXPECT_EQ(after.find(kCommas), std::string::npos);
  EXPECT_NE(after.find("A10\r\n" + kDots + "\r\nB1\r\n"), std::string::npos);
  EXPECT_NE(after.find("B10\r\nC1\r\n"), std::string::npos);
  EXPECT_EQ(after.substr(after.size() - 5), "C10\r\n");
}

TEST_F(PrintingTest, EachModeReachesItsOutput) {
  // Windows-1252 text, as reports are written: "Zoë" and "£".
  fs::path f = Write("Ranks3.txt", "Zo\xEB\r\n" + kDots + "\r\n\xA3" "5\r\n");
  WriteSetting("QRN", "Printer", "LeftMargin", "0.5");

  ASSERT_TRUE(PrintTXTFile(f, PrintToPrinter, "Lucida Console", 11, 2));
  ASSERT_TRUE(PrintTXTFile(f, PrintToPreview, "Courier New", 9, 1));
  ASSERT_EQ(printer.jobs.size(), 2u);
  const auto& print = printer.jobs[0];
  EXPECT_EQ(print.kind, "print");
  EXPECT_EQ(print.layout.font, "Lucida Console");
  EXPECT_EQ(print.layout.size, 11);
  EXPECT_EQ(print.layout.orientation, 2);
  EXPECT_DOUBLE_EQ(print.layout.leftMargin, 0.5);
  EXPECT_TRUE(print.layout.bold);
  ASSERT_EQ(print.pages.size(), 2u);
  EXPECT_THAT(print.pages[0], ElementsAre("Zo\xC3\xAB"));
  EXPECT_THAT(print.pages[1], ElementsAre("\xC2\xA3" "5"));
  EXPECT_EQ(printer.jobs[1].kind, "preview");
  EXPECT_EQ(printer.jobs[1].title, "Printer Preview (Dotted Lines = User Page Breaks) - " + f.string());
  EXPECT_EQ(printer.jobs[1].layout.orientation, 1);

  ASSERT_TRUE(PrintTXTFile(f, PrintToPdf, "Courier New", 10, 1));
  fs::path pdf = t.home() / "Ranks3.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  std::string bytes = ReadFileBytes(pdf);
  EXPECT_NE(bytes.find("(Zo\\353) Tj"), std::string::npos);
  EXPECT_NE(bytes.find("(\\2435) Tj"), std::string::npos);
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

TEST_F(PrintingTest, RefusedSizesAndMissingFilesAreReportedAndPrintNothing) {
  fs::path f = Write("Ranks3.txt", "x\n");
  for (int size : {0, 4, 73}) {
    t.dialogs().Answer(Answer::OK);
    EXPECT_FALSE(PrintTXTFile(f, PrintToPrinter, "Courier New", size, 1)) << size;
  }
  t.dialogs().Answer(Answer::OK);
  EXPECT_FALSE(PrintTXTFile(t.home() / "missing.txt", PrintToPdf, "Courier New", 10, 1));
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_FALSE(fs::exists(t.home() / "missing.pdf"));
  auto texts = t.dialogs().Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Error 6 (Font size 0 is outside 5 to 72) in procedure PrintTXTFile of Module modPrinting");
  EXPECT_THAT(texts[3], ::testing::StartsWith("Error 53 "));
}

TEST_F(PrintingTest, PrintFileUsesTheKindsSettingsAndPaginatesForThePrinter) {
  printer.linesPerPage = 30;
  std::string text;
  for (const auto& l : Report({Block('A', 10), Block('B', 10), Block('C', 10)}, "..")) text += l + "\n";
  fs::path f = Write("Travellers4.txt", text);
  WriteSetting("KV", "Printer", "BoardsFont", "Lucida Console");
  ASSERT_TRUE(PrintFile(f, "Travellers", PrintToPrinter));
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].layout.font, "Lucida Console");
  EXPECT_EQ(printer.jobs[0].layout.size, 9);         // the A4 default
  EXPECT_EQ(printer.jobs[0].layout.orientation, 2);  // landscape
  EXPECT_EQ(PageStarts(printer.jobs[0].pages), (std::vector<std::string>{"A1", "C1"}));

  // Score cards one to a page keep every page end the report wrote.
  WriteSetting("KV", "Printer", "ScorecardsPerPage", "1");
  fs::path cards = Write("Scorecards4.txt", text);
  ASSERT_TRUE(PrintFile(cards, "Scorecards", PrintToPrinter));
  EXPECT_EQ(PageStarts(printer.jobs[1].pages), (std::vector<std::string>{"A1", "B1", "C1"}));
}

// The number of pages a PDF declares, by Poppler's pdfinfo when it is installed, else from the
// page objects; in both cases every cross-reference must point at its object.
int PdfPageCount(const fs::path& pdf) {
  std::string bytes = ReadFileBytes(pdf);
  auto xref = bytes.rfind("startxref\n");
  EXPECT_NE(xref, std::string::npos);
  std::size_t table = std::stoul(bytes.substr(xref + 10));
  EXPECT_EQ(bytes.compare(table, 5, "xref\n"), 0);
  std::regex entry(R"((\d{10}) 00000 n \n)");
  int object = 0;
  for (auto it = std::sregex_iterator(bytes.begin() + static_cast<std::ptrdiff_t>(table), bytes.end(), entry);
       it != std::sregex_iterator(); ++it) {
    std::size_t off = std::stoul((*it)[1]);
    std::string head = std::to_string(++object) + " 0 obj";
    EXPECT_EQ(bytes.compare(off, head.size(), head), 0) << "object " << object;
  }
  if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
    std::string out;
    FILE* p = ::popen(("pdfinfo '" + pdf.string() + "' 2>&1").c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << out;
    std::smatch m;
    if (std::regex_search(out, m, std::regex(R"(Pages:\s+(\d+))"))) return std::stoi(m[1]);
    return -1;
  }
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page "); at != std::string::npos; at = bytes.find("/Type /Page ", at + 1))
    ++pages;
  return pages;
}

TEST_F(PrintingTest, PdfPagesHoldSixtyLinesAndFollowThePageEnds) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> pages;
    int expected;
  } cases[] = {
      {"empty", {}, 1},
      {"one line", {{"x"}}, 1},
      {"sixty lines", {Block('A', 60)}, 1},
      {"sixty-one lines", {Block('A', 61)}, 2},
      {"three short pages", {{"a"}, {"b"}, {"c"}}, 3},
      {"page then overflow", {Block('A', 10), Block('B', 130)}, 4},
  };
  for (const auto& c : cases) {
    fs::path pdf = t.home() / "out.pdf";
    WriteTextPdf(pdf, c.pages, 10);
    EXPECT_EQ(PdfPageCount(pdf), c.expected) << c.name;
  }
  std::string bytes = TextPdf({{"(a) \\b\tc\x01"}}, 9);
  EXPECT_NE(bytes.find("/F1 9 Tf\n12 TL\n50 802 Td\n(\\(a\\) \\\\b  c) Tj\n"), std::string::npos);
  EXPECT_NE(bytes.find("/BaseFont /Courier /Encoding /WinAnsiEncoding"), std::string::npos);
  EXPECT_NE(bytes.find("/MediaBox [0 0 595 842]"), std::string::npos);
  EXPECT_EQ(bytes.find("/Info"), std::string::npos);
  EXPECT_EQ(bytes.find("/Producer"), std::string::npos);
  EXPECT_EQ(PdfNameFor("/r/Ranks12.txt"), fs::path("/r/Ranks12.pdf"));
}

TEST_F(PrintingTest, CommandLinePrintsAReportToPdf) {
  std::string text;
  auto lines = Report({Block('A', 40), Block('B', 40), Block('C', 40)}, ",.");
  for (const auto& l : lines) text += l + "\r\n";
  fs::path f = Write("Ranks7.txt", text);
  std::string out;
  // A forced page, then B and C do not fit one page of 60 lines: three pages.
  ASSERT_EQ(test::RunCli(t, "print '" + f.string() + "' --pages", out), 0) << out;
  EXPECT_EQ(out, "3\n");
  fs::path pdf = t.home() / "r.pdf";
  ASSERT_EQ(test::RunCli(t, "print '" + f.string() + "' --kind Travellers --pdf '" + pdf.string() + "'", out), 0)
      << out;
  EXPECT_EQ(out, pdf.string() + "\n");
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_NE(ReadFileBytes(pdf).find("/F1 9 Tf"), std::string::npos);  // the travellers' size
  EXPECT_EQ(ReadFileBytes(f), text);  // the report itself is not changed
  EXPECT_EQ(test::RunCli(t, "print '" + f.string() + "' --kind Nonsense --pages", out), 2);
  EXPECT_EQ(test::RunCli(t, "print '" + f.string() + "'", out), 2);
  EXPECT_EQ(test::RunCli(t, "print '" + (t.home() / "none.txt").string() + "' --pages", out), 1);
}

}  // namespace
}  // namespace marvolt
