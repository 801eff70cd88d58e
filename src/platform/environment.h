#pragma once
// Where the program keeps its data: the program folder (the data home) and its reports folder.
#include <filesystem>
#include <optional>
#include <string>

namespace marvolt {

// The data home: the --home argument, else $MARVOLT_HOME, else $XDG_DATA_HOME/marvolt.
std::filesystem::path ResolveDataHome(const std::optional<std::string>& homeArgument);

// Creates the data home if needed and copies in the delivered files that it does not have yet
// (a club's own copies are never overwritten).
void PrepareDataHome(const std::filesystem::path& home, const std::filesystem::path& deliveredData);

// The folder of files delivered with the program: $MARVOLT_DATA_DIR, else the folder the build
// was made from.
std::filesystem::path DeliveredDataFolder();

// The program folder in use. Setting it also sets the reports folder to its subfolder Reports.
const std::filesystem::path& ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

// The reports folder: Reports in the program folder, or another folder when launched by another
// program.
const std::filesystem::path& ReportsFolder();
void SetReportsFolder(const std::filesystem::path& folder);

// The activity log: appends "yyyy-mm-dd hh:mm:ss:  text" to BMLog<yyyy-mm-dd>.txt in the reports
// folder. A log that cannot be written never stops the work it records.
void BMWriteLog(const std::string& text);
std::filesystem::path ActivityLogFile();

}  // namespace marvolt
