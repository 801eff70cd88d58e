#pragma once
// Launch by another program: "event=NAME session=N bos=FOLDER" on the command line opens (or
// creates) that event at once and keeps the reports in the calling program's folder.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

struct BOSState {
  bool BOSMode = false;
  std::string BOSEvent;
  int BOSSession = 0;
  std::filesystem::path BOSName;
};
BOSState& BOS();

enum class BOSInit { Continue, EndProgram };

// Reads the launch parameters (the command line's words, without the program name and our own
// options). Sets BOS mode and the reports folder when they are sound.
BOSInit BOSInitialise(const std::vector<std::string>& args);

// What start-up shows after BOSStart.
enum class BOSNext { MainMenu, EventDetails, EventMenu };
// Opens the event named by the launch, or creates it. The open event is CurrentEvent().
BOSNext BOSStart();

}  // namespace marvolt
