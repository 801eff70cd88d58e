// movement check FILE [INDEX]: the verifier's measures of one movement or of every movement of a
// library file, one CSV line each. Exits 1 when a movement breaks a rule no movement may break.
#include <iostream>

#include "cli/Command.h"
#include "platform/errors.h"
#include "setup/modMovementCheck.h"
#include "setup/modMovements.h"

namespace marvolt::cli {
namespace {

// One movement's row; false when it breaks a required rule or cannot be read.
bool PrintMeasures(int n, const std::string& problem, const Movement& m) {
  if (!problem.empty()) {
    std::cout << MovementProblemLine(std::to_string(n), problem) << '\n';
    return false;
  }
  const MovementMeasures x = MeasureMovement(m);
  std::string reference, description;
  SplitMovementTitle(m.title, reference, description);
  std::cout << MovementMeasuresLine(std::to_string(n) + (reference.empty() ? "" : " " + reference), m, x) << '\n';
  return x.MeetsRequired();
}

int Check(CliContext& c) {
  if (c.args.empty() || c.args.size() > 2) return kUsage;
  const std::filesystem::path file = c.args[0];
  int only = 0;
  if (c.args.size() == 2 && (!ParseInt(c.args[1], only) || only < 1)) return kUsage;
  bool broken = false;
  const bool ok = Guarded("ReadMoveFile", "modMovements", Where::Module, [&] {
    if (only) {
      Movement m;
      const std::string problem = ReadMoveFile(file, only, m);
      if (problem == kMovementNotFound) {
        std::cout << problem << '\n';
        broken = true;
        return;
      }
      std::cout << MovementMeasuresHeading() << '\n';
      broken = !PrintMeasures(only, problem, m);
      return;
    }
    // The file is read once, whatever the number of movements it holds.
    const int count = ReadEveryMovement(file, [&](int n, const std::string& problem, const Movement& m) {
      if (n == 1) std::cout << MovementMeasuresHeading() << '\n';
      if (!PrintMeasures(n, problem, m)) broken = true;
    });
    if (count == 0) {
      std::cout << "No movements in " << file.string() << '\n';
      broken = true;
    }
  });
  return ok && !broken ? kOK : kError;
}

CliRegistrar reg({"movement", "check"}, "movement check FILE [INDEX]", Check);

}  // namespace
}  // namespace marvolt::cli
