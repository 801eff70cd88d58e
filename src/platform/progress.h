#pragma once
// Progress of long work a user waits for (solving a session's deals), and the way to stop it.
// The screens install a progress bar with a Cancel button; marvolt-cli a line on standard error
// when that is a terminal; tests and everything else the silent default.
#include <string>

namespace marvolt {

class Progress {
 public:
  virtual ~Progress() = default;
  // done of total steps of the work called title are finished. Returns false when the user
  // asked to stop; the work then stops at its next safe point and keeps what it finished.
  virtual bool Step(const std::string& title, int done, int total) = 0;
  // The work ended (finished, stopped or failed): whatever Step showed goes away.
  virtual void Finish() = 0;
};

// The installed implementation; a silent one that never stops anything until one is installed.
Progress& progress();
void SetProgress(Progress* p);  // nullptr restores the silent default

// Ends the installed progress when the work leaves its scope, also by an exception.
class ProgressRun {
 public:
  ProgressRun() = default;
  ~ProgressRun() { progress().Finish(); }
  ProgressRun(const ProgressRun&) = delete;
  ProgressRun& operator=(const ProgressRun&) = delete;
};

// For the command line: "title: done/total" on standard error, redrawn in place and cleared at the
// end, only when standard error is a terminal, so scripts and logs never receive it.
class TerminalProgress : public Progress {
 public:
  TerminalProgress();
  bool Step(const std::string& title, int done, int total) override;
  void Finish() override;

 private:
  bool terminal_;
  std::size_t shown_ = 0;  // the width of the line on the terminal, 0 when none is shown
};

}  // namespace marvolt
