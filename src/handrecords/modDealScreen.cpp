#include "handrecords/modDealScreen.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "handrecords/modDoubleDummy.h"
#include "handrecords/modHandRecords.h"
#include "handrecords/modSessionAnalysis.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

fs::path DealsFolder() { return ProgramFolder() / "Deals"; }

namespace {

int SessionsOf(int n) { return std::max<int>(1, Events(n).SessionCount); }

bool ValidRow(const DealScreen& s, int row) { return row >= 0 && row < static_cast<int>(s.rows.size()); }

// Why a chosen deal file cannot be taken, or "": it must be readable by its ending's reader, hold
// at least one board, and every board it holds must hold the 52 cards.
std::string DealFileProblem(const fs::path& chosen, const std::string& name) {
  auto hands = std::make_unique<HandSet>();  // large: kept off the stack
  try {
    ReadDealBytes(ReadFileBytes(chosen, kMaxDealFileBytes), name, *hands);
  } catch (const MarvoltError& e) {
    return std::string(e.what()) + "; the file was not imported";
  }
  std::string damaged;
  int boards = 0;
  for (int b = 1; b <= kMaxDealBoards; ++b) {
    if (!hands->Present(b)) continue;
    ++boards;
    if (!CheckFullDeal(*hands, b, name).empty()) damaged += (damaged.empty() ? "" : ", ") + std::to_string(b);
  }
  if (boards == 0) return name + " holds no board that can be read; the file was not imported";
  if (!damaged.empty())
    return "Boards " + damaged + " of " + name + " do not hold 52 different cards; the file was not imported";
  return "";
}

}  // namespace

DealScreen LoadDealScreen(int n) {
  DealScreen s;
  s.event = n;
  s.caption = EventTitle();
  s.folderLabel = "Session Deals are stored in " + DealsFolder().string();
  for (int session = 1; session <= SessionsOf(n); ++session) {
    std::vector<SectionRef> sections = SessionSections(n, session);
    std::string deal = sections.empty() ? Events(n).HandRecordFile : sections[0].Record->HandRecordFile;
    s.rows.push_back({session, TrimSpaces(deal)});
  }
  int type = 2;
  if (ParseWholeNumber(ReadSetting("KV", "ImportDeal", "optType", "2"), type) && type >= 0 && type <= 3) s.type = type;
  s.analysis = ShowAnalysisOption();
  return s;
}

std::string DealFileFilter(int type) {
  static constexpr const char* kFilters[4] = {"PBN Files (*.pbn)", "DUP Files (*.dup)", "DLM Files (*.dlm)",
                                              "BRI Files (*.bri)"};
  return std::string(kFilters[std::clamp(type, 0, 3)]) + ";;All Files (*.*)";
}

bool ImportDeal(DealScreen& s, int row, const fs::path& chosen) {
  if (!ValidRow(s, row)) return false;
  const std::string name = Lower(chosen.filename().string());
  const std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  if (ending != ".pbn" && ending != ".dlm" && ending != ".dup" && ending != ".bri") {
    MsgBox("Filename must have file type .pbn, .dlm, .dup or .bri");
    return false;
  }
  // The event keeps at most 50 characters of the name.
  if (name.size() > 50) {
    MsgBox("The deal file's name is longer than 50 characters");
    return false;
  }
  // The event keeps the name in Windows-1252: a name with a character outside it would come back
  // as another name ("?" in its place), and the session's hand records would be lost.
  if (Cp1252ToUtf8(Utf8ToCp1252(name)) != name) {
    MsgBox("The deal file's name " + name +
           " has characters the event cannot keep: rename the file with plain letters and import it again");
    return false;
  }
  // The file is read now, so a file that is not a deal file (empty, another kind of file, damaged
  // boards) is refused here rather than found out at the first printing.
  if (std::string problem = DealFileProblem(chosen, name); !problem.empty()) {
    MsgBox(problem, Buttons::OK, Icon::Warning);
    return false;
  }
  const bool copied = Guarded("ImportDeal", "frmDeal", Where::Form, [&] {
    std::error_code ec;
    fs::create_directories(DealsFolder(), ec);
    if (ec) ThrowFileError(ec, DealsFolder().string());
    const fs::path target = DealsFolder() / name;
    if (!fs::equivalent(chosen, target, ec)) {
      fs::copy_file(chosen, target, fs::copy_options::overwrite_existing, ec);
      if (ec) ThrowFileError(ec, chosen.string());
    }
  });
  if (!copied) return false;
  s.rows[static_cast<size_t>(row)].deal = name;
  return true;
}

void DeleteDeal(DealScreen& s, int row) {
  if (ValidRow(s, row)) s.rows[static_cast<size_t>(row)].deal.clear();
}

std::optional<fs::path> PrintDeal(const DealScreen& s, int row) {
  if (!ValidRow(s, row)) return std::nullopt;
  const std::string name = DealFileNameOf(s.rows[static_cast<size_t>(row)].deal);
  const fs::path deal = DealsFolder() / name;
  std::error_code ec;
  if (name.empty() || !fs::is_regular_file(deal, ec)) {
    MsgBox(deal.string() + " does not exist");
    return std::nullopt;
  }
  const fs::path file = DealsFolder() / "Hands.txt";
  std::optional<DealAnalysis> analysis;
  if (s.analysis) {
    std::vector<std::string> problems;
    HandSet hands;
    // A damaged file is reported once, by the reader when the diagrams are printed.
    try {
      analysis = AnalyseDealFile(deal, hands, problems);
      // Stopped by the user: the diagrams go out without tables; what was solved is kept.
      if (analysis->Stopped) analysis.reset();
    } catch (const DDUnavailable& e) {
      MsgBox(e.what(), Buttons::OK, Icon::Warning);
    } catch (const MarvoltError&) {
    }
    if (!problems.empty()) {
      std::string text;
      for (const std::string& p : problems) text += (text.empty() ? "" : "\n") + p;
      MsgBox(text, Buttons::OK, Icon::Warning);
    }
  }
  const bool ok = Guarded("PrintDeal", "frmDeal", Where::Form, [&] {
    ReportWriter w(kFileTypeText, file);
    w.WriteLine("DealFile - " + deal.string());
    PrintDeal_Click(w, DealsFolder(), name, 0, 0, 3, false, 2, analysis ? &*analysis : nullptr);
    w.Close();
  });
  if (!ok) return std::nullopt;
  return file;
}

bool DealScreenOK(const DealScreen& s) {
  const int n = s.event;
  for (const DealScreen::Row& row : s.rows) {
    for (const SectionRef& section : SessionSections(n, row.session)) Events(section.EventNo).HandRecordFile = row.deal;
    Events(n).HandRecordFile = row.deal;  // the last session handled
  }
  WriteSetting("KV", "ImportDeal", "optType", std::to_string(s.type));
  StoreShowAnalysisOption(s.analysis);
  return BackupEvent(n);
}

}  // namespace marvolt
