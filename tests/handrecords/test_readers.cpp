// The four deal-file readers, SetDeal's choice of reader and range, and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "handrecords/modHandRecords.h"
#include "platform/errors.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using Holdings = std::array<std::string, 16>;

// North AKQJ.AKQ.AKQ.AKQ, East T98.JT98.JT9.JT9, South 765.765.8765.876, West 432.432.432.5432.
const Holdings kDealOne = {"AKQJ", "AKQ",  "AKQ", "AKQ", "T98", "JT98", "JT9", "JT9",
                           "765",  "765",  "8765", "876", "432", "432",  "432", "5432"};
const char* kPbnDealOne = "[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]";
// The same deal told from East.
const char* kPbnDealOneFromEast =
    "[Deal \"E:T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432 AKQJ.AKQ.AKQ.AKQ\"]";
// Deal one as DLM letters, worked from the owners of the pack's cards in pairs.
const char* kDlmDealOne = "aafgkpmaffklpabfkkpmafgkpp";
// Deal one as BRI card numbers of North, East and South (blanks are ignored).
const char* kBriDealOne =
    "01 02 03 04 14 15 16 27 28 29 40 41 42 "
    "05 06 07 17 18 19 20 30 31 32 43 44 45 "
    "08 09 10 21 22 23 33 34 35 36 46 47 48";

// A DUP record: 79 filler characters, the sixteen holdings joined by the suit-symbol codes, then
// for "Y"/"N" the marker and filler up to 156 characters; any other marker ends the record at 146
// (its place is taken by the next record's first character, a blank here).
std::string DupRecord(const Holdings& h, char marker) {
  std::string r(79, ' ');
  for (int i = 0; i < 16; ++i) {
    if (i > 0) r += static_cast<char>(3 + (i - 1) % 4);
    r += h[i];
  }
  r.resize(146, ' ');
  if (marker == 'Y' || marker == 'N') {
    r += marker;  // position 147 of the record, counted from 1
    r.resize(156, ' ');
  }
  return r;
}

// A DUP file of records with the board range written into its heading positions 149 and 154.
std::string DupFile(const std::vector<std::string>& records, int first, int last) {
  std::string f;
  for (const auto& r : records) f += r;
  if (f.size() < 156) f.resize(156, ' ');
  auto put = [&](size_t pos, int n) {
    std::string t = std::to_string(n);
    t.insert(0, 3 - t.size(), ' ');
    f.replace(pos, 3, t);
  };
  put(148, first);
  put(153, last);
  return f;
}

