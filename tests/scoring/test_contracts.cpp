// Contract scores, legality and the entry notation, checked against the Laws' scoring table
// worked by hand.
#include <gtest/gtest.h>

#include "scoring/modContracts.h"

namespace marvolt {
namespace {

// Pairs one of the code-to-text functions with a code and the text it must return, so a single
// table can check all three code schemes.
struct CodeCase {
  const std::string& (*text)(int);
  int code;
  const char* expected;
};

// Contract codes run in blocks of 35: 2 to 36 undoubled, 37 to 71 doubled and 72 to 106 redoubled,
// with five strains per level. So 1NT is 2 + 4 = 6, and 7NT is 2 + 6 x 5 + 4 = 36. One past the
// last code gives empty text. Result codes 1 to 13 are down-tricks, 14 is "=", and each code above
// it adds one overtrick, so 20 is "+6".
TEST(CodeTables, EveryCodeHasItsText) {
  const CodeCase cases[] = {
      {ContractText, 0, " "},     {ContractText, 1, "PASS"},   {ContractText, 2, "1C"},
      {ContractText, 6, "1NT"},   {ContractText, 36, "7NT"},   {ContractText, 37, "1Cx"},
      {ContractText, 71, "7NTx"}, {ContractText, 72, "1Cxx"},  {ContractText, 106, "7NTxx"},
      {ContractText, 107, ""},    {ResultText, 0, ""},         {ResultText, 1, "-1"},
      {ResultText, 13, "-13"},    {ResultText, 14, "="},       {ResultText, 20, "+6"},
      {LeadText, 0, " "},         {LeadText, 1, "C2"},         {LeadText, 9, "C10"},
      {LeadText, 52, "SA"},       {LeadText, 53, "2C"},        {LeadText, 104, "AS"},
      {LeadText, 105, "C"},       {LeadText, 112, "ST"},       {LeadText, 116, "TS"},
  };
  // Streaming the code into the failure message shows which row of the table failed.
  for (const auto& c : cases) EXPECT_EQ(c.text(c.code), c.expected) << c.code;
}

struct LookupCase {
  int (*encode)(std::string_view);
  const char* text;
  int code;
};

// Each encoder returns 0 for text it cannot read. The tables print code 0 as blank or empty, so 0
// stands for "nothing" in both directions.
TEST(CodeTables, LookUpsIgnoreCaseAndSpaces) {
  const LookupCase cases[] = {
      {EncodeContract, "3 NT x", 51},  // doubled block from 37, level 3 (+10), NT (+4)
      {EncodeContract, "3ntX", 51},
      {EncodeContract, "pass", 1},
      {EncodeContract, "6 D xx", 98},  // redoubled block from 72, level 6 (+25), D (+1)
      {EncodeContract, "8C", 0},
      {EncodeResult, "-10", 10},
      {EncodeResult, "+2", 16},
      {EncodeResult, "=", 14},
      {EncodeResult, "?", 0},
      {EncodeLead, "ac", 65},         // rank-then-suit block from 53, ace of clubs (+12)
      {EncodeLead, "s 3", 41},        // suit-then-rank block from 1, spades (+39), three (+1)
      {EncodeLead, "10H", 87},        // 53 + 26 + 8
      {EncodeLead, "HT", 111},
      {EncodeLead, "ZZ", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encode(c.text), c.code) << c.text;
}

// Each board is also checked with 16 and 32 added, so boards 1, 17 and 33 must all read Love All.
// A failure shows whether the table is wrong or the board number is not reduced modulo 16.
TEST(Vulnerability, FollowsTheSixteenBoardCycle) {
  const char* expected[] = {"Love All", "NS Game", "EW Game", "Game All", "NS Game", "EW Game",
                            "Game All", "Love All", "EW Game", "Game All", "Love All", "NS Game",
                            "Game All", "Love All", "NS Game", "EW Game"};
  for (int b = 1; b <= 16; ++b) {
    EXPECT_EQ(VulText(b), expected[b - 1]) << b;
    EXPECT_EQ(VulText(b + 16), expected[b - 1]) << b + 16;
    EXPECT_EQ(VulText(b + 32), expected[b - 1]) << b + 32;
  }
}

// The sizes pin the sets down exactly, and begin and rbegin read the smallest and largest member
// because the sets are ordered. The making sets start at 0, which keeps a passed-out board legal.
// The largest making scores are 7NTxx= non-vulnerable and 1NTxx+6 vulnerable, both worked in the
// scoring cases below. The penalty maxima are 13 down redoubled.
TEST(LegalScores, SetsHoldExactlyTheScoresOfTheLaws) {
  const LegalScoreSets& s = LegalScores();
  EXPECT_EQ(s.MakingNonVul.size(), 118u);
  EXPECT_EQ(*s.MakingNonVul.begin(), 0);
  EXPECT_EQ(*s.MakingNonVul.rbegin(), 2280);
  EXPECT_EQ(s.MakingVul.size(), 148u);
  EXPECT_EQ(*s.MakingVul.begin(), 0);
  EXPECT_EQ(*s.MakingVul.rbegin(), 3160);
  EXPECT_EQ(s.PenaltyNonVul.size(), 34u);
  EXPECT_EQ(*s.PenaltyNonVul.begin(), 50);
  EXPECT_EQ(*s.PenaltyNonVul.rbegin(), 7000);
  EXPECT_EQ(s.PenaltyVul.size(), 33u);
  EXPECT_EQ(*s.PenaltyVul.begin(), 100);
  EXPECT_EQ(*s.PenaltyVul.rbegin(), 7600);
  // A few members and non-members worked out by hand.
  EXPECT_TRUE(s.MakingNonVul.count(70));    // 1C=
  EXPECT_TRUE(s.MakingNonVul.count(590));   // 4Hx=
  EXPECT_FALSE(s.MakingNonVul.count(620));  // only vulnerable
  EXPECT_TRUE(s.MakingVul.count(2230));     // 6Dxx+1 vulnerable
  EXPECT_TRUE(s.PenaltyNonVul.count(3500)); // 13 down doubled
  EXPECT_FALSE(s.PenaltyVul.count(50));
}

// One Legal call: the signed score, the board that fixes vulnerability, whether to skip the
// vulnerability check, and the expected answer.
struct LegalCase {
  int score;
  int board;
  bool omitVulCheck;
  bool legal;
};

// Scores are signed from North-South's side. A positive making score is checked against NS's
// vulnerability, and a positive penalty against EW's; negative scores work the other way round. On
// board 2, with NS vulnerable, -100 is NS one down vulnerable, while -50 would need NS
// non-vulnerable. Zero is legal on every board. With the check omitted, a score must still belong
// to some set, so 425 and 7610 fail.
TEST(LegalScores, DependOnTheBoardsVulnerability) {
  const LegalCase cases[] = {
      {620, 1, false, false},   // love all: 4S vulnerable is impossible
      {420, 1, false, true},
      {620, 1, true, true},     // any legal magnitude without the check
      {-50, 1, false, true},    // one down, not vulnerable
      {7600, 1, false, false},  // 13 down redoubled needs a vulnerable declarer
      {7000, 1, false, true},
      {-100, 2, false, true},   // NS game: one down vulnerable
      {-50, 2, false, false},
      {50, 2, false, true},     // EW not vulnerable went one down
      {7600, 2, false, false},  // EW are not vulnerable
      {-7600, 2, false, true},  // NS vulnerable, 13 down redoubled
      {620, 2, false, true},
      {-620, 2, false, false},
      {620, 3, false, false},   // EW game: NS make nothing vulnerable
      {-620, 3, false, true},
      {50, 3, false, false},
      {200, 3, false, true},
      {-100, 4, false, true},   // game all
      {100, 4, false, true},
      {50, 4, false, false},
      {-50, 4, false, false},
      {0, 4, false, true},
      {0, 1, false, true},
      {425, 1, true, false},
      {7610, 1, true, false},
      {-7600, 17, false, false},  // board 17 is love all again
  };
  for (const auto& c : cases)
    EXPECT_EQ(Legal(c.score, c.board, c.omitVulCheck), c.legal)
        << c.score << " on board " << c.board << (c.omitVulCheck ? " without check" : "");
  // If Legal took an int, 420.5 would become the legal 420. This expectation rests on the fraction
  // reaching Legal and being refused.
  EXPECT_FALSE(Legal(420.5, 1, true));
}

// The declarer is text: one seat letter, "EW" for a side, or empty with PASS.
struct ScoreCase {
  int board;
  const char* contract;
  const char* declarer;
  const char* result;
  int score;
};

// The score is NS's, so a making contract by East or West is negative and their defeat is
// positive. Worked example: 3NTx down 2 non-vulnerable is 100 + 200 = 300 to the defenders, so by
// North it gives -300. Any contract, result or declarer that cannot be read or cannot happen gives
// 1. No legal score is 1, since every legal score is a multiple of 10. "7 S +1" would need 14
// tricks, and "1 C -8" fewer than none.
TEST(CalculateScore, ScoresContractsByTheLaws) {
  const ScoreCase cases[] = {
      {1, "4 S", "N", "=", 420},
      {1, "3 NT", "S", "+1", 430},
      {2, "4 S", "N", "=", 620},       // NS vulnerable
      {1, "1 C", "N", "=", 70},
      {1, "2 D", "E", "+2", -130},
      {1, "3 NT x", "N", "-2", -300},
      {4, "6 D xx", "W", "+1", -2230},  // 480 + 100 + 500 + 750 + 400
      {3, "7 NT", "E", "=", -2220},
      {1, "7 NT xx", "N", "=", 2280},
      {4, "1 NT xx", "N", "+6", 3160},  // 160 + 100 + 500 + 6 x 400
      {2, "7 NT xx", "E", "-13", 7000},
      {3, "7 NT xx", "E", "-13", 7600},
      {1, "4 S x", "N", "=", 590},
      {2, "4 H x", "S", "+1", 990},
      {1, "2 C", "N", "=", 90},
      {1, "2 C x", "N", "=", 180},
      {1, "2 C xx", "N", "=", 560},     // 160 reaches game
      {1, "1 NT", "W", "-1", 50},
      {1, "3 H x", "E", "-4", 800},
      {13, "2 S x", "N", "-3", -800},
      {5, "4 S", "N", "-1", -100},
      {2, "5 C x", "S", "-2", -500},
      {1, "5 C x", "S", "-2", -300},
      {1, "1 C", "N", "-7", -350},      // seven down is the most a 1-level contract can go
      {1, "6 S", "EW", "=", -980},
      {1, "PASS", "", "", 0},
      {1, "3NTx", "n", "-2", -300},     // case and spaces do not matter
      {1, "3 N", "N", "=", 400},
      // Invalid contracts and results give 1.
      {1, "8 S", "N", "=", 1},
      {1, "0 S", "N", "=", 1},
      {1, "4 X", "N", "=", 1},
      {1, "4 S xxx", "N", "=", 1},
      {1, "7 S", "N", "+1", 1},
      {1, "1 C", "N", "-8", 1},
      {1, "4 S", "N", "+0", 1},
      {1, "4 S", "N", "", 1},
      {1, "4 S", "N", "?", 1},
      {1, "4 S", "X", "=", 1},
      {1, "4 S", "", "=", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalculateScore(c.board, c.contract, c.declarer, c.result).Score, c.score)
        << c.contract << " by " << c.declarer << " " << c.result << " on board " << c.board;
  // Overtricks is signed, so a defeated contract reports its down-tricks as a negative count.
  EXPECT_EQ(CalculateScore(1, "3 NT", "N", "+2").Overtricks, 2);
  EXPECT_EQ(CalculateScore(1, "3 NT", "N", "-2").Overtricks, -2);
}

// usStyle decides how a bare number after the strain is read.
struct DecodeCase {
  const char* typed;
  bool usStyle;
  const char* contract;
  const char* result;
  const char* declarer;
  const char* lead;
};

// Without usStyle, a bare number is the total tricks taken: "4S9N", needing 10, is -1, and "4S3N"
// is -7. With usStyle it counts tricks over book: "1N2N" is +1, and "4S3NSA" falls short of the
// level, giving "?" and no lead. A missing result means made exactly, and "*" marks a double. The
// lead after the declarer passes through as typed.
TEST(DecodeContract, ReadsEveryNotationOfTheHelpTable) {
  const DecodeCase cases[] = {
      {"1N+1W6H", false, "1 NT", "+1", "W", "6H"},
      {"4H=S AC", false, "4 H", "=", "S", "AC"},
      {"3Nx-2N", false, "3 NT x", "-2", "N", ""},
      {"2S10E", false, "2 S", "+2", "E", ""},
      {"6Dxx13W", false, "6 D xx", "+1", "W", ""},
      {"3NT**-2E", false, "3 NT xx", "-2", "E", ""},
      {"1N2N", true, "1 NT", "+1", "N", ""},
      {"4H4SS3", true, "4 H", "=", "S", "S3"},
      {"6Dx-2N", true, "6 D x", "-2", "N", ""},
      {"4S10N", false, "4 S", "=", "N", ""},
      {"4S9N", false, "4 S", "-1", "N", ""},
      {"7S+1N", false, "7 S", "+1", "N", ""},
      {"4sn", false, "4 S", "=", "N", ""},        // no result: made exactly
      {"3N-10NSA", false, "3 NT", "-10", "N", "SA"},
      {"4S3NSA", true, "4 S", "?", "N", ""},       // US style short of the contract
      {"4S3N", false, "4 S", "-7", "N", ""},
  };
  for (const auto& c : cases) {
    DecodedContract d = DecodeContract(c.typed, c.usStyle);
    EXPECT_EQ(d.Contract, c.contract) << c.typed;
    EXPECT_EQ(d.Result, c.result) << c.typed;
    EXPECT_EQ(d.Declarer, c.declarer) << c.typed;
    EXPECT_EQ(d.Lead, c.lead) << c.typed;
  }
}

// Feeds the decoded fields straight into CalculateScore. A notation that decodes but cannot score
// still ends at 1.
TEST(DecodeContract, FeedsCalculateScore) {
  auto score = [](const char* typed, int board, bool us = false) {
    DecodedContract d = DecodeContract(typed, us);
    return CalculateScore(board, d.Contract, d.Declarer, d.Result).Score;
  };
  EXPECT_EQ(score("3NX-2N", 1), -300);
  EXPECT_EQ(score("4S10N", 1), 420);
  EXPECT_EQ(score("4S9N", 1), -50);
  // 7S+1 decodes but asks for 14 tricks, so the score is the invalid marker 1.
  EXPECT_EQ(score("7S+1N", 1), 1);
  // US-style "4S3N" decodes to the result "?", which CalculateScore refuses.
  EXPECT_EQ(score("4S3N", 1, true), 1);
  EXPECT_EQ(score("1N2N", 2, true), 120);  // 40 + 50 partscore + 30
  EXPECT_EQ(score("6Dxx13W", 1), -1580);   // 480 + 100 + 300 + 500 + 200, EW not vulnerable
}

}  // namespace
}  // namespace marvolt
