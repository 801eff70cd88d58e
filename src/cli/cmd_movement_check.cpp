// movement check FILE [INDEX]: the verifier's measures of one movement or of every movement of a
// library file, one CSV line each. Exits 1 when a movement breaks a rule no movement may break.
#include <iostream>

#include "cli/Command.h"
#include "platform/errors.h"
#include "setup/modMovementCheck.h"
#include "setup/modMovements.h"

namespace marvolt::cli {
namespace {

int Check(CliContext& c) {
  if (c.args.empty() || c.args.size() > 2) return kUsage;
  const std::filesystem::path file = c.args[0];
  int only = 0;
  if (c.args.size() == 2 && (!ParseInt(c.args[1], only) || only < 1)) return kUsage;
  bool broken = false;
  bool printedHeading = false;
  const bool ok = Guarded("ReadMoveFile", "modMovements", Where::Module, [&] {
    for (int n = only ? only : 1;; ++n) {
      Movement m;
      const std::string problem = ReadMoveFile(file, n, m);
      if (problem == kMovementNotFound) {
        if (only) {
          std::cout << problem << '\n';
          broken = true;
        }
        break;
      }
      if (!printedHeading) std::cout << MovementMeasuresHeading() << '\n';
      printedHeading = true;
      if (!problem.empty()) {
        std::cout << MovementProblemLine(std::to_string(n), problem) << '\n';
        broken = true;
      } else {
        const MovementMeasures x = MeasureMovement(m);
        std::string reference, description;
        SplitMovementTitle(m.title, reference, description);
        std::cout << MovementMeasuresLine(std::to_string(n) + (reference.empty() ? "" : " " + reference), m, x)
                  << '\n';
        if (!x.MeetsRequired()) broken = true;
      }
      if (only) break;
    }
  });
  return ok && !broken ? kOK : kError;
}

CliRegistrar reg({"movement", "check"}, "movement check FILE [INDEX]", Check);

}  // namespace
}  // namespace marvolt::cli
