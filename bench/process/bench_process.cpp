// Whole-process figures, each beside its reference, measured in one run:
//   - `marvolt-cli settings get` and `marvolt-cli events list` on a full events file (240 played
//     events) against `cat` of the same file: what a command costs before and around its work;
//   - `marvolt-cli hands analyse` of 36 shuffled deals (no cache) against a minimal program that
//     hands the same deals to libdds in one call: the solver's own limit.
// CPU is the command's user + system time (wait4), so other work on the machine barely moves it;
// wall time and peak memory (maximum resident set) are shown beside it. Every command is started
// by bench_launch, a small process, so the peak memory is the command's own.
//
//     cmake --build --preset release --target bench_process && build/release/bench_process [--runs N] [--analysis-runs N]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../BenchData.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"

namespace {

namespace fs = std::filesystem;
using namespace marvolt;

struct Sample {
  double cpu = 0;   // seconds
  double wall = 0;  // seconds
  long rssKb = 0;
};

// Runs argv once through the launcher (stdout to /dev/null, the environment given on top of
// ours); returns its usage. A command that fails ends the benchmark: a figure of a failing run
// means nothing.
Sample RunOnce(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int out[2];
  if (::pipe(out) != 0) std::exit(1);
  std::fflush(stdout);  // the child must not print what this process still holds
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    std::vector<char*> args{const_cast<char*>(MARVOLT_BENCH_LAUNCH)};
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    std::_Exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  ::waitpid(pid, nullptr, 0);
  Sample s;
  int status = -1;
  if (std::sscanf(text.c_str(), "%lf %lf %ld %d", &s.cpu, &s.wall, &s.rssKb, &status) != 4 || status != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0].c_str(), status);
    std::exit(1);
  }
  return s;
}

// The median of each figure over runs (a median, so one disturbed run does not move it).
Sample Measure(int runs, const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::function<void()>& before = {}) {
  std::vector<double> cpu, wall;
  std::vector<long> rss;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    const Sample s = RunOnce(argv, env);
    cpu.push_back(s.cpu);
    wall.push_back(s.wall);
    rss.push_back(s.rssKb);
  }
  auto median = [](auto v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  return {median(cpu), median(wall), median(rss)};
}

void Row(const char* figure, const Sample& ours, const char* reference, const Sample& ref) {
  std::printf("%-34s %9.1f %9.1f %8.1f | %-22s %9.1f %9.1f %8.1f | %6.2fx %6.2fx\n", figure, ours.cpu * 1e3,
              ours.wall * 1e3, ours.rssKb / 1024.0, reference, ref.cpu * 1e3, ref.wall * 1e3, ref.rssKb / 1024.0,
              ref.cpu > 0 ? ours.cpu / ref.cpu : 0.0, ref.wall > 0 ? ours.wall / ref.wall : 0.0);
}

// 240 played club events: names, seatings of 7 tables and a traveller line for every table on
// each of 28 boards, the way a club's file looks after a few years.
void FillPlayedEvents(const fs::path& file) {
  EventStore store(file);
  std::vector<std::pair<int, std::string>> images;
  for (int n = 1; n <= 240; ++n) {
    EventRecord r;
    r.EventNo = static_cast<int16_t>(n);
    r.EventKind = kKindOneWinner;
    r.EventName = "Club Individual " + std::to_string(n);
    r.ClubName = "Bath";
    r.EventDate = "07/03/2026";
    r.SessionNo = 1;
    r.SessionCount = 1;
    r.TableCount = 7;
    r.PlayerCount = 28;
    r.RoundCount = 7;
    r.FirstBoard = 1;
    r.LastBoard = 28;
    for (int p = 1; p <= 28; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
    for (int b = 1; b <= 28; ++b) {
      r.BoardRows[b] = 7;
      r.BoardRowsEntered[b] = 7;
      for (int row = 1; row <= 7; ++row) {
        TravellerRow& t = r.Travellers[b][row];
        t.North = static_cast<uint8_t>(row);
        t.South = static_cast<uint8_t>(row + 7);
        t.East = static_cast<uint8_t>(row + 14);
        t.West = static_cast<uint8_t>(row + 21);
        t.Score = static_cast<int16_t>(bench::kScores[(b * 7 + row) % 32]);
      }
    }
    images.emplace_back(n, EncodeEventRecord(r));
  }
  store.WriteSlots(images);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21, analysisRuns = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--analysis-runs") == 0) analysisRuns = std::max(1, std::atoi(argv[i + 1]));
  }
  const fs::path root = fs::temp_directory_path() / ("marvolt-bench-process-" + std::to_string(::getpid()));
  const fs::path home = root / "home";
  fs::create_directories(home);
  const std::vector<std::string> env{"XDG_CONFIG_HOME=" + (root / "config").string(), "MARVOLT_HOME="};
  const std::string cli = MARVOLT_CLI;
  auto command = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {cli, "--home", home.string()});
    return words;
  };
  const fs::path events = home / "KVEvents.dat";
  FillPlayedEvents(events);
  const fs::path deals = root / "club.pbn";
  std::ofstream(deals, std::ios::binary) << bench::ShuffledPbn(36);

  // Once each beforehand: the data home gets its delivered files and the settings file.
  const std::vector<std::string> settingsGet = command({"settings", "get", "KV", "Events", "Folder"});
  const std::vector<std::string> eventsList = command({"events", "list"});
  const std::vector<std::string> cat{"cat", events.string()};
  RunOnce(settingsGet, env);
  RunOnce(eventsList, env);

  std::printf("%-34s %9s %9s %8s | %-22s %9s %9s %8s | %7s %7s\n", "figure (median)", "CPU ms", "wall ms", "peak MB",
              "reference", "CPU ms", "wall ms", "peak MB", "CPU", "wall");
  const Sample catFile = Measure(runs, cat, env);
  Row("marvolt-cli settings get", Measure(runs, settingsGet, env), "cat KVEvents.dat", catFile);
  Row("marvolt-cli events list (240)", Measure(runs, eventsList, env), "cat KVEvents.dat", catFile);

  const fs::path cache = deals.string() + ".dd";
  const Sample ours = Measure(analysisRuns, command({"hands", "analyse", deals.string()}), env, [&] { fs::remove(cache); });
  const Sample solver = Measure(analysisRuns, {MARVOLT_DDS_MINIMAL, deals.string()}, env);
  Row("marvolt-cli hands analyse (36)", ours, "libdds alone, one call", solver);

  fs::remove_all(root);
  return 0;
}
