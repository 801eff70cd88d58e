/*
 * Builds, on first use, the contract, result and lead text tables, their reverse look-ups and the
 * sets of legal score magnitudes, then answers text, encoding, vulnerability, legality, decoding
 * and scoring queries from them. T() owns the one Tables instance. MadeScore and Penalty feed both
 * the legal-score sets and CalculateScore, so the two always agree on what a contract scores.
 * Vulnerability comes from the board's position in a 16-board cycle, mapped through kCycle.
 */
#include "scoring/modContracts.h"

#include <array>
#include <cctype>
#include <cmath>
#include <map>

namespace marvolt {

namespace {

// Order matters: indexes 0 and 1 (C, D) score 20 a trick in MadeScore, 2 and 3 score 30, and 4
// (NT) scores 30 plus 10 for the first trick.
const char* const kStrains[] = {"C", "D", "H", "S", "NT"};
const char* const kDoublings[] = {"", "x", "xx"};
const char* const kSuits[] = {"C", "D", "H", "S"};
const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

// Cycle position 1..16 -> 0 Love All, 1 NS Game, 2 EW Game, 3 Game All.
const int kCycle[17] = {0, 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
// Indexed by the values held in kCycle.
const char* const kVulTexts[] = {"Love All", "NS Game", "EW Game", "Game All"};

// Only the space character is dropped, not tabs. Table keys and inputs both pass through here,
// which is why look-ups ignore case and spaces.
std::string Squeeze(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Worked examples: 4S vulnerable gives tricks 120, reaching 100, so a 500 game bonus makes 620.
// 1NT doubled gives (30+10)*2 = 80, plus 50 for the double and 50 for a part score, making 180
// before overtricks.
int MadeScore(int level, int strain, int doubling, int overtricks, bool vul) {
  int trickValue = strain < 2 ? 20 : 30;
  int factor = doubling == 0 ? 1 : doubling == 1 ? 2 : 4;
  int tricks = (level * trickValue + (strain == 4 ? 10 : 0)) * factor;
  int score = tricks;
  if (doubling == 1) score += 50;
  if (doubling == 2) score += 100;
  // The game-or-part-score test uses the trick score after doubling.
  score += tricks >= 100 ? (vul ? 500 : 300) : 50;
  if (level == 6) score += vul ? 750 : 500;
  if (level == 7) score += vul ? 1500 : 1000;
  int perOvertrick = doubling == 0 ? trickValue : doubling == 1 ? (vul ? 200 : 100) : (vul ? 400 : 200);
  return score + overtricks * perOvertrick;
}

// Expects undertricks >= 1. Non-vulnerable doubled goes 100, 300, 500, then 300 more each trick,
// so 4 down is 800 and 1600 redoubled. Vulnerable doubled goes 200, then 300 more each trick.
int Penalty(int undertricks, int doubling, bool vul) {
  if (doubling == 0) return undertricks * (vul ? 100 : 50);
  int doubled;
  if (vul) {
    doubled = 200 + 300 * (undertricks - 1);
  } else {
    doubled = undertricks == 1 ? 100 : undertricks == 2 ? 300 : 500 + 300 * (undertricks - 3);
  }
  return doubling == 1 ? doubled : 2 * doubled;
}

// Holds the code-to-text arrays, the squeezed-text-to-code maps and the legal-score sets. All are
// filled once by the constructor.
struct Tables {
  std::array<std::string, kContractCodes> contracts;
  std::array<std::string, kResultCodes> results;
  std::array<std::string, kLeadCodes> leads;
  std::map<std::string, int> contractCodes, resultCodes, leadCodes;
  LegalScoreSets legal;

  Tables() {
    contracts[0] = " ";
    contracts[1] = "PASS";
    int code = 2;
    for (const char* dbl : kDoublings)
      for (int level = 1; level <= 7; ++level)
        for (const char* strain : kStrains) contracts[code++] = std::to_string(level) + strain + dbl;

    // Results 1..13 are "-1".."-13", 14 is "=" and 15..20 are "+1".."+6".
    results[0] = "";
    for (int i = 1; i <= 13; ++i) results[i] = "-" + std::to_string(i);
    results[14] = "=";
    for (int i = 1; i <= 6; ++i) results[14 + i] = "+" + std::to_string(i);

    // Leads 1..52 are suit then rank ("S10"), 53..104 rank then suit ("10S"), 105..108 a bare
    // suit, 109..112 suit then "T", and 113..116 "T" then suit.
    leads[0] = " ";
    code = 1;
    for (const char* suit : kSuits)
      for (const char* rank : kRanks) leads[code++] = std::string(suit) + rank;
    for (const char* suit : kSuits)
      for (const char* rank : kRanks) leads[code++] = std::string(rank) + suit;
    for (const char* suit : kSuits) leads[code++] = suit;
    for (const char* suit : kSuits) leads[code++] = std::string(suit) + "T";
    for (const char* suit : kSuits) leads[code++] = std::string("T") + suit;

    // The first spelling of a text keeps its code (the blank entries squeeze to "").
    for (int i = kContractCodes - 1; i >= 0; --i) contractCodes[Squeeze(contracts[i])] = i;
    for (int i = kResultCodes - 1; i >= 0; --i) resultCodes[Squeeze(results[i])] = i;
    for (int i = kLeadCodes - 1; i >= 0; --i) leadCodes[Squeeze(leads[i])] = i;

    legal.MakingNonVul.insert(0);
    legal.MakingVul.insert(0);
    for (int level = 1; level <= 7; ++level)
      for (int strain = 0; strain < 5; ++strain)
        for (int doubling = 0; doubling < 3; ++doubling)
          for (int over = 0; level + over <= 7; ++over) {
            legal.MakingNonVul.insert(MadeScore(level, strain, doubling, over, false));
            legal.MakingVul.insert(MadeScore(level, strain, doubling, over, true));
          }
    for (int down = 1; down <= 13; ++down)
      for (int doubling = 0; doubling < 3; ++doubling) {
        legal.PenaltyNonVul.insert(Penalty(down, doubling, false));
        legal.PenaltyVul.insert(Penalty(down, doubling, true));
      }
  }
};

// A function-local static, so it is built once on the first call, and its initialisation is
// thread-safe under C++11.
const Tables& T() {
  static const Tables tables;
  return tables;
}

// Returned by reference for codes out of range, so it needs static storage.
const std::string kEmpty;

// A missing text yields 0, the same code as the blank entry.
int Lookup(const std::map<std::string, int>& codes, std::string_view text) {
  auto it = codes.find(Squeeze(text));
  return it == codes.end() ? 0 : it->second;
}

}  // namespace

const std::string& ContractText(int code) {
  return code >= 0 && code < kContractCodes ? T().contracts[code] : kEmpty;
}
const std::string& ResultText(int code) { return code >= 0 && code < kResultCodes ? T().results[code] : kEmpty; }
const std::string& LeadText(int code) { return code >= 0 && code < kLeadCodes ? T().leads[code] : kEmpty; }

int EncodeContract(std::string_view contract) { return Lookup(T().contractCodes, contract); }
int EncodeResult(std::string_view result) { return Lookup(T().resultCodes, result); }
int EncodeLead(std::string_view lead) { return Lookup(T().leadCodes, lead); }

// The double modulo keeps zero and negative boards in range: board 0 gives ((-1 % 16) + 16) % 16 +
// 1 = 16, and board 17 gives 1.
int VulPosition(int board) { return ((board - 1) % 16 + 16) % 16 + 1; }

const std::string& VulText(int board) {
  static const std::array<std::string, 4> texts = {kVulTexts[0], kVulTexts[1], kVulTexts[2], kVulTexts[3]};
  return texts[kCycle[VulPosition(board)]];
}

bool NSVulnerable(int board) {
  int v = kCycle[VulPosition(board)];
  return v == 1 || v == 3;
}

bool EWVulnerable(int board) {
  int v = kCycle[VulPosition(board)];
  return v == 2 || v == 3;
}

const LegalScoreSets& LegalScores() { return T().legal; }

// Non-integer scores and magnitudes above kMaxBridgeScore are rejected before any set is
// consulted.
bool Legal(double score, int board, bool omitVulCheck) {
  double magnitude = std::fabs(score);
  if (magnitude > kMaxBridgeScore || magnitude != std::floor(magnitude)) return false;
  int m = static_cast<int>(magnitude);
  const LegalScoreSets& s = T().legal;
  if (omitVulCheck)
    return s.MakingNonVul.count(m) || s.MakingVul.count(m) || s.PenaltyNonVul.count(m) || s.PenaltyVul.count(m);
  // Seen from the side that scores: a negative score is East-West's, so the sides change places.
  bool scorerVul = score < 0 ? EWVulnerable(board) : NSVulnerable(board);
  // A positive North-South score from a penalty means East-West declared, so the penalty set
  // follows the opponents' vulnerability.
  bool opponentVul = score < 0 ? NSVulnerable(board) : EWVulnerable(board);
  const std::set<int>& making = scorerVul ? s.MakingVul : s.MakingNonVul;
  const std::set<int>& penalty = opponentVul ? s.PenaltyVul : s.PenaltyNonVul;
  return making.count(m) || penalty.count(m);
}

// Trace of "3NX-2N": the contract becomes "3 N", then "3 NT"; the X adds " x"; "-" is followed by
// "N", not a digit, so the result is "-2"; the declarer is "N" and the lead is empty.
DecodedContract DecodeContract(std::string_view input, bool usStyle) {
  std::string text = Squeeze(input);
  DecodedContract d;
  auto at = [&](size_t i) -> char { return i < text.size() ? text[i] : '\0'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty()) return d;
  d.Contract = std::string(1, text[0]) + " ";
  size_t pos = 1;
  if (pos < text.size()) d.Contract += text[pos];
  ++pos;
  if (at(1) == 'N') {
    d.Contract += "T";
    if (at(2) == 'T') ++pos;
  }
  if (at(pos) == 'X' || at(pos) == '*') {
    d.Contract += " x";
    ++pos;
    if (at(pos) == 'X' || at(pos) == '*') {
      d.Contract += "x";
      ++pos;
    }
  }
  int level = isDigit(text[0]) ? text[0] - '0' : 0;
  bool leadAllowed = true;
  char c = at(pos);
  if (c == '=') {
    d.Result = "=";
    ++pos;
  } else if (c == '+' || c == '-') {
    // Takes three characters when two digits follow the sign, as in "-10".
    size_t len = isDigit(at(pos + 2)) ? 3 : 2;
    d.Result = text.substr(pos, len);
    pos += len;
  } else if (isDigit(c)) {
    int tricks = c - '0';
    ++pos;
    if (isDigit(at(pos))) {
      tricks = tricks * 10 + (at(pos) - '0');
      ++pos;
    }
    // A US-style count is taken as tricks over book, otherwise as total tricks. For example,
    // "2S10E" gives 10 - 2 - 6 = +2. In US style, "4H3S" gives 3 - 4 = -1, so the result becomes
    // "?" and the lead is dropped.
    int result = usStyle ? tricks - level : tricks - level - 6;
    if (result > 0) {
      d.Result = "+" + std::to_string(result);
    } else if (result == 0) {
      d.Result = "=";
    } else if (usStyle) {
      d.Result = "?";
      leadAllowed = false;
    } else {
      d.Result = std::to_string(result);
    }
  } else {
    // No result given: the contract was made exactly, and this character is the declarer.
    d.Result = "=";
  }
  if (pos < text.size()) {
    d.Declarer = text.substr(pos, 1);
    ++pos;
  }
  if (leadAllowed && pos < text.size()) d.Lead = text.substr(pos);
  return d;
}

// Accepts "N" or "NT" for no trumps and "X" or "XX" for doubling. A "*" is rejected here, unlike
// in DecodeContract. Any bad part returns the default {1, 0}.
ContractScore CalculateScore(int board, std::string_view contract, std::string_view declarer,
                             std::string_view result) {
  ContractScore invalid;
  std::string c = Squeeze(contract);
  if (c == "PASS") return {0, 0};
  if (c.size() < 2 || c[0] < '1' || c[0] > '7') return invalid;
  int level = c[0] - '0';
  size_t pos = 1;
  int strain = -1;
  if (c.compare(pos, 2, "NT") == 0) {
    strain = 4;
    pos += 2;
  } else {
    switch (c[pos]) {
      case 'C': strain = 0; break;
      case 'D': strain = 1; break;
      case 'H': strain = 2; break;
      case 'S': strain = 3; break;
      case 'N': strain = 4; break;
      default: return invalid;
    }
    ++pos;
  }
  std::string rest = c.substr(pos);
  int doubling;
  if (rest.empty()) {
    doubling = 0;
  } else if (rest == "X") {
    doubling = 1;
  } else if (rest == "XX") {
    doubling = 2;
  } else {
    return invalid;
  }

  std::string r = Squeeze(result);
  int tricks;  // relative to the contract
  if (r == "=") {
    tricks = 0;
  } else {
    if (r.size() < 2 || r.size() > 3 || (r[0] != '+' && r[0] != '-')) return invalid;
    int n = 0;
    for (size_t i = 1; i < r.size(); ++i) {
      if (r[i] < '0' || r[i] > '9') return invalid;
      n = n * 10 + (r[i] - '0');
    }
    // "+0" and "-0" are rejected, so a made contract must be written "=".
    if (n == 0) return invalid;
    tricks = r[0] == '+' ? n : -n;
  }
  // The upper bound caps tricks taken at 13. The lower bound keeps 6 + level + tricks at 0 or
  // more, so 7NT-13 is still accepted.
  if (level + tricks > 7 || level + tricks < -6) return invalid;

  std::string who = Squeeze(declarer);
  bool nsDeclare;
  if (who == "N" || who == "S" || who == "NS") {
    nsDeclare = true;
  } else if (who == "E" || who == "W" || who == "EW") {
    nsDeclare = false;
  } else {
    return invalid;
  }
  bool vul = nsDeclare ? NSVulnerable(board) : EWVulnerable(board);
  int declarerScore = tricks >= 0 ? MadeScore(level, strain, doubling, tricks, vul)
                                  : -Penalty(-tricks, doubling, vul);
  // Example: board 1 (love all), "4S" by E, "-2" gives a penalty of 100, so the declarer scores
  // -100, North-South scores +100, and Overtricks is -2.
  return {nsDeclare ? declarerScore : -declarerScore, tricks};
}

}  // namespace marvolt
