#pragma once
// Contract scoring: the code tables of a traveller line (contracts, results, leads), the board's
// vulnerability, the sets of legal scores, contract decoding and the score of a contract under
// the Laws of Duplicate Bridge.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

inline constexpr int kContractCodes = 107;  // 0 blank, 1 PASS, 2..106
inline constexpr int kResultCodes = 21;     // 0 none, 1..13 down, 14 made, 15..20 overtricks
inline constexpr int kLeadCodes = 117;      // 0 none, 1..116
inline constexpr int kMaxBridgeScore = 7600;

// The code tables, the vulnerability texts and the legal-score sets are built on first use, so a
// command that scores nothing never pays for them.

// The texts of the tables, by code ("" for a code outside the table). Contract 0 and lead 0
// are a single space, result 0 is empty.
const std::string& ContractText(int code);
const std::string& ResultText(int code);
const std::string& LeadText(int code);

// Look-ups ignore case and spaces; 0 when the text is not in the table.
int EncodeContract(std::string_view contract);
int EncodeResult(std::string_view result);
int EncodeLead(std::string_view lead);

// Position 1..16 of board b in the standard duplicate cycle.
int VulPosition(int board);
// "Love All", "NS Game", "EW Game" or "Game All".
const std::string& VulText(int board);
bool NSVulnerable(int board);
bool EWVulnerable(int board);

// The four sets of score magnitudes: making a contract not vulnerable / vulnerable (0 included,
// for a passed-out board), and defeating a contract whose declarer is not vulnerable /
// vulnerable.
struct LegalScoreSets {
  std::set<int> MakingNonVul, MakingVul, PenaltyNonVul, PenaltyVul;
};
const LegalScoreSets& LegalScores();

// True when the magnitude of the North-South score can be scored on this board (any vulnerability
// with omitVulCheck).
bool Legal(double score, int board, bool omitVulCheck);

struct DecodedContract {
  std::string Contract;  // "3 NT x", "6 D xx", "4 S"
  std::string Declarer;  // one letter, or empty
  std::string Result;    // "=", "+1", "-2", "?" (a US-style trick count short of the contract)
  std::string Lead;      // as typed after the declarer
};
// Reads a contract entry such as "3NX-2N", "2S10E" or "4H=SAC" (spaces removed, upper case).
DecodedContract DecodeContract(std::string_view text, bool usStyle);

struct ContractScore {
  int Score = 1;        // the North-South score; 1 when the contract or result is invalid
  int Overtricks = 0;   // tricks above (positive) or below (negative) the contract
};
// The North-South score of a contract ("4 S", "3NTx", "PASS"), declarer (N, S, NS, E, W, EW)
// and result ("=", "+1", "-3") on a board.
ContractScore CalculateScore(int board, std::string_view contract, std::string_view declarer,
                             std::string_view result);

}  // namespace marvolt
