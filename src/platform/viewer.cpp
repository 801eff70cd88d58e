#include "platform/viewer.h"

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {
Viewer* g_viewer = nullptr;
}

Viewer& viewer() {
  static RecordingViewer recorder;
  return g_viewer ? *g_viewer : recorder;
}
void SetViewer(Viewer* v) { g_viewer = v; }

void ShowHelpFile() {
  Guarded("ShowHelpFile", "modMain", Where::Module, [] {
    auto file = ProgramFolder() / "HelpFile.txt";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      MsgBox("The help file " + file.string() + " was not found.", Buttons::OK, Icon::Information);
      return;
    }
    viewer().OpenTextViewer(file, ReadSetting("QRN", "Printer", "NotePadFont"),
                            ReadSettingInt("QRN", "Printer", "NotePadFontSize"));
  });
}

}  // namespace marvolt
