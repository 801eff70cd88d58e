// Our double-dummy tables and par scores against published deals that carry their publisher's
// own analysis. The tags are read here, not by the program, and checked against each other
// before they are compared with ours:
//   [DoubleDummyTricks "..."]  20 hexadecimal digits, declarers N, S, E, W, each in the strains
//                              NT, S, H, D, C;
//   [OptimumResultTable ...]   followed by rows "declarer strain tricks" ("N NT  7");
//   [OptimumScore "NS +90"]    the par score, for North-South or East-West.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "handrecords/modDoubleDummy.h"
#include "platform/files.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

struct PublishedBoard {
  int board = 0;
  std::string dealer, vulnerable, ddTricks;
  std::vector<std::tuple<std::string, std::string, int>> resultRows;  // declarer, strain, tricks
  std::optional<int> optimumNS;
};

// The tag's value between the quotes of [Name "value"], or nothing when the line is another tag.
std::optional<std::string> TagValue(const std::string& line, const std::string& name) {
  const std::string head = "[" + name + " \"";
  if (line.rfind(head, 0) != 0) return std::nullopt;
  const auto close = line.find('"', head.size());
  if (close == std::string::npos) return std::nullopt;
  return line.substr(head.size(), close - head.size());
}

std::vector<PublishedBoard> ReadPublished(const std::string& text) {
  std::vector<PublishedBoard> boards;
  std::istringstream in(text);
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '%') continue;
    if (line[0] == '[') inTable = false;
    if (auto v = TagValue(line, "Board")) {
      boards.push_back({});
      boards.back().board = std::stoi(*v);
    } else if (boards.empty()) {
      continue;
    } else if (auto d = TagValue(line, "Dealer")) {
      boards.back().dealer = *d;
    } else if (auto vul = TagValue(line, "Vulnerable")) {
      boards.back().vulnerable = *vul;
    } else if (auto t = TagValue(line, "DoubleDummyTricks")) {
      boards.back().ddTricks = *t;
    } else if (TagValue(line, "OptimumResultTable")) {
      inTable = true;
    } else if (auto s = TagValue(line, "OptimumScore")) {
      std::istringstream score(*s);
      std::string side;
      int points = 0;
      if (score >> side >> points) boards.back().optimumNS = side == "NS" ? points : -points;
    } else if (inTable) {
      std::istringstream row(line);
      std::string declarer, strain;
      int tricks = -1;
      if (row >> declarer >> strain >> tricks) boards.back().resultRows.emplace_back(declarer, strain, tricks);
    }
  }
  return boards;
}

// The vulnerability tag in our words.
std::string VulnerabilityText(const std::string& tag) {
  static const std::map<std::string, std::string> words{{"None", "Love All"}, {"-", "Love All"},
                                                        {"Love", "Love All"}, {"NS", "NS Game"},
                                                        {"EW", "EW Game"},    {"All", "Game All"},
                                                        {"Both", "Game All"}};
  const auto it = words.find(tag);
  return it == words.end() ? "?" + tag : it->second;
}

TEST(PublishedDeals, OurTablesAndParMatchThePublishersTags) {
  const fs::path file = test::Fixture("handrecords/published_dd.pbn");
  const std::vector<PublishedBoard> published = ReadPublished(ReadFileBytes(file));
  ASSERT_EQ(published.size(), 4u);

  HandSet hands;
  SetDeal(file.parent_path(), file.filename().string(), 0, 0, hands);
  std::vector<std::string> problems;
  const DealAnalysis ours = AnalyseHands(hands, file.filename().string(), problems);
  EXPECT_TRUE(problems.empty());

  const std::string declarers = "NSEW";
  const std::map<std::string, int> strainOf{{"NT", 0}, {"S", 1}, {"H", 2}, {"D", 3}, {"C", 4}};
  const std::map<char, int> handOf{{'N', 0}, {'E', 1}, {'S', 2}, {'W', 3}};
  for (const PublishedBoard& p : published) {
    SCOPED_TRACE("Board " + std::to_string(p.board));
    ASSERT_TRUE(hands.Present(p.board));
    const DDBoard& board = ours.Boards[static_cast<std::size_t>(p.board)];
    ASSERT_TRUE(board.Analysed);
    // Par is worked out for the dealer and vulnerability of the board number: the tags must agree.
    EXPECT_EQ(p.dealer, DealerOf(p.board));
    EXPECT_EQ(VulnerabilityText(p.vulnerable), VulnerabilityOf(p.board));

    ASSERT_EQ(p.ddTricks.size(), 20u);
    std::array<std::array<int, 4>, 5> published{};  // [strain][hand], as DDBoard::Tricks
    for (std::size_t i = 0; i < 20; ++i) {
      const char c = p.ddTricks[i];
      ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << p.ddTricks;
      const int tricks = std::stoi(std::string(1, c), nullptr, 16);
      ASSERT_LE(tricks, 13);
      published[i % 5][static_cast<std::size_t>(handOf.at(declarers[i / 5]))] = tricks;
    }
    // The table rows say the same as the digits, which fixes the digits' order.
    ASSERT_GE(p.resultRows.size(), 10u);
    for (const auto& [declarer, strain, tricks] : p.resultRows) {
      ASSERT_EQ(declarer.size(), 1u);
      EXPECT_EQ(published[static_cast<std::size_t>(strainOf.at(strain))][static_cast<std::size_t>(handOf.at(declarer[0]))],
                tricks)
          << declarer << " " << strain;
    }
    EXPECT_EQ(board.Tricks, published);

    ASSERT_TRUE(p.optimumNS);
    EXPECT_EQ(std::stoi(board.Par.substr(0, board.Par.find(' '))), *p.optimumNS) << board.Par;
  }
}

}  // namespace
}  // namespace marvolt
