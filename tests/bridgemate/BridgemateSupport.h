#pragma once
// What the terminal-database tests share: events with a movement, and stand-ins for the control
// software that run under a name of their own (so parallel tests never see each other's) and are
// killed by their process id.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt::test {

// Seats every table of the section for every round: table t, round r plays board set
// ((t + r - 2) % rounds) + 1, seats filled with distinct player numbers.
void SeatMovement(EventRecord& r, int boardsPerSet = 3);

// A copy of a program under a unique short name in the test's folder (the process table knows
// a program by its file name).
std::filesystem::path UniqueProgramCopy(const std::filesystem::path& program, const std::filesystem::path& folder);

// A program started for a test, killed by its process id when the test ends.
class RunningProgram {
 public:
  RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& args);
  RunningProgram() = default;
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  void Adopt(int pid) { pid_ = pid; }
  int pid() const { return pid_; }
  void Kill();

 private:
  int pid_ = 0;
};

// Runs a program to its end (no shell) and returns its exit status (-1 when it did not exit).
int RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args);

// A file's bytes ("" when it is missing).
std::string ReadAll(const std::filesystem::path& file);

// Waits (a bounded number of short sleeps) until the condition holds; returns whether it did.
bool WaitFor(const std::function<bool()>& condition, int tries = 300);

}  // namespace marvolt::test