TEST(DealReaders, EveryFormatReadsDealOneToTheSameHoldings) {
  struct Case {
    const char* what;
    std::function<void(HandSet&)> read;
  };
  const std::vector<Case> cases = {
      {"pbn from north",
       [](HandSet& h) { SetDealPBN(std::string("[Board \"1\"]\n") + kPbnDealOne + "\n", "a.pbn", h); }},
      {"pbn from east, CRLF lines",
       [](HandSet& h) {
         SetDealPBN(std::string("[Event \"x\"]\r\n[Board \"1\"]\r\n[Dealer \"W\"]\r\n") + kPbnDealOneFromEast + "\r\n",
                    "a.pbn", h);
       }},
      {"dlm", [](HandSet& h) { SetDealDLM(std::string("[Document]\nFrom board=1\nTo board=1\nBoard 01=") + kDlmDealOne + "\nChecksum=x\n", "a.dlm", h); }},
      {"dup", [](HandSet& h) { SetDealDUP(DupFile({DupRecord(kDealOne, 'Y')}, 1, 1), "a.dup", h); }},
      {"bri", [](HandSet& h) { SetDealBRI(kBriDealOne, "a.bri", h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandSet h;
    c.read(h);
    EXPECT_TRUE(h.BoardPresent[1]);
    EXPECT_EQ(h.Hands[1], kDealOne);
    EXPECT_EQ(h.FirstBoard, 1);
    EXPECT_EQ(h.LastBoard, 1);
    for (int b = 2; b <= kMaxDealBoards; ++b) ASSERT_FALSE(h.BoardPresent[b]) << b;
  }
}

TEST(DealReaders, PbnVoidsBoardNumbersAndRange) {
  // Boards 12 and 3 only; board 12 told from West, North's hearts given as "-", other voids empty.
  std::string file = "[Board \"12\"]\n[Deal \"W:AKQJT98765432... .-.AKQJT98765432. ...AKQJT98765432 .AKQJT98765432..\"]\n"
         "[Board \"3\"]\n" + std::string(kPbnDealOne) + "\n";
  HandSet h;
  SetDealPBN(file, "a.pbn", h);
  EXPECT_EQ(h.FirstBoard, 3);
  EXPECT_EQ(h.LastBoard, 12);
  EXPECT_EQ(h.Hands[3], kDealOne);
  // West first: West's holdings come first in the file, North's start at position 4.
  const Holdings twelve = {"-", "-", "AKQJT98765432", "-", "-", "-", "-", "AKQJT98765432",
                           "-", "AKQJT98765432", "-", "-", "AKQJT98765432", "-", "-", "-"};
  EXPECT_EQ(h.Hands[12], twelve);
}

TEST(DealReaders, DlmLettersPlaceTwoCardsEach) {
  // Every letter "c": the first card of each pair to North, the second to South.
  HandSet h;
  SetDealDLM("Board 02=" + std::string(26, 'c') + "\n", "a.dlm", h);
  const Holdings two = {"AQT8642", "KJ9753", "AQT8642", "KJ9753", "-", "-", "-", "-",
                        "KJ9753", "AQT8642", "KJ9753", "AQT8642", "-", "-", "-", "-"};
  EXPECT_EQ(h.Hands[2], two);
  EXPECT_EQ(h.FirstBoard, 2);  // no range lines: the boards found
  // Every letter "f": both cards to East.
  HandSet f;
  SetDealDLM("From board=4\nTo board=9\nBoard 05=" + std::string(26, 'f') + "\n", "a.dlm", f);
  EXPECT_EQ(f.Hand(4, 5), "AKQJT98765432");
  EXPECT_EQ(f.Hand(7, 5), "AKQJT98765432");
  EXPECT_EQ(f.Hand(0, 5), "-");
  EXPECT_EQ(f.FirstBoard, 4);
  EXPECT_EQ(f.LastBoard, 9);
}

TEST(DealReaders, DupRecordLengthFollowsTheMarker) {
  Holdings two = kDealOne;
  std::swap(two[0], two[12]);  // boards told apart: West holds North's spades
  Holdings three = kDealOne;
  std::swap(three[1], three[5]);
  for (char firstMarker : {'Y', 'N', 'X'}) {
    SCOPED_TRACE(std::string("marker ") + firstMarker);
    std::string file = DupFile({DupRecord(kDealOne, firstMarker), DupRecord(two, 'N'), DupRecord(three, 'Y')}, 6, 8);
    HandSet h;
    SetDealDUP(file, "a.dup", h);
    EXPECT_EQ(h.FirstBoard, 6);
    EXPECT_EQ(h.LastBoard, 8);
    EXPECT_EQ(h.Hands[6], kDealOne);
    EXPECT_EQ(h.Hands[7], two);
    EXPECT_EQ(h.Hands[8], three);
  }
  // The range ends the reading even when more records follow.
  HandSet h;
  SetDealDUP(DupFile({DupRecord(kDealOne, 'Y'), DupRecord(two, 'Y')}, 1, 1), "a.dup", h);
  EXPECT_TRUE(h.BoardPresent[1]);
  EXPECT_FALSE(h.BoardPresent[2]);
}

TEST(DealReaders, BriComputesWestAndCountsBoards) {
  // Two boards, the second with North's cards out of order, padding and a line end at the end.
  std::string second = "42 41 40 29 28 27 16 15 14 04 03 02 01 "
                       "05 06 07 17 18 19 20 30 31 32 43 44 45 "
                       "08 09 10 21 22 23 33 34 35 36 46 47 48";
  HandSet h;
  SetDealBRI(std::string(kBriDealOne) + "          " + second + "      \r\n", "a.bri", h);
  EXPECT_EQ(h.FirstBoard, 1);
  EXPECT_EQ(h.LastBoard, 2);
  EXPECT_EQ(h.Hands[1], kDealOne);
  EXPECT_EQ(h.Hands[2], kDealOne);
  // A hand given no card of a suit is void; West takes what is left.
  HandSet v;
  SetDealBRI("01 02 03 04 05 06 07 08 09 10 11 12 13 "
             "14 15 16 17 18 19 20 21 22 23 24 25 26 "
             "27 28 29 30 31 32 33 34 35 36 37 38 39",
             "a.bri", v);
  EXPECT_EQ(v.Hand(0, 1), "AKQJT98765432");
  EXPECT_EQ(v.Hand(1, 1), "-");
  EXPECT_EQ(v.Hand(15, 1), "AKQJT98765432");
  EXPECT_EQ(v.Hand(12, 1), "-");
}

TEST(DealReaders, DamagedFilesStopWithTheFileAndBoardKeepingEarlierBoards) {
  const std::string good = std::string("[Board \"1\"]\n") + kPbnDealOne + "\n";
  struct Case {
    const char* what;
    void (*reader)(std::string_view, const std::string&, HandSet&);
    std::string bytes;
    const char* where;  // expected in the message
    bool keepsBoardOne;
  };
  const std::vector<Case> cases = {
      {"pbn fifteen holdings", SetDealPBN, good + "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876\"]\n", "board 2", true},
      {"pbn compass letter", SetDealPBN, good + "[Board \"2\"]\n[Deal \"X:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n", "board 2", true},
      {"pbn cut deal line", SetDealPBN, good + "[Board \"2\"]\n[Deal \"N\n", "board 2", true},
      {"pbn board not a number", SetDealPBN, good + "[Board \"x\"]\n", "board 1", true},
      {"pbn board 201", SetDealPBN, good + "[Board \"201\"]\n", "board 1", true},
      {"pbn deal before any board", SetDealPBN, std::string(kPbnDealOne) + "\n", "heading", false},
      {"dlm letter q", SetDealDLM, std::string("Board 01=") + kDlmDealOne + "\nBoard 02=" + std::string(25, 'a') + "q\n", "board 2", true},
      {"dlm short line", SetDealDLM, std::string("Board 01=") + kDlmDealOne + "\nBoard 02=aaaa\n", "board 2", true},
      {"dlm bad range", SetDealDLM, "From board=one\n", "heading", false},
      {"dup too short", SetDealDUP, std::string(100, ' '), "heading", false},
      {"dup cut second record", SetDealDUP, DupFile({DupRecord(kDealOne, 'Y')}, 1, 2) + std::string(40, ' '), "board 2", true},
      {"dup range not numbers", SetDealDUP, DupFile({DupRecord(kDealOne, 'Y')}, 1, 1).replace(148, 3, "abc"), "heading", false},
      {"bri letter", SetDealBRI, std::string(kBriDealOne) + std::string(kBriDealOne).replace(5, 1, "x"), "board 2", true},
      {"bri card 53", SetDealBRI, std::string(kBriDealOne) + std::string(kBriDealOne).replace(0, 2, "53"), "board 2", true},
      {"bri part of a board", SetDealBRI, std::string(kBriDealOne) + "0102", "board 2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandSet h;
    try {
      c.reader(c.bytes, "deal.x", h);
      ADD_FAILURE() << "no error";
    } catch (const MarvoltError& e) {
      EXPECT_EQ(e.number(), ErrDamagedFile);
      EXPECT_NE(std::string(e.what()).find("deal.x"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    EXPECT_EQ(h.BoardPresent[1], c.keepsBoardOne);
    if (c.keepsBoardOne) {
      EXPECT_EQ(h.Hands[1], kDealOne);
    }
  }
}

TEST(DealReaders, AFullDealHoldsEachCardOnce) {
  struct Case {
    const char* what;
    int index;          // holding to change
    const char* holding;
    bool full;
  };
  for (const Case& c : std::vector<Case>{{"as dealt", 0, "AKQJ", true},
                                         {"a card twice", 4, "T98A", false},  // East also holds the spade ace
                                         {"a card missing", 15, "543", false},
                                         {"a card too many", 15, "5432A", false},
                                         {"not a rank", 12, "43X", false},
                                         {"four cards lost to a void", 0, "-", false}}) {
    SCOPED_TRACE(c.what);
    HandSet h;
    h.Hands[3] = kDealOne;
    h.Hands[3][static_cast<size_t>(c.index)] = c.holding;
    EXPECT_EQ(CheckFullDeal(h, 3, "club.pbn"), c.full ? "" : "Board 3 of club.pbn does not hold 52 different cards");
  }
  HandSet empty;
  EXPECT_NE(CheckFullDeal(empty, 1, "club.pbn"), "");
  EXPECT_NE(CheckFullDeal(empty, 201, "club.pbn"), "");
}

TEST(DealReaders, DealerAndVulnerabilityFollowTheBoardNumber) {
  const char* vul[16] = {"Love All", "NS Game", "EW Game", "Game All", "NS Game", "EW Game", "Game All", "Love All",
                         "EW Game",  "Game All", "Love All", "NS Game", "Game All", "Love All", "NS Game", "EW Game"};
  const char* dealer[4] = {"N", "E", "S", "W"};
  for (int b = 1; b <= 36; ++b) {
    EXPECT_EQ(VulnerabilityOf(b), vul[(b - 1) % 16]) << b;
    EXPECT_EQ(DealerOf(b), dealer[(b - 1) % 4]) << b;
  }
  EXPECT_EQ(VulnerabilityOf(17), "Love All");
  EXPECT_EQ(VulnerabilityOf(32), "EW Game");
}

class SetDealFiles : public test::HomeTest {
 protected:
  fs::path folder = t.home() / "Deals";
  void SetUp() override { fs::create_directories(folder); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
};

TEST_F(SetDealFiles, ChoosesTheReaderByTheLowerCaseEnding) {
  Write("club.pbn", std::string("[Board \"1\"]\n") + kPbnDealOne + "\n");
  Write("club.dlm", std::string("From board=1\nTo board=1\nBoard 01=") + kDlmDealOne + "\n");
  Write("club.dup", DupFile({DupRecord(kDealOne, 'Y')}, 1, 1));
  Write("club.bri", kBriDealOne);
  Write("CLUB.PBN", std::string("[Board \"1\"]\n") + kPbnDealOne + "\n");
  Write("club.txt", std::string("[Board \"1\"]\n") + kPbnDealOne + "\n");
  struct Case {
    const char* stored;
    bool read;
  };
  for (const Case& c : std::vector<Case>{{"club.pbn", true},
                                         {"club.dlm", true},
                                         {"club.dup", true},
                                         {"club.bri", true},
                                         {"club.pbn     ", true},    // a padded stored name
                                         {"../Deals/club.pbn", true},  // only the name part is used
                                         {"C:\\deals\\club.bri", true},
                                         {"CLUB.PBN", false},
                                         {"club.txt", false},
                                         {"..", false},
                                         {"", false}}) {
    SCOPED_TRACE(c.stored);
    HandSet h;
    SetDeal(folder, c.stored, 0, 0, h);
    EXPECT_EQ(h.BoardPresent[1], c.read);
    if (c.read) {
      EXPECT_EQ(h.Hands[1], kDealOne);
    }
  }
}

TEST_F(SetDealFiles, AGivenRangeReplacesTheFilesAndMissingFilesThrow) {
  Write("club.pbn", std::string("[Board \"1\"]\n") + kPbnDealOne + "\n");
  HandSet h;
  SetDeal(folder, "club.pbn", 7, 7, h);
  EXPECT_EQ(h.FirstBoard, 7);
  EXPECT_EQ(h.LastBoard, 7);
  HandSet partial;
  SetDeal(folder, "club.pbn", 0, 7, partial);  // only both together replace the range
  EXPECT_EQ(partial.FirstBoard, 1);
  EXPECT_EQ(partial.LastBoard, 1);

  HandSet missing;
  EXPECT_THROW(SetDeal(folder, "none.pbn", 0, 0, missing), MarvoltError);
  fs::create_directories(folder / "dir.pbn");
  EXPECT_THROW(SetDeal(folder, "dir.pbn", 0, 0, missing), MarvoltError);
}

}  // namespace
}  // namespace marvolt
