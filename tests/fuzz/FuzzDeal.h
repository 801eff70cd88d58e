#pragma once
// The four hand-record readers share one fuzz body: the boards a file gives are checked as the
// deal screen checks them and printed as the reports print them.
#include <memory>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "handrecords/modHandRecords.h"
#include "platform/errors.h"
#include "reports/ReportWriter.h"

namespace marvolt::fuzz {

using DealReader = void (*)(std::string_view, const std::string&, HandSet&);

inline int RunDealReader(DealReader reader, const uint8_t* data, size_t size) {
  FuzzHome& home = FuzzHome::Open();
  auto hands = std::make_unique<HandSet>();
  try {
    reader(Bytes(data, size), "deal", *hands);
  } catch (const MarvoltError&) {
    // A damaged file: the boards read before the damage are still printed, over their range.
    if (hands->FirstBoard == 0 || hands->LastBoard == 0) {
      for (int b = kMaxDealBoards; b >= 1; --b)
        if (hands->Present(b)) hands->FirstBoard = b;
      for (int b = 1; b <= kMaxDealBoards; ++b)
        if (hands->Present(b)) hands->LastBoard = b;
    }
  }
  for (int b = 1; b <= kMaxDealBoards; ++b)
    if (hands->Present(b)) CheckFullDeal(*hands, b, "deal");
  const int first = hands->FirstBoard, last = hands->LastBoard;
  {
    // Reports are built in memory and written only when closed: these never are.
    ReportWriter text(kFileTypeText, home.home() / "deal.txt");
    PrintDealTXT(text, *hands, first, last, 2, false);
    PrintDealTXT(text, *hands, first, last, 3, true);
  }
  {
    ReportWriter html(kFileTypeHTML, home.home() / "deal.htm");
    // The HTML diagram is of the board the caller names, present or not.
    for (int b : {first, last, 0, kMaxDealBoards + 1}) PrintDealHTM(html, *hands, b);
  }
  return 0;
}

}  // namespace marvolt::fuzz
