// Movements: listing a large library, and choosing the largest movement an event can hold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/dialogs.h"
#include "support/Doubles.h"
#include "platform/environment.h"
#include "settings/modSettings.h"
#include "setup/modMovements.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

// 100 players at 25 tables for 45 rounds, one board a set: the groups of four rotate so that no
// player meets a board twice.
std::string LargestMovementBlock(int n) {
  // Each block is named [Bn], so no two blocks of the library share a name.
  std::string text = "[B" + std::to_string(n) + "] Twenty-five tables, forty-five rounds\r\n3,25,50,1,45,100\r\n";
  for (int t = 1; t <= 25; ++t) {
    std::string line;
    for (int r = 1; r <= 45; ++r) {
      // Rounds go in pairs that share a shift. Rounds 1 and 2 shift by 0, and rounds 3 and 4 by 1,
      // so each table's group moves on by one every two rounds.
      const int shift = r % 2 == 1 ? (r - 1) / 2 : (r - 2) / 2;
      // For example, table 25 in round 3 gets (24 + 1) % 25 = 0, the group of players 1 to 4.
      const int group = (t - 1 + shift) % 25;
      for (int s = 0; s < 4; ++s) line += std::to_string(1 + 4 * group + s) + ",";
      // The board set is ((r - 1) * 25 + t - 1) % 50 + 1. Table 1 plays set 1 in round 1 and set
      // 26 in round 2.
      line += std::to_string(((r - 1) * 25 + (t - 1)) % 50 + 1);
      // Rounds are joined by commas, with none after the 45th.
      if (r < 45) line += ",";
    }
    text += line + "\r\n";
  }
  return text;
}

// Empties its folder and registers a settings store with no secret store, an events store and
// scripted dialogs as the program-wide ones. It then writes a library of identical-sized blocks
// separated by CRLF. The destructor unregisters all three before it deletes the folder.
struct BenchHome {
  fs::path dir = fs::temp_directory_path() / "marvolt-bench-movements";
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<EventStore> store;
  ScriptedDialogs dialogs;

  explicit BenchHome(int movements) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetProgramFolder(dir);
    settings = std::make_unique<SettingsStore>(dir / "settings.ini", nullptr, dir);
    SetSettingsStore(settings.get());
    store = std::make_unique<EventStore>(dir / "KVEvents.dat");
    SetStore(store.get());
    SetDialogs(&dialogs);
    // Binary mode keeps the CRLF line ends exactly as written. The stream closes when the
    // constructor ends, before any benchmark reads the library.
    std::ofstream out(dir / "KVMovements.txt", std::ios::binary);
    for (int n = 1; n <= movements; ++n) out << (n > 1 ? "\r\n" : "") << LargestMovementBlock(n);
  }
  ~BenchHome() {
    SetDialogs(nullptr);
    SetStore(nullptr);
    SetSettingsStore(nullptr);
    fs::remove_all(dir);
  }
};

void BM_ListLibraryOf500(benchmark::State& state) {
  BenchHome home(500);
  for (auto _ : state) {
    auto rows = ListMovements(0, MovementFilter::StandardClub);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ListLibraryOf500)->Unit(benchmark::kMillisecond);

// Reading every movement of a library for the check: one pass, so the time grows with the file.
void BM_ReadEveryMovement(benchmark::State& state) {
  // The argument is the number of blocks in the library.
  BenchHome home(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int plays = 0;
    // The callback adds up the tables of each movement, so the read results are used.
    ReadEveryMovement(StandardMovementsFile(), [&](int, const std::string&, const Movement& m) { plays += m.tables; });
    benchmark::DoNotOptimize(plays);
  }
  // Telling the framework the library size lets Complexity() fit the time across the 100 and 400
  // runs.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadEveryMovement)->Arg(100)->Arg(400)->Complexity()->Unit(benchmark::kMillisecond);

void BM_SelectLargestMovementAndOK(benchmark::State& state) {
  BenchHome home(1);
  // Event 1 is made a new event and backed up, so the selection has a stored event to change.
  Events(1).EventNo = 1;
  Events(1).EventKind = kKindNew;
  BackupEvent(1);
  // The list is built once, outside the timing, so each iteration times only the OK step.
  const auto rows = ListSelectMovements(100, MovementFilter::Standard);
  MovementChoice choice;
  choice.players = 100;
  choice.boards = 50;
  choice.lowBoard = 1;
  choice.rounds = 45;
  for (auto _ : state) {
    // The scripted dialogs are given a Yes before each call.
    home.dialogs.Answer(Answer::Yes);
    if (SelectMovementOK(1, rows, 1, choice, MovementFilter::Standard) != SelectOutcome::Stored)
      state.SkipWithError("the movement was not stored");
  }
}
BENCHMARK(BM_SelectLargestMovementAndOK)->Unit(benchmark::kMillisecond);

}  // namespace
