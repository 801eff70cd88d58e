#pragma once
// Data the benchmarks share: a data home with a full events file of 250 club events.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/secrets.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt::bench {

// A PBN file of shuffled deals (a fixed seed, so every run solves the same boards).
inline std::string ShuffledPbn(int boards) {
  std::uint64_t seed = 20261213;
  const std::string ranks = "AKQJT98765432";
  std::string f;
  for (int b = 1; b <= boards; ++b) {
    std::vector<int> pack(52);
    for (int i = 0; i < 52; ++i) pack[static_cast<std::size_t>(i)] = i;
    for (int i = 51; i > 0; --i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      std::swap(pack[static_cast<std::size_t>(i)], pack[static_cast<std::size_t>((seed >> 33) % static_cast<std::uint64_t>(i + 1))]);
    }
    std::string deal = "N:";
    for (int h = 0; h < 4; ++h) {
      std::vector<bool> held(52);
      for (int i = 0; i < 13; ++i) held[static_cast<std::size_t>(pack[static_cast<std::size_t>(13 * h + i)])] = true;
      for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; ++r)
          if (held[static_cast<std::size_t>(13 * s + r)]) deal += ranks[static_cast<std::size_t>(r)];
        if (s < 3) deal += '.';
      }
      if (h < 3) deal += ' ';
    }
    f += "[Board \"" + std::to_string(b) + "\"]\n[Deal \"" + deal + "\"]\n\n";
  }
  return f;
}

inline void FillEventsFile(const std::filesystem::path& file) {
  EventStore s(file);
  std::vector<std::pair<int, std::string>> images;
  for (int n = 1; n <= kMaxEvents; ++n) {
    EventRecord r;
    r.EventNo = static_cast<int16_t>(n);
    r.EventKind = kKindOneWinner;
    r.EventName = "Club Individual " + std::to_string(n);
    r.EventDate = "07/03/2026";
    r.TableCount = 7;
    r.PlayerCount = 28;
    r.FirstBoard = 1;
    r.LastBoard = 28;
    for (int p = 1; p <= 28; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
    images.emplace_back(n, EncodeEventRecord(r));
  }
  s.WriteSlots(images);
}

// A temporary data home with settings, an open events store and a full events file.
struct FullHome {
  std::filesystem::path home;
  std::unique_ptr<FileSecretStore> secrets;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<EventStore> store;
  explicit FullHome(const std::string& name) : home(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    SetProgramFolder(home);
    secrets = std::make_unique<FileSecretStore>(home / "secrets");
    settings = std::make_unique<SettingsStore>(home / "settings.ini", secrets.get(), home);
    SetSettingsStore(settings.get());
    FillEventsFile(home / "KVEvents.dat");
    store = std::make_unique<EventStore>(home / "KVEvents.dat");
    SetStore(store.get());
  }
  ~FullHome() {
    SetStore(nullptr);
    SetSettingsStore(nullptr);
    std::filesystem::remove_all(home);
  }
};

inline const int kScores[] = {420, 450, 170, 140, -50, -100, 620, 650,  -420, 110, 200, -200, 500,  800,  1430, -1430,
                              0,   90,  120, 130, 150, 180,  100, -150, -300, 460, 480, 990,  -620, -800, 1100, 300};

// Section event e: `tables` tables, four players a table, boards 1..boards with one line a table;
// line r is played by r (N), r + T (S), r + 2T (E) and r + 3T (W), the seats rotating by board so
// that players meet different opponents.
inline void PutScoredSection(int e, int tables, int boards, int session, int seed) {
  EventRecord& r = Events(e);
  r = EventRecord{};
  r.EventNo = static_cast<int16_t>(e);
  r.EventKind = kKindOneWinner;
  r.SectionName = "S" + std::to_string(e);
  r.SessionNo = static_cast<int16_t>(session);
  r.SessionCount = 1;
  r.ComponentCount = 1;
  r.Components[1] = static_cast<int16_t>(e);
  r.TableCount = static_cast<int16_t>(tables);
  r.PlayerCount = static_cast<int16_t>(4 * tables);
  r.RoundCount = static_cast<uint8_t>(boards / 2);
  r.FirstBoard = 1;
  r.LastBoard = static_cast<uint8_t>(boards);
  r.BoardsPerSet = 2;
  for (int p = 1; p <= r.PlayerCount; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
  for (int b = 1; b <= boards; ++b) {
    r.BoardRows[b] = static_cast<int16_t>(tables);
    for (int row = 1; row <= tables; ++row) {
      TravellerRow& t = r.Travellers[b][row];
      const int k = (row + b) % tables;  // the seats rotate with the board
      t.North = static_cast<uint8_t>(k + 1);
      t.South = static_cast<uint8_t>(k + 1 + tables);
      t.East = static_cast<uint8_t>(k + 1 + 2 * tables);
      t.West = static_cast<uint8_t>(k + 1 + 3 * tables);
      t.Score = static_cast<int16_t>(kScores[(seed * 7 + row * 13 + b * 5) % 32]);
    }
  }
}

}  // namespace marvolt::bench
