// prizes N: the prize list of event N ("Category,Places", one row per used entry).
// prizes N --set "P:3" --set "1:2" ...: the list typed into the prizes screen's rows in the order
// given (the other rows blank) and stored by its OK, with the same checks and messages.
// prizes N --awarded: each ranked player's prize or qualifier ("Index,Name,Rank,Prize"), ranked
// as the ranks report ranks them (the whole field, or each direction of a four-winner event).
#include <cctype>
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

// The codes a prize entry may have: what --set takes and what a refusal lists.
constexpr const char* kPrizeCodes =
    "P (prizes for the leading places), 1, 2, 3 (qualifying places of flights Q1-Q3), or one letter of "
    "the players' categories (V Veterans, S Seniors, J Juniors, M Men, L Ladies, X Mixed, F Flitch, "
    "N NonExpert, T below Tourn Master, ...)";

int Prizes(CliContext& c) {
  std::vector<std::string> sets;
  std::string value;
  while (c.TakeOption("--set", value)) sets.push_back(value);
  const bool awarded = c.TakeFlag("--awarded");
  const bool clear = c.TakeFlag("--clear");
  int n = 0;
  if (c.args.size() != 1 || (awarded && (!sets.empty() || clear))) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  SetCurrentEvent(n);
  if (awarded) {
    PrintAwarded(n);
    return kOK;
  }
  if (!sets.empty() || clear) {
    // Each --set changes the entry of its own category (a new one goes to the first blank row);
    // the other entries stay as they are. --clear empties the list first.
    PrizeGrid g = LoadPrizeGrid(Events(n));
    if (clear) ClearPrizeGrid(g);
    for (const std::string& set : sets) {
      const auto colon = set.find(':');
      if (colon == std::string::npos) {
        std::cerr << "Expected Category:Places: " << set << '\n';
        return kUsage;
      }
      const std::string category = Upper(TrimSpaces(set.substr(0, colon)));
      const std::string places = TrimSpaces(set.substr(colon + 1));
      const bool letter = category.size() == 1 && (std::isalpha(static_cast<unsigned char>(category[0])) ||
                                                   (category[0] >= '1' && category[0] <= '3'));
      if (!letter) {
        MsgBox("Unknown prize category \"" + set.substr(0, colon) + "\": use " + kPrizeCodes, Buttons::OK,
               Icon::Warning);
        return kError;
      }
      int row = 0;
      for (int i = 1; i <= kPrizeRows && row == 0; ++i)
        if (Upper(TrimSpaces(g.category[static_cast<std::size_t>(i)])) == category) row = i;
      for (int i = 1; i <= kPrizeRows && row == 0; ++i)
        if (TrimSpaces(g.category[static_cast<std::size_t>(i)]).empty()) row = i;
      if (row == 0) {
        MsgBox("The prize list is full (" + std::to_string(kPrizeRows) + " entries)", Buttons::OK, Icon::Warning);
        return kError;
      }
      // Places 0 takes the category off the list.
      const bool remove = places == "0";
      g.category[static_cast<std::size_t>(row)] = remove ? "" : category;
      g.places[static_cast<std::size_t>(row)] = remove ? "" : places;
    }
    if (!PrizesOK(g, n)) return kError;
  }
  std::cout << "Category,Places\n";
  for (int i = 1; i <= kPrizeRows; ++i) {
    const PrizeRow& p = Events(n).Prizes[static_cast<std::size_t>(i)];
    if (!TrimSpaces(p.Category).empty()) std::cout << CsvField(TrimSpaces(p.Category)) << ',' << int{p.Places} << '\n';
  }
  return kOK;
}

CliRegistrar r1({"prizes"}, "prizes N [--clear] [--set Category:Places ...] [--awarded]", Prizes,
                std::string("Prints the prize list of event N (Category,Places), after any change.\n"
                            "\n"
                            "  --set C:PLACES  the entry of category C gets PLACES (1-255); the other entries stay.\n"
                            "                  C:0 takes category C off the list. C is ") +
                    kPrizeCodes +
                    ".\n"
                    "  --clear         empty the list (before any --set)\n"
                    "  --awarded       each ranked player's prize or qualifier (Index,Name,Rank,Prize)\n"
                    "\n"
                    "Example:\n"
                    "  marvolt-cli prizes 1 --set P:3 --set L:1     # three prizes, one for the best lady\n");

}  // namespace
}  // namespace marvolt::cli
