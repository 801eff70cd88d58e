// A names file (forename, surname pairs from a spreadsheet) imported into the names grid, and the
// national organisation's member list read by the names look-up. An imported name that is stored
// must read back from the events file as it was stored.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "setup/modNames.h"
#include "shell/EventRecord.h"

using namespace marvolt;

namespace {

std::string WithoutPadding(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  int pairs = 0;
  const std::vector<std::string> names = ParseNamePairs(bytes, pairs);
  fuzz::Check(pairs == static_cast<int>(names.size()), "the pair count is not the number of names");

  auto r = std::make_unique<EventRecord>();
  std::vector<NameCell> cells;
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxPlayers); ++i) {
    for (const std::string& name : {names[i], ProperCelt(names[i])}) {
      SplitName(name);
      NameKey(name);
      NameTooLong(name);
    }
    cells.push_back(NameCell{ProperCelt(names[i]), "", ""});
  }
  std::vector<std::string> stored(r->PlayerNames.begin(), r->PlayerNames.end());
  StoreNames(stored, cells);
  std::copy(stored.begin(), stored.end(), r->PlayerNames.begin());
  auto back = std::make_unique<EventRecord>();
  DecodeEventRecord(EncodeEventRecord(*r), *back);
  for (size_t i = 0; i < cells.size(); ++i)
    fuzz::Check(back->PlayerNames[i + 1] == WithoutPadding(StoredText(cells[i])),
                "player " + std::to_string(i + 1) + " reads back as \"" + back->PlayerNames[i + 1] + "\", stored as \"" +
                    StoredText(cells[i]) + "\"");

  const NBOLookupTables list = ParseNBOList(bytes);
  for (const auto& [number, forename] : list.forename) NameKey(number + forename);
  return 0;
}
