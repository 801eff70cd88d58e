// score CONTRACT DECLARER RESULT BOARD: the North-South score of a contract, for quick checks.
#include <iostream>

#include "cli/Command.h"
#include "scoring/modContracts.h"

namespace marvolt::cli {
namespace {

int Run(CliContext& c) {
  int board;
  if (c.args.size() != 4 || !ParseInt(c.args[3], board) || board < 1) return kUsage;
  ContractScore s = CalculateScore(board, c.args[0], c.args[1], c.args[2]);
  std::cout << "Score=" << s.Score << '\n';
  return kOK;
}

CliRegistrar reg({"score"}, "score CONTRACT DECLARER RESULT BOARD", Run);

}  // namespace
}  // namespace marvolt::cli
