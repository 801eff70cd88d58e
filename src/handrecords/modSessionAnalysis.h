#pragma once
// The double-dummy analysis of a session's hand record, as the reports show it under each
// diagram.
//
// Whether the analysis is shown is one option of the hand-record screen, kept in the settings
// (KV "ImportDeal" "chkAnalysis", a check box, off by default): the event record has no field
// of its own for it, and its reserved bytes are not ours to use.
#include <optional>
#include <string>
#include <vector>

#include "handrecords/modDoubleDummy.h"

namespace marvolt {

// The option "show the double-dummy table and par under each diagram". A stored value that is
// not an on/off value reads as off, so a damaged setting never stops a report.
bool ShowAnalysisOption();
void StoreShowAnalysisOption(bool on);

// The deal file's name (no folder) of session s of event n (loaded): the HandRecordFile of the
// session's first component, or of the event itself when the session has no components. Empty
// when none is attached.
std::string SessionDealFile(int n, int session);

// The analysis of session s of event n's deal file, for a report to print under the diagrams
// (PrintDeal_Click): from the cache beside the file when it was made from the same deals, else
// solved now and kept there. Nothing when the option is off, the session has no deal file, the
// file is missing or damaged (its reader reports that when the diagrams are printed), the user
// stopped the solving, or there is no solver (which is said in a message).
// Boards that are not a full pack are left out and named in problems when given.
std::optional<DealAnalysis> AnalysisForSession(int n, int session, std::vector<std::string>* problems = nullptr);
// The same whatever the option says (a report asked for the analysis outright).
std::optional<DealAnalysis> SessionAnalysis(int n, int session, std::vector<std::string>* problems = nullptr);

}  // namespace marvolt
