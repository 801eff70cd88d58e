// The settings transfer file (and every other INI file the program reads): the keys of the
// transfer list taken from it as "Retrieve Default Settings" takes them. A key the program writes
// into a file must read back as written, and the file's text must read as the same file.
#include "fuzz/FuzzSupport.h"
#include "settings/SettingsTable.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"

using namespace marvolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t pick = in.Byte();
  IniDocument ini = IniDocument::Parse(in.rest());
  const std::vector<TransferValue> values = ReadTransferValues(ini);
  for (const TransferValue& v : values) fuzz::Check(v.value.size() <= 254, "a value longer than 254 characters");

  // The file the program writes from it reads as the same file.
  const std::string text = ini.Text();
  IniDocument copy = IniDocument::Parse(text);
  fuzz::Check(copy.Text() == text, "the file does not read back as written");

  // "Save Default Settings" into this file: one key of the list, its value from the input.
  const std::vector<TransferKey>& list = TransferList();
  const TransferKey& k = list[pick % list.size()];
  std::string value(in.rest().substr(0, 40));
  ini.Set(k.iniSection, k.key, value);
  std::string expect = value;
  for (char& c : expect)
    if (c == '\n') c = ' ';
  std::erase(expect, '\r');
  auto got = IniDocument::Parse(ini.Text()).Get(k.iniSection, k.key);
  fuzz::Check(got.has_value(), "a key written is missing");
  // Values are read trimmed and without one pair of surrounding quotes.
  const bool plain = !expect.empty() && expect.find_first_of(" \t\"") == std::string::npos;
  if (plain) fuzz::Check(*got == expect, "key " + k.iniSection + "\\" + k.key + " reads back as \"" + *got + "\"");
  return 0;
}
