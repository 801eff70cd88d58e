// Double-dummy analysis: deals whose tricks can be counted by hand, boards that are not a full
// pack, the cache beside the deal file, and solving stopped part way.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "handrecords/modDoubleDummy.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAll = "AKQJT98765432";

// Each hand holds one whole suit: suitOf[h] is the suit hand h holds.
void OneSuitEach(HandSet& hands, int board, std::array<int, 4> suitOf) {
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) hands.Hands[static_cast<std::size_t>(board)][static_cast<std::size_t>(4 * h + s)] = s == suitOf[static_cast<std::size_t>(h)] ? kAll : "-";
  hands.BoardPresent[static_cast<std::size_t>(board)] = true;
}

void TopCardsNorth(HandSet& hands, int board) {
  const std::array<const char*, 16> holdings{"AKQJ", "AKQ",  "AKQ", "AKQ", "T98", "JT98", "JT9", "JT9",
                                             "765",  "765",  "8765", "876", "432", "432", "432", "5432"};
  for (std::size_t i = 0; i < 16; ++i) hands.Hands[static_cast<std::size_t>(board)][i] = holdings[i];
  hands.BoardPresent[static_cast<std::size_t>(board)] = true;
}

TEST(DoubleDummy, TablesAndParOfDealsCountedByHand) {
  HandSet hands;
  // Board 1 (North deals, none vulnerable): North spades, East hearts, South diamonds, West
  // clubs. No trumps: the opening leader runs a whole suit, so every declarer takes none. In a
  // suit the side holding it ruffs every lead and takes all thirteen. North-South bid 7S first,
  // and East-West's only higher contract, 7NT doubled, would lose all thirteen.
  OneSuitEach(hands, 1, {0, 1, 2, 3});
  // Board 2 (East deals, North-South vulnerable): the suits turned so East-West hold spades and
  // diamonds: East-West bid 7S; North-South's 7NT doubled would cost far more.
  OneSuitEach(hands, 2, {1, 0, 3, 2});
  // Board 3 (South deals, East-West vulnerable): North holds the top cards of every suit and
  // wins every trick in no trumps, whoever declares.
  TopCardsNorth(hands, 3);
  hands.FirstBoard = 1;
  hands.LastBoard = 3;

  std::vector<std::string> problems;
  const DealAnalysis a = AnalyseHands(hands, "t.pbn", problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(DDCsvHeader(),
            "Board,NT_N,NT_S,NT_E,NT_W,S_N,S_S,S_E,S_W,H_N,H_S,H_E,H_W,D_N,D_S,D_E,D_W,C_N,C_S,C_E,C_W,Par");
  EXPECT_EQ(DDCsvLine(1, a.Boards[1]), "1,0,0,0,0,13,13,0,0,0,0,13,13,13,13,0,0,0,0,13,13,1510 7SNS");
  EXPECT_EQ(DDCsvLine(2, a.Boards[2]), "2,0,0,0,0,0,0,13,13,13,13,0,0,0,0,13,13,13,13,0,0,-1510 7SEW");
  const DDBoard& b3 = a.Boards[3];
  EXPECT_EQ(b3.Tricks[0], (std::array<int, 4>{13, 0, 13, 0}));  // NT: N, E, S, W
  EXPECT_EQ(b3.Tricks[1], (std::array<int, 4>{13, 0, 13, 0}));  // spades: North draws trumps first
  EXPECT_EQ(b3.Par, "1520 7NTNS");
  EXPECT_EQ(DDTableLines(a.Boards[1]),
            (std::vector<std::string>{"    NT  S  H  D  C", "  N  0 13  0 13  0", "  S  0 13  0 13  0",
                                      "  E  0  0 13  0 13", "  W  0  0 13  0 13", "Par: 1510 7SNS"}));
}

TEST(DoubleDummy, ABoardThatIsNotAFullPackIsReportedAndNotAnalysed) {
  HandSet hands;
  OneSuitEach(hands, 1, {0, 1, 2, 3});
  TopCardsNorth(hands, 2);
  hands.Hands[2][1] = "AKJ";  // North's heart queen turned into a second jack
  hands.FirstBoard = 1;
  hands.LastBoard = 2;
  std::vector<std::string> problems;
  const DealAnalysis a = AnalyseHands(hands, "club.pbn", problems);
  EXPECT_TRUE(a.Boards[1].Analysed);
  EXPECT_FALSE(a.Boards[2].Analysed);
  EXPECT_EQ(problems, (std::vector<std::string>{"Board 2 of club.pbn does not hold 52 different cards"}));
}

TEST(DoubleDummy, TheCacheBesideTheDealFileIsUsedUntilTheDealsChange) {
  test::TestHome t;
  const fs::path file = t.home() / "club.pbn";
  const std::string deals =
      "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n"
      "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n";
  std::ofstream(file, std::ios::binary) << deals;

  HandSet hands;
  std::vector<std::string> problems;
  const int before = DDSolverCalls();
  const DealAnalysis cold = AnalyseDealFile(file, hands, problems);
  EXPECT_EQ(DDSolverCalls(), before + 1);
  ASSERT_TRUE(fs::is_regular_file(DDCacheFileOf(file)));
  EXPECT_EQ(DDCsvLine(1, cold.Boards[1]), "1,0,0,0,0,13,13,0,0,0,0,13,13,13,13,0,0,0,0,13,13,1510 7SNS");

  HandSet again;
  const DealAnalysis warm = AnalyseDealFile(file, again, problems);
  EXPECT_EQ(DDSolverCalls(), before + 1);  // read from the cache
  for (int b : {1, 2}) EXPECT_EQ(DDCsvLine(b, warm.Boards[static_cast<std::size_t>(b)]), DDCsvLine(b, cold.Boards[static_cast<std::size_t>(b)]));
  EXPECT_FALSE(warm.Boards[3].Analysed);

  // The same file with its boards changed is solved again; a damaged cache is not trusted.
  std::ofstream(file, std::ios::binary) << deals.substr(0, deals.find("[Board \"2\"]"));
  HandSet fewer;
  const DealAnalysis changed = AnalyseDealFile(file, fewer, problems);
  EXPECT_EQ(DDSolverCalls(), before + 2);
  EXPECT_FALSE(changed.Boards[2].Analysed);
  std::string cache = ReadFileBytes(DDCacheFileOf(file));
  std::ofstream(DDCacheFileOf(file), std::ios::binary) << cache.substr(0, cache.find('\n') + 1) << "1,99\n";
  HandSet damaged;
  AnalyseDealFile(file, damaged, problems);
  EXPECT_EQ(DDSolverCalls(), before + 3);
  EXPECT_TRUE(problems.empty());
}

// Records every step shown and asks to stop at the first step after stopAfter boards are done.
class StoppingProgress : public Progress {
 public:
  explicit StoppingProgress(int stopAfter) : stopAfter_(stopAfter) {}
  bool Step(const std::string&, int done, int total) override {
    steps.emplace_back(done, total);
    return done < stopAfter_ || done == 0;
  }
  void Finish() override { ++finished; }
  std::vector<std::pair<int, int>> steps;
  int finished = 0;

 private:
  int stopAfter_;
};

int CachedBoards(const fs::path& dealFile) {
  std::istringstream in(ReadFileBytes(DDCacheFileOf(dealFile)));
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines - 1;  // the first line names the deals the cache was made from
}

TEST(DoubleDummy, AStoppedAnalysisKeepsWhatWasSolvedAndLaterSolvesOnlyTheRest) {
  test::TestHome t;
  const fs::path file = t.home() / "club.pbn";
  std::ofstream(file, std::ios::binary) << test::OneSuitDealsPbn(20);

  StoppingProgress stop(1);
  SetProgress(&stop);
  HandSet hands;
  std::vector<std::string> problems;
  const DealAnalysis part = AnalyseDealFile(file, hands, problems);
  SetProgress(nullptr);
  ASSERT_GE(stop.steps.size(), 2u);
  EXPECT_EQ(stop.steps[0], std::make_pair(0, 20));
  const int solved = stop.steps.back().first;
  ASSERT_GT(solved, 0);
  ASSERT_LT(solved, 20) << "the boards are solved in batches, with a chance to stop between them";
  EXPECT_EQ(stop.finished, 1);
  EXPECT_TRUE(part.Stopped);
  for (int b = 1; b <= 20; ++b) EXPECT_EQ(part.Boards[static_cast<std::size_t>(b)].Analysed, b <= solved) << b;
  EXPECT_EQ(CachedBoards(file), solved);

  // The next analysis takes the solved boards from the cache and solves the others.
  StoppingProgress watch(99);
  SetProgress(&watch);
  HandSet again;
  const DealAnalysis whole = AnalyseDealFile(file, again, problems);
  SetProgress(nullptr);
  EXPECT_FALSE(whole.Stopped);
  ASSERT_FALSE(watch.steps.empty());
  EXPECT_EQ(watch.steps.front(), std::make_pair(0, 20 - solved));
  EXPECT_EQ(watch.steps.back(), std::make_pair(20 - solved, 20 - solved));
  EXPECT_EQ(CachedBoards(file), 20);
  EXPECT_TRUE(problems.empty());

  // The same tables as one analysis from scratch.
  const DealAnalysis fresh = AnalyseHands(again, "club.pbn", problems);
  for (int b = 1; b <= 20; ++b)
    EXPECT_EQ(DDCsvLine(b, whole.Boards[static_cast<std::size_t>(b)]), DDCsvLine(b, fresh.Boards[static_cast<std::size_t>(b)])) << b;
  EXPECT_EQ(DDCsvLine(1, fresh.Boards[1]), "1,0,0,0,0,13,13,0,0,0,0,13,13,13,13,0,0,0,0,13,13,1510 7SNS");
}

}  // namespace
}  // namespace marvolt
