// A movement library file: listed, read movement by movement and read whole, as the movement
// screens read it. A movement that reads must come back unchanged from the block the program
// writes for it, and must be safe to play.
#include <filesystem>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/errors.h"
#include "setup/modMovements.h"
#include "setup/modSelectMovement.h"

using namespace marvolt;

namespace {

bool Same(const Movement& a, const Movement& b) {
  return a.title == b.title && a.type == b.type && a.tables == b.tables && a.boards == b.boards &&
         a.boardsPerSet == b.boardsPerSet && a.rounds == b.rounds && a.players == b.players && a.MoveCard == b.MoveCard;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::filesystem::path name = "KVUserMovements.txt";
  try {
    std::vector<MovementRow> rows;
    ListMovementText(bytes, name, MovementFile::User, 0, rows);
  } catch (const MarvoltError&) {
  }
  std::vector<Movement> good;
  try {
    ReadEveryMovementText(bytes, name, [&](int n, const std::string& problem, const Movement& m) {
      if (!problem.empty()) return;
      fuzz::Check(MovementLimitsProblem(m).empty(), "movement " + std::to_string(n) + " breaks the limits");
      good.push_back(m);
    });
  } catch (const MarvoltError&) {
  }
  // The first few one at a time, as an event's set-up reads its movement.
  for (int n = 1; n <= 3; ++n) {
    Movement m;
    try {
      ReadMoveText(bytes, name, n, m);
    } catch (const MarvoltError&) {
    }
  }
  for (const Movement& m : good) {
    // The block the club library gets for it reads back as the same movement. The title is one
    // line, so only a title without line breaks can come back.
    Movement back;
    const std::string problem = ReadMoveText(MovementBlockText(m), name, 1, back);
    fuzz::Check(problem.empty(), "a written movement does not read back: " + problem);
    fuzz::Check(Same(back, m), "a written movement reads back changed");
    auto plays = std::make_unique<BoardPlays>();
    for (int low : {1, kMaxBoards + 1 - m.boards}) {
      if (SetScoreArray(m, low, *plays).empty()) CheckMovementBoards(m, low, *plays);
      for (auto& p : *plays) p.clear();
    }
    MoveCardsText(m, m.players, 1);
  }
  return 0;
}
