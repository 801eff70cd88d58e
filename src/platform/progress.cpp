/*
 * Keeps the installed Progress behind a pointer that is never null, falling back to a silent one,
 * and draws the terminal line: Step redraws it in place after a carriage return and Finish blanks
 * it.
 */
#include "platform/progress.h"

#include <unistd.h>

#include <cstdio>

namespace marvolt {
namespace {

class SilentProgress : public Progress {
 public:
  bool Step(const std::string&, int, int) override { return true; }
  void Finish() override {}
};

SilentProgress gSilent;
Progress* gProgress = &gSilent;

}  // namespace

Progress& progress() { return *gProgress; }
void SetProgress(Progress* p) { gProgress = p ? p : &gSilent; }

TerminalProgress::TerminalProgress() : terminal_(::isatty(STDERR_FILENO) == 1) {}

bool TerminalProgress::Step(const std::string& title, int done, int total) {
  if (!terminal_) return true;
  // For "Solving" at 3 of 10 the line is "Solving: 3/10", 13 characters; after a 14-character
  // line, one space is padded.
  const std::string line = title + ": " + std::to_string(done) + "/" + std::to_string(total);
  // Spaces wipe what is left of a longer line shown before.
  std::fprintf(stderr, "\r%s%*s", line.c_str(), static_cast<int>(shown_ > line.size() ? shown_ - line.size() : 0), "");
  std::fflush(stderr);
  shown_ = line.size();
  return true;
}

void TerminalProgress::Finish() {
  if (!terminal_ || shown_ == 0) return;
  // Leaves the cursor at the start of an empty line.
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shown_), "");
  std::fflush(stderr);
  shown_ = 0;
}

}  // namespace marvolt
