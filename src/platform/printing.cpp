/*
 * Keeps the installed Printing as a plain pointer and falls back to one shared NoPrinting; that
 * fallback refuses both print and preview through a single throwing helper and reports a fixed
 * page height.
 */
#include "platform/printing.h"

#include "platform/errors.h"

namespace marvolt {

namespace {
Printing* g_printing = nullptr;
}

int NoPrinting::LinesPerPage(const TextLayout&) { return 60; }

namespace {
[[noreturn]] void NoPrinter() {
  throw MarvoltError(ErrDeviceIO, "Printing needs the program's window; without it, write a PDF file "
                                  "(marvolt-cli print FILE --pdf OUT.pdf)");
}
}  // namespace

PrintOutcome NoPrinting::PrintPages(const TextPages&, const TextLayout&, const std::string&) { NoPrinter(); }
void NoPrinting::PreviewPages(const TextPages&, const TextLayout&, const std::string&) { NoPrinter(); }

Printing& printing() {
  static NoPrinting none;
  // A null g_printing, the start state or after SetPrinting(nullptr), selects the NoPrinting
  // instance.
  return g_printing ? *g_printing : none;
}
void SetPrinting(Printing* p) { g_printing = p; }

}  // namespace marvolt
