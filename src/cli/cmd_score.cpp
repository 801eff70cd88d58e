// score CONTRACT DECLARER RESULT BOARD: the North-South score of a contract, for quick checks.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "scoring/modContracts.h"

namespace marvolt::cli {
namespace {

int Run(CliContext& c) {
  int board;
  // Exactly four words are needed, and the board must be a whole number of 1 or more.
  if (c.args.size() != 4 || !ParseInt(c.args[3], board) || board < 1) return kUsage;
  ContractScore s = CalculateScore(board, c.args[0], c.args[1], c.args[2]);
  // 1 is the core's "no result" code, never a score: an impossible contract or result is refused.
  if (s.Score == 1) {
    // The message repeats all three words as given, with the forms the core accepts.
    MsgBox(c.args[0] + " " + c.args[1] + " " + c.args[2] +
               " is not a contract that can be scored: level 1-7, strain C D H S NT, x or xx; declarer N S E "
               "W; result =, +1..+6 or -1..-13 within 13 tricks",
           Buttons::OK, Icon::Warning);
    return kError;
  }
  // Only the score is printed, as "Score=N", for scripts to read.
  std::cout << "Score=" << s.Score << '\n';
  return kOK;
}

// The help text's examples give the expected output of each command line.
CliRegistrar reg({"score"}, "score CONTRACT DECLARER RESULT BOARD", Run,
                 "Prints the North-South score (Score=N) of a contract played on board BOARD, with the board's\n"
                 "vulnerability. An impossible contract or result is refused (exit 1).\n"
                 "\n"
                 "  CONTRACT   level, strain and doubling: 4S, 3NT, \"6D xx\", 3NTx, or PASS\n"
                 "  DECLARER   N, S, E or W (NS, EW also taken)\n"
                 "  RESULT     = (made exactly), +1..+6 (overtricks), -1..-13 (undertricks)\n"
                 "  BOARD      the board number (1 is love all, 2 NS game, ...)\n"
                 "\n"
                 "Examples:\n"
                 "  marvolt-cli score 4S N = 1           # Score=420\n"
                 "  marvolt-cli score \"6D xx\" W +1 4     # Score=-2230\n"
                 "  marvolt-cli score 3NT S -1 2         # Score=-100\n"
                 "\n"
                 "The traveller notation of `enter` writes all of it in one word (4S=N, 3NT-1S); see\n"
                 "marvolt-cli enter --help.\n");

}  // namespace
}  // namespace marvolt::cli
