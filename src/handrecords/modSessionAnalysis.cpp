/*
 * Links the saved show-analysis setting to a session's deal file and its double-dummy analysis.
 * AnalysisForSession checks ShowAnalysisOption and then hands off to SessionAnalysis.
 * SessionAnalysis gets the file name from SessionDealFile, checks the file in DealsFolder, and
 * runs AnalyseDealFile. Each failure caught here gives an empty optional, so a report can go on
 * without the tables.
 */
#include "handrecords/modSessionAnalysis.h"

#include <system_error>

#include "handrecords/modDealScreen.h"
#include "handrecords/modHandRecords.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSection = "ImportDeal";
constexpr const char* kKey = "chkAnalysis";
}  // namespace

bool ShowAnalysisOption() {
  try {
    // A MarvoltError while reading the setting counts as off, as the header promises.
    return ReadSettingBool("KV", kSection, kKey, false);
  } catch (const MarvoltError&) {
    return false;
  }
}

void StoreShowAnalysisOption(bool on) { WriteSettingBool("KV", kSection, kKey, on); }

std::string SessionDealFile(int n, int session) {
  const std::vector<SectionRef> sections = SessionSections(n, session);
  // A session with no sections falls back to the event's own file. DealFileNameOf then strips
  // blanks and folders.
  return DealFileNameOf(sections.empty() ? Events(n).HandRecordFile : sections[0].Record->HandRecordFile);
}

std::optional<DealAnalysis> AnalysisForSession(int n, int session, std::vector<std::string>* problems) {
  if (!ShowAnalysisOption()) return std::nullopt;
  return SessionAnalysis(n, session, problems);
}

std::optional<DealAnalysis> SessionAnalysis(int n, int session, std::vector<std::string>* problems) {
  const std::string name = SessionDealFile(n, session);
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable path from throwing. An unknown ending
  // also returns nothing, since no reader exists for it.
  if (name.empty() || DealReaderOf(name).empty() || !fs::is_regular_file(DealsFolder() / name, ec))
    return std::nullopt;
  HandSet hands;
  std::vector<std::string> found;
  try {
    DealAnalysis analysis = AnalyseDealFile(DealsFolder() / name, hands, found);
    // Problems are passed on before the Stopped check, so they are reported even when the user
    // stops the solving.
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    // Stopped by the user: the report goes on without the tables; what was solved is kept.
    if (analysis.Stopped) return std::nullopt;
    return analysis;
  } catch (const DDUnavailable& e) {
    MsgBox(e.what(), Buttons::OK, Icon::Warning);
    return std::nullopt;
  } catch (const MarvoltError&) {
    return std::nullopt;
  }
}

}  // namespace marvolt
