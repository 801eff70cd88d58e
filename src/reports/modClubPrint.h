#pragma once
// The club print: the ranks, the travellers and every player's score card in one file, with the
// links between the three parts. The ranks start the file; the travellers (every board) and the
// score cards (every player, every board) are appended to it, and the score cards end it (as
// text for the printer, and as one scrolling page at the end for file type 4).
#include <filesystem>

#include "reports/modRanks.h"
#include "reports/modScorecards.h"
#include "reports/modTravellers.h"

namespace marvolt {

struct ClubPrintOptions {
  RanksOptions ranks;
  TravellerOptions travellers;
  ScorecardOptions cards;
};

// Writes the club print of event n into file. The options' ClubPrint flags, the travellers' board
// range and the score cards' player and board range are set here. Throws MarvoltError on failure.
void ReportClubPrint(int n, const std::filesystem::path& file, int fileType, ClubPrintOptions o, bool excel = false);

}  // namespace marvolt
