#pragma once
// Double-dummy analysis of a hand record: for every board, the tricks each declarer takes in each
// strain with all four hands in view, and the par score with its contracts.
//
// The analysis of a deal file is kept beside it in "<file>.dd", keyed by a hash of the deal file's
// bytes, so the same deals are solved once; a changed deal file is solved again.
//
// The solver (libdds) is opened when the first deal is solved, so nothing else pays for loading
// it; a machine without it does everything else, and reading a kept analysis needs no solver.
// Solving shows its progress through the progress service, which may stop it between batches of
// deals.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "handrecords/modHandRecords.h"
#include "platform/errors.h"

namespace marvolt {

// Strains in the order the table is shown: no trumps, spades, hearts, diamonds, clubs.
inline constexpr std::array<const char*, 5> kDDStrains{"NT", "S", "H", "D", "C"};

struct DDBoard {
  bool Analysed = false;
  // Tricks[strain][hand]: strain as kDDStrains, hand 0 North, 1 East, 2 South, 3 West.
  std::array<std::array<int, 4>, 5> Tricks{};
  // The par score for North-South and the par contracts, e.g. "420 4SN" or "-100 5HxNS"
  // (x a doubled sacrifice, +n overtricks); "0" when the deal is passed out.
  std::string Par;
};

struct DealAnalysis {
  std::array<DDBoard, kMaxDealBoards + 1> Boards{};  // [board]
  // The user stopped the solving: the boards solved before are analysed (and kept in the cache),
  // the others are not.
  bool Stopped = false;
};

// The solver library cannot be opened; what() is the message for the user: "Double-dummy
// analysis is not available: " and what the system said.
class DDUnavailable : public MarvoltError {
 public:
  explicit DDUnavailable(const std::string& message) : MarvoltError(ErrUnexpected, message) {}
};

// Solves every present board of hands that holds 52 different cards; each board that does not
// is left unanalysed and its CheckFullDeal message added to problems. Throws
// MarvoltError(ErrDamagedFile) when the solver refuses a deal, DDUnavailable when there is no
// solver.
DealAnalysis AnalyseHands(const HandSet& hands, const std::string& name, std::vector<std::string>& problems);

// Reads the deal file (as SetDeal, whole range) and returns its analysis, from the cache file
// beside it when that was made from the same bytes, else solved and written to the cache (after
// every batch, so a stopped analysis goes on where it stopped). hands receives the boards read.
DealAnalysis AnalyseDealFile(const std::filesystem::path& dealFile, HandSet& hands, std::vector<std::string>& problems);

// The cache file of a deal file.
std::filesystem::path DDCacheFileOf(const std::filesystem::path& dealFile);

// How many times the solver has been called by this process (each call solves one batch of boards).
int DDSolverCalls();

// The CSV header and one board's line: Board, then per strain (NT, S, H, D, C) the tricks of
// North, South, East and West, then Par.
std::string DDCsvHeader();
std::string DDCsvLine(int board, const DDBoard& b);

// The compact table printed under a diagram: a heading line "    NT  S  H  D  C" and one line per
// declarer (N, S, E, W), then "Par: ...".
std::vector<std::string> DDTableLines(const DDBoard& b);

// The same table in an HTML report: a table row with one centred cell holding the lines as
// preformatted text, for the caller's table after a board's diagram (PrintDealHTM). Writes
// nothing for a board that was not analysed.
void PrintDDTableHTM(ReportWriter& w, const DDBoard& b);

}  // namespace marvolt
