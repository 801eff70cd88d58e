// The settings file: read as the settings store reads it at start-up. What the store writes back
// must read as the same settings.
#include "fuzz/FuzzSupport.h"
#include "settings/SettingsTable.h"
#include "settings/modSettings.h"

using namespace marvolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SettingsStore store("/nonexistent/marvolt-fuzz/settings.ini", nullptr, "/srv/Club");
  static SettingsStore again("/nonexistent/marvolt-fuzz/settings.ini", nullptr, "/srv/Club");
  store.ReadText(fuzz::Bytes(data, size));
  const std::string text = store.Text();
  again.ReadText(text);
  fuzz::Check(again.Text() == text, "the settings file does not read back as written");
  // Every key of the table reads the same from both.
  for (const SettingDefault& d : SettingsTable())
    fuzz::Check(store.Get(d.app, d.section, d.key) == again.Get(d.app, d.section, d.key),
                "setting " + d.app + "\\" + d.section + "\\" + d.key + " changed");
  return 0;
}
