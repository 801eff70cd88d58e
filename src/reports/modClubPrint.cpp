/*
 * Writes the club print by running the ranks, travellers and score-card reports on the same file
 * in that order, each with its ClubPrint flag set.
 */
#include "reports/modClubPrint.h"

#include "shell/EventRecord.h"

namespace marvolt {

void ReportClubPrint(int n, const std::filesystem::path& file, int fileType, ClubPrintOptions o, bool excel) {
  o.ranks.ClubPrint = true;
  ReportRanks(n, file, fileType, o.ranks, excel);
  // Travellers and score cards cover boards 0 to kMaxBoards, whatever range the caller passed.
  o.travellers.LowBoard = 0;
  o.travellers.HighBoard = kMaxBoards;
  o.travellers.ClubPrint = true;
  ReportTravellers(n, file, fileType, o.travellers, excel);
  o.cards.FirstBoard = 0;
  o.cards.LastBoard = kMaxBoards;
  o.cards.Player = 0;
  o.cards.ClubPrint = true;
  ReportScorecards(n, file, fileType, o.cards, excel);
}

}  // namespace marvolt
