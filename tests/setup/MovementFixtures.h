#pragma once
// Small helpers shared by the movement tests: exact file bytes, and the fixture library installed
// as the program's standard movements and manual.
#include <filesystem>
#include <fstream>
#include <string>

#include "setup/modMovements.h"
#include "support/TestHome.h"

namespace marvolt::test {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline void InstallStandardLibrary() {
  std::filesystem::copy_file(Fixture("movements/library.txt"), StandardMovementsFile());
  std::filesystem::copy_file(Fixture("movements/manual.txt"), StandardManualFile());
}

}  // namespace marvolt::test
