#pragma once
// Data the benchmarks share: a data home with a full events file of 250 club events.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/secrets.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt::bench {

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

}  // namespace marvolt::bench
