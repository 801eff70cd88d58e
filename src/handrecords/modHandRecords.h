#pragma once
// Hand records: the deals of a session, read from a dealing machine's or dealing program's file,
// and printed as diagrams.
//
// Four file formats are read, chosen by the file name's ending (lower case only):
//   ".pbn"  tagged text, one "[Deal ...]" line per board
//   ".dlm"  one line per board of 26 letters, each placing two cards of the pack
//   ".dup"  fixed-length records holding the sixteen holdings, separated by suit symbols
//   ".bri"  per board 78 digits: North, East and South as two-digit card numbers
//
// Every reader works on the file's bytes and checks each position before it uses it. A damaged
// file stops the reader with MarvoltError(ErrDamagedFile) naming the file and the board; the
// boards read before it stay in the hand set.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "reports/ReportWriter.h"

namespace marvolt {

inline constexpr int kMaxDealBoards = 200;

struct DealAnalysis;  // modDoubleDummy.h

// The holdings of every board a file describes. A holding is the text of its ranks, highest
// first ("AKT2"); a void is "-". Index 4 * h + s: h the hand (0 North, 1 East, 2 South, 3 West),
// s the suit (0 spades, 1 hearts, 2 diamonds, 3 clubs).
struct HandSet {
  // Strings construct empty without an initialiser (and clang 14 overflows its stack on one this
  // size).
  std::array<std::array<std::string, 16>, kMaxDealBoards + 1> Hands;  // [board][index]
  std::array<bool, kMaxDealBoards + 1> BoardPresent{};
  int FirstBoard = 0;
  int LastBoard = 0;

  const std::string& Hand(int index, int board) const { return Hands.at(board).at(index); }
  bool Present(int board) const { return board >= 1 && board <= kMaxDealBoards && BoardPresent[board]; }
};

// Dealer of a board: "N", "E", "S", "W" for boards 1, 2, 3, 4 and so on.
std::string DealerOf(int board);
// Vulnerability of a board by the cycle of sixteen: "Love All", "NS Game", "EW Game", "Game All".
std::string VulnerabilityOf(int board);

// Whether a board's sixteen holdings hold the 52 cards of the pack, each once; "" when they do,
// else "Board n of FILE does not hold 52 different cards". The readers themselves do not check
// this: a diagram is printed as read.
std::string CheckFullDeal(const HandSet& hands, int board, const std::string& name);

// The readers. name is the file's name, used in messages. They fill hands (which should start
// empty) and throw MarvoltError(ErrDamagedFile) on a malformed file.
void SetDealPBN(std::string_view bytes, const std::string& name, HandSet& hands);
void SetDealDLM(std::string_view bytes, const std::string& name, HandSet& hands);
void SetDealDUP(std::string_view bytes, const std::string& name, HandSet& hands);
void SetDealBRI(std::string_view bytes, const std::string& name, HandSet& hands);

// The reader's procedure name for a stored file name ("SetDealPBN"...), empty for any other
// ending. Only the lower-case endings are read.
std::string DealReaderOf(std::string_view fileName);

// The file name part of a stored HandRecordFile: trailing blanks and any folder part removed;
// empty when nothing usable is left (".", "..").
std::string DealFileNameOf(std::string_view stored);

// Reads a deal file's bytes with the reader that name's ending chooses, as SetDeal reads the file
// (any other ending reads nothing); throws as the readers do.
void ReadDealBytes(std::string_view bytes, const std::string& name, HandSet& hands);

// The most a deal file may hold: 200 boards with every tag of commentary and analysis stay far
// below it.
inline constexpr std::uintmax_t kMaxDealFileBytes = std::uintmax_t{4} << 20;

// Reads the deal file fileName from dealsFolder with the reader its ending names (only the
// name part of fileName is used, so a stored name cannot reach outside the folder). When first
// and last are both non-zero they replace the range found in the file. Any other ending reads
// nothing. Throws MarvoltError for a file that cannot be read or is damaged; the boards read
// before the damage are in hands, with their range.
void SetDeal(const std::filesystem::path& dealsFolder, std::string_view fileName, int first, int last,
             HandSet& hands);

// Text diagrams of the present boards first..last, perRow boards side by side, each in a block of
// 43 columns (62 when wide, hands indented 3 more), a row being fourteen lines: North's four with
// "Board n", "Dealer d" and the vulnerability beside them, West's and East's four, South's four,
// then two empty lines. With an analysis, each analysed board's double-dummy table and par
// (DDTableLines) follow its diagram after one empty line, two columns in from the block's edge,
// before the two empty lines; a board the analysis does not hold gets none.
void PrintDealTXT(ReportWriter& w, const HandSet& hands, int first, int last, int perRow, bool wide,
                  const DealAnalysis* analysis = nullptr);

// The HTML diagram of one board: a centred three-by-three table with North, West, East and South
// in their places, each holding after its suit symbol; closes the heading cell the caller opened.
void PrintDealHTM(ReportWriter& w, const HandSet& hands, int board);

// Reads the deal file (as SetDeal) and, with mode 2, prints it into the open report: the HTML
// diagram of board first in HTML mode, else the text diagrams of first..last. A file that cannot
// be read is reported with the standard message naming its reader, and the report goes on with
// the boards that were read. With an analysis (see AnalysisForSession) each analysed board's
// double-dummy table and par are printed under its diagram: in HTML as a row of the caller's
// table after the diagram's. Returns the hand set.
HandSet PrintDeal_Click(ReportWriter& w, const std::filesystem::path& dealsFolder, std::string_view fileName,
                        int first, int last, int perRow, bool wide, int mode,
                        const DealAnalysis* analysis = nullptr);

}  // namespace marvolt
