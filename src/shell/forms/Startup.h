#pragma once
// The program's start: the second-copy check, the splash, the start-up work, and the first
// screen (the main menu, or the event named by a launching program).
#include <QLockFile>
#include <QStringList>
#include <filesystem>
#include <memory>

namespace marvolt {

// Holds the data home's lock while this copy runs. Returns nullptr when another copy holds it.
std::unique_ptr<QLockFile> TryInstanceLock(const std::filesystem::path& home);

// "marvolt is already running on this PC - Do you wish to continue?" True on Yes.
bool ContinueAlthoughRunning();

// After the splash: reads the launch parameters, runs the start-up work and shows the first
// screen. Returns false when the program is to end at once.
bool StartProgram(const QStringList& launchArguments);

}  // namespace marvolt
