#pragma once
// The clock, the computer's name and the shared data folder. Every "today" and "now" of the core
// goes through Now(), so tests can fix the date.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class System {
 public:
  virtual ~System() = default;
  virtual DateTime Now() = 0;
  virtual std::string ComputerName() = 0;
  // The folder shared with the maker's other programs: $XDG_DATA_HOME/QRN.
  virtual std::filesystem::path CommonDataFolder() = 0;
};

class RealSystem : public System {
 public:
  DateTime Now() override;
  std::string ComputerName() override;
  std::filesystem::path CommonDataFolder() override;
};

System& sys();
void SetSystem(System* s);  // nullptr restores the real system

// "yyyy-mm-dd"
std::string IsoDate(const DateTime& t);
// "yyyy-mm-dd hh:mm:ss"
std::string IsoDateTime(const DateTime& t);
// "dd/mm/yyyy", the form of event dates
std::string EventDateText(const DateTime& t);

// Starts a program and leaves it running on its own: no shell (the arguments are passed as they
// are), a session of its own, standard input and output on /dev/null, none of our open files.
// Returns its process id; it is reaped when it ends. Throws MarvoltError when it cannot start.
int StartDetached(const std::filesystem::path& program, const std::vector<std::string>& args);
// Whether a process runs whose program file has this name (the base name of the name given),
// compared without regard to case with its executable and its first argument; ended processes
// that wait to be reaped do not count.
bool IsProcessRunning(const std::string& name);

// $XDG_DATA_HOME, else $HOME/.local/share
std::filesystem::path XdgDataHome();
// $XDG_CONFIG_HOME, else $HOME/.config
std::filesystem::path XdgConfigHome();

}  // namespace marvolt
