#pragma once
// Which commands change the data, and so hold the data home's writer lock while they run.
#include <vector>
#include <string>

namespace marvolt::cli {

// True for a command (its words) that only reads the data: it runs without the writer lock.
// Every other command, including any added later, is taken as a writer: a command that writes
// without the lock can lose another's change, while one that takes it needlessly only waits.
bool OnlyReadsData(const std::vector<std::string>& words);

}  // namespace marvolt::cli
