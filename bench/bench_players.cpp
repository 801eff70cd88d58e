// The members file at the size of a whole national list: adding players one by one, listing
// them, and finding the one free record of a full file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/environment.h"
#include "platform/secrets.h"
#include "players/modMembers.h"
#include "players/modPlayerDatabase.h"
#include "settings/modSettings.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

constexpr int kNational = 349999;  // every ID FreeRecord can hand out

// A program folder and settings store of the benchmark's own.
struct Home {
  fs::path dir = fs::temp_directory_path() / "marvolt-bench-players";
  std::unique_ptr<FileSecretStore> secrets;
  std::unique_ptr<SettingsStore> settings;
  Home() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetProgramFolder(dir);
    secrets = std::make_unique<FileSecretStore>(dir / "secrets");
    settings = std::make_unique<SettingsStore>(dir / "settings.ini", secrets.get(), dir);
    SetSettingsStore(settings.get());
  }
  ~Home() {
    SetSettingsStore(nullptr);
    fs::remove_all(dir);
  }
};

MemberRecord Player(int n) {
  MemberRecord r;
  InitialiseMember(r);
  r.FirstName = "First" + std::to_string(n);
  r.Surname = std::string(1, static_cast<char>('A' + n % 26)) + "urname" + std::to_string(n);
  r.NBONo = std::to_string(100000 + n);
  return r;
}

void FillNational() {
  for (int n = 1; n <= kNational; ++n) {
    MemberRecord r = Player(n);
    AddMember(r);
  }
}

// The other benchmarks start from a copy of one full file, built once.
void CopyNational() {
  // Removed again when the benchmark program ends: it is a 100 MB file.
  static const struct Master {
    fs::path path = fs::temp_directory_path() / "marvolt-bench-players-national.dat";
    Master() { fs::remove(path); }
    ~Master() { fs::remove(path); }
  } holder;
  const fs::path& master = holder.path;
  if (!fs::exists(master)) {
    FillNational();
    fs::copy_file(MembersFile(), master, fs::copy_options::overwrite_existing);
    return;
  }
  fs::copy_file(master, MembersFile(), fs::copy_options::overwrite_existing);
  InvalidateMembersIndex();
}

void BM_AddNationalListOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    Home home;
    FillNational();
    benchmark::DoNotOptimize(MemberRecordCount());
  }
  state.counters["players"] = kNational;
}
BENCHMARK(BM_AddNationalListOneByOne)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ListNationalList(benchmark::State& state) {
  Home home;
  CopyNational();
  const std::string letter = state.range(0) ? "S" : "";
  for (auto _ : state) {
    auto rows = ListMembers(letter);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ListNationalList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FreeRecordFullFileOneFreeNearTheEnd(benchmark::State& state) {
  Home home;
  CopyNational();
  DeleteMember(kNational - 5);
  for (auto _ : state) benchmark::DoNotOptimize(FreeRecord());
}
BENCHMARK(BM_FreeRecordFullFileOneFreeNearTheEnd)->Unit(benchmark::kMicrosecond);

// The first look after the file changed under the program: the whole file is read once.
void BM_FreeRecordAfterOutsideChange(benchmark::State& state) {
  Home home;
  CopyNational();
  DeleteMember(kNational - 5);
  for (auto _ : state) {
    InvalidateMembersIndex();
    benchmark::DoNotOptimize(FreeRecord());
  }
}
BENCHMARK(BM_FreeRecordAfterOutsideChange)->Unit(benchmark::kMillisecond);

}  // namespace
