// prizes N: the prize list of event N ("Category,Places", one row per used entry).
// prizes N --set "P:3" --set "1:2" ...: the list typed into the prizes screen's rows in the order
// given (the other rows blank) and stored by its OK, with the same checks and messages.
// prizes N --awarded: each ranked player's prize or qualifier ("Index,Name,Rank,Prize"), ranked
// as the ranks report ranks them (the whole field, or each direction of a four-winner event).
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "reports/modPrizes.h"
#include "reports/modRanks.h"
#include "scoring/modTotals.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

void PrintAwarded(int n) {
  EventTotals t = GetTotals(n, 0, 0, false);
  std::cout << "Index,Name,Rank,Prize\n";
  for (const RanksGroup& g : RanksGroups(n, t.PlayerCount)) {
    const Ranking ranking = GetRanks(t, g.Players, false);
    const std::vector<char> prize = SetPrizes(n, t);
    for (int pos = 1; pos <= ranking.size(); ++pos) {
      const int j = ranking.CompRanked[static_cast<std::size_t>(pos)];
      const char p = prize[static_cast<std::size_t>(j)];
      const std::string cell = p == ' ' ? "" : p >= '1' && p <= '3' ? std::string("Q") + p : std::string(1, p);
      std::cout << j << ',' << CsvField(DecodeNumber(t.Names[static_cast<std::size_t>(j)])) << ','
                << t.RankTied[static_cast<std::size_t>(j)] << ',' << cell << '\n';
    }
  }
}

int Prizes(CliContext& c) {
  std::vector<std::string> sets;
  std::string value;
  while (c.TakeOption("--set", value)) sets.push_back(value);
  const bool awarded = c.TakeFlag("--awarded");
  int n = 0;
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents || (awarded && !sets.empty()) ||
      sets.size() > static_cast<std::size_t>(kPrizeRows))
    return kUsage;
  if (!LoadEvent(n)) return kError;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist");
    return kError;
  }
  SetCurrentEvent(n);
  if (awarded) {
    PrintAwarded(n);
    return kOK;
  }
  if (sets.empty()) {
    std::cout << "Category,Places\n";
    for (int i = 1; i <= kPrizeRows; ++i) {
      const PrizeRow& p = Events(n).Prizes[static_cast<std::size_t>(i)];
      if (!TrimSpaces(p.Category).empty()) std::cout << CsvField(TrimSpaces(p.Category)) << ',' << int{p.Places} << '\n';
    }
    return kOK;
  }
  PrizeGrid g;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const auto colon = sets[i].find(':');
    if (colon == std::string::npos) {
      std::cerr << "Expected Category:Places: " << sets[i] << '\n';
      return kUsage;
    }
    g.category[i + 1] = sets[i].substr(0, colon);
    g.places[i + 1] = sets[i].substr(colon + 1);
  }
  return PrizesOK(g, n) ? kOK : kError;
}

CliRegistrar r1({"prizes"}, "prizes N [--set Category:Places ...] [--awarded]", Prizes);

}  // namespace
}  // namespace marvolt::cli
