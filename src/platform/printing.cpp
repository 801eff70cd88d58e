#include "platform/printing.h"

#include "platform/text.h"

namespace marvolt {

namespace {
Printing* g_printing = nullptr;
}

bool RecordingPrinting::SelectPrinter(const std::string& deviceName) {
  for (const auto& p : printers)
    if (Lower(p) == Lower(deviceName)) {
      current = p;
      return true;
    }
  return false;
}

Printing& printing() {
  static RecordingPrinting recorder;
  return g_printing ? *g_printing : recorder;
}
void SetPrinting(Printing* p) { g_printing = p; }

}  // namespace marvolt
