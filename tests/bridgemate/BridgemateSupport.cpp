/*
 * Gives the terminal-database tests a synthetic seating grid and a way to run helper programs. A
 * program is copied under a short per-process name, then either started detached and tracked by
 * process id so that destruction kills it, or spawned and waited for. A polling loop lets a test
 * wait on the files those programs write.
 */
#include "BridgemateSupport.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/system.h"

// Lets posix_spawn hand the test process's environment to the child.
extern char** environ;

namespace marvolt::test {

namespace fs = std::filesystem;

void SeatMovement(EventRecord& r, int boardsPerSet) {
  r.BoardsPerSet = static_cast<uint8_t>(boardsPerSet);
  const int tables = r.TableCount, rounds = r.RoundCount;
  for (int t = 1; t <= tables; ++t)
    for (int rd = 1; rd <= rounds; ++rd) {
      auto& s = r.Seating[static_cast<std::size_t>(t)][static_cast<std::size_t>(rd)];
      // Not a real movement, but every seat distinct within a round.
      for (int k = 0; k < 4; ++k) s[static_cast<std::size_t>(k + 1)] = static_cast<uint8_t>(((t - 1 + rd - 1) % tables) * 4 + k + 1);
      s[5] = static_cast<uint8_t>((t + rd - 2) % rounds + 1);
    }
}

fs::path UniqueProgramCopy(const fs::path& program, const fs::path& folder) {
  // The counter keeps copies made within one process distinct, and the pid part, capped at six
  // digits, separates parallel test processes.
  static std::atomic<int> counter{0};
  // At most 15 characters: the process table cuts longer names.
  const std::string name = "bm" + std::to_string(getpid() % 1000000) + "x" + std::to_string(counter++);
  fs::create_directories(folder);
  const fs::path copy = folder / name;
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all);
  return copy;
}

RunningProgram::RunningProgram(const fs::path& program, const std::vector<std::string>& args)
    : pid_(StartDetached(program, args)) {}

RunningProgram::~RunningProgram() { Kill(); }

void RunningProgram::Kill() {
  if (pid_ > 0) kill(pid_, SIGKILL);
  // pid_ is cleared before the wait, so a second Kill or the destructor sends nothing; the wait
  // then polls signal 0 until kill fails.
  const int pid = pid_;
  pid_ = 0;
  if (pid > 0) WaitFor([pid] { return kill(pid, 0) != 0; });
}

int RunToEnd(const fs::path& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The path is used as given, with no PATH search, and it is also passed as argv[0].
  if (posix_spawn(&pid, words[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A failed wait or a child ended by a signal both read as -1.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WaitFor(const std::function<bool()>& condition, int tries) {
  for (int i = 0; i < tries; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last check follows the final sleep, so the condition is tried tries + 1 times.
  return condition();
}

}  // namespace marvolt::test
