/*
 * Reads hand-record files in four formats (PBN, DLM, DUP, BRI) into a HandSet and prints them as
 * text or HTML diagrams. Each board holds 16 holdings indexed 4*hand+suit, with hands 0 North, 1
 * East, 2 South, 3 West, suits spades, hearts, diamonds, clubs, and "-" for a void. DealReaderOf
 * picks the reader from the name's ending, ReadDealBytes runs it, and SetDeal reads the file from
 * the Deals folder and settles FirstBoard/LastBoard. Every reader marks BoardPresent and throws
 * MarvoltError(ErrDamagedFile) through Damaged on bad input, leaving the boards read so far in
 * place. PrintDeal_Click runs SetDeal under Guarded and then prints.
 */
#include "handrecords/modHandRecords.h"

#include "handrecords/modDoubleDummy.h"

#include <algorithm>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "reports/modReportFormat.h"

namespace marvolt {

namespace {

// Ranks from high to low: an index is a rank within a suit, so card number c (0-based) is suit
// c/13 and rank kRanks[c%13]. For example, 13 is the ace of hearts.
constexpr std::string_view kRanks = "AKQJT98765432";
constexpr std::string_view kSuitPrefix[4] = {"S ", "H ", "D ", "C "};

// Board 0 means no board has been read yet, so the message names the heading instead of a board.
[[noreturn]] void Damaged(const std::string& name, int board) {
  std::string where = board > 0 ? ", board " + std::to_string(board) : std::string(", heading");
  throw MarvoltError(ErrDamagedFile, ErrorDescription(ErrDamagedFile) + ": " + name + where);
}

// The lines of a text, without their line ends.
std::vector<std::string_view> LinesOf(std::string_view text) {
  // The views point into text, so text must outlive them. A final line end adds no empty line,
  // because the loop stops when start reaches the end.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A whole number of decimal digits (blanks around allowed), or -1.
int NumberOf(std::string_view text) {
  // At most four digits are accepted, so n cannot exceed 9999 and never overflows. An empty text
  // gives -1.
  std::string t = Trim(text);
  if (t.empty() || t.size() > 4) return -1;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Keeps empty parts: "AK..Q" split at '.' gives "AK", "" and "Q", so n separators always give n+1
// parts.
std::vector<std::string> SplitAt(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string HoldingOf(std::string piece) { return piece.empty() ? std::string("-") : piece; }

// Present range of the set, or 0..0 when no board is present.
void RangeFromPresent(HandSet& hands) {
  // Recomputes the range from presence alone, whatever order the boards were read in.
  hands.FirstBoard = 0;
  hands.LastBoard = 0;
  for (int b = 1; b <= kMaxDealBoards; ++b) {
    if (!hands.BoardPresent[b]) continue;
    if (hands.FirstBoard == 0) hands.FirstBoard = b;
    hands.LastBoard = b;
  }
}

// Fills the void holdings of a board with "-".
void MarkVoids(HandSet& hands, int board) {
  for (std::string& h : hands.Hands[board])
    if (h.empty()) h = "-";
}

}  // namespace

std::string DealerOf(int board) {
  static constexpr const char* kDealers[4] = {"N", "E", "S", "W"};
  if (board < 1) return "";
  return kDealers[(board - 1) % 4];
}

std::string VulnerabilityOf(int board) {
  static constexpr const char* kVul[16] = {"Love All", "NS Game",  "EW Game",  "Game All", "NS Game",  "EW Game",
                                           "Game All", "Love All", "EW Game",  "Game All", "Love All", "NS Game",
                                           "Game All", "Love All", "NS Game",  "EW Game"};
  if (board < 1) return "";
  return kVul[(board - 1) % 16];
}

std::string CheckFullDeal(const HandSet& hands, int board, const std::string& name) {
  // A board outside 1..kMaxDealBoards fails at once without reading Hands.
  bool full = board >= 1 && board <= kMaxDealBoards;
  std::array<bool, 52> seen{};
  int count = 0;
  // "-" holdings are skipped. Any other character that is not an upper-case rank (lower case, or
  // "10") fails, and so does a card seen twice. With no repeats, 52 counted cards means every card
  // is present.
  for (int i = 0; full && i < 16; ++i) {
    const std::string& holding = hands.Hands[board][i];
    if (holding == "-") continue;
    for (char c : holding) {
      const size_t rank = kRanks.find(c);
      // When rank is npos the value here is meaningless, but the test below checks rank before
      // seen is indexed.
      const size_t card = (i % 4) * 13 + rank;
      if (rank == std::string_view::npos || seen[card]) {
        full = false;
        break;
      }
      seen[card] = true;
      ++count;
    }
  }
  if (full && count == 52) return "";
  return "Board " + std::to_string(board) + " of " + name + " does not hold 52 different cards";
}

void SetDealPBN(std::string_view bytes, const std::string& name, HandSet& hands) {
  int board = 0;
  for (std::string_view line : LinesOf(bytes)) {
    if (StartsWith(line, "[Board")) {
      // [Board "12"]: the tag's value runs from the ninth character to the closing quote.
      if (line.size() < 10) Damaged(name, board);
      // For [Board "12"] of size 12, this is substr(8, 2), which is "12". An empty value gives -1
      // and is refused.
      int n = NumberOf(line.substr(8, line.size() - 10));
      if (n < 1 || n > kMaxDealBoards) Damaged(name, board);
      board = n;
      // The board counts as present from its tag even if no [Deal follows; its holdings then stay
      // empty and CheckFullDeal refuses it.
      hands.BoardPresent[board] = true;
    } else if (StartsWith(line, "[Deale") || StartsWith(line, "[Vulne")) {
      // Dealer and vulnerability follow the board number.
    } else if (StartsWith(line, "[Deal ")) {
      // Layout is [Deal "N:...": index 7 is the first hand's letter, index 8 the colon, holdings
      // start at 9, and size-11 drops the closing quote and bracket.
      if (board == 0 || line.size() < 11) Damaged(name, board);
      std::string deal(line);
      // Turning the blanks between hands into dots makes the four hands one run of 16
      // dot-separated suit holdings.
      std::replace(deal.begin(), deal.end(), ' ', '.');
      int start;
      // The pieces start at the named hand and go clockwise. start rotates them so that slot i
      // gets hand i/4 counted from North. With "E:", slot 0 takes pieces[12], the fourth hand from
      // East, which is North.
      switch (deal[7]) {
        case 'N': start = 0; break;
        case 'E': start = 12; break;
        case 'S': start = 8; break;
        case 'W': start = 4; break;
        default: Damaged(name, board);
      }
      std::vector<std::string> pieces = SplitAt(std::string_view(deal).substr(9, deal.size() - 11), '.');
      if (pieces.size() != 16) Damaged(name, board);
      for (int i = 0; i < 16; ++i) {
        std::string piece = pieces[(start + i) % 16];
        hands.Hands[board][i] = (piece.empty() || piece == "-") ? std::string("-") : piece;
      }
    }
  }
  RangeFromPresent(hands);
}

void SetDealDLM(std::string_view bytes, const std::string& name, HandSet& hands) {
  int first = 0, last = 0;
  for (std::string_view line : LinesOf(bytes)) {
    if (StartsWith(line, "From board")) {
      // "From board " is 11 characters and "To board " is 9, so the number starts right after.
      first = line.size() > 11 ? NumberOf(line.substr(11)) : -1;
      if (first < 1 || first > kMaxDealBoards) Damaged(name, 0);
    } else if (StartsWith(line, "To board")) {
      last = line.size() > 9 ? NumberOf(line.substr(9)) : -1;
      if (last < 1 || last > kMaxDealBoards) Damaged(name, 0);
    } else if (StartsWith(line, "Board")) {
      // Only two characters after "Board " are read as the number, as in "Board 07".
      int board = line.size() >= 8 ? NumberOf(line.substr(6, 2)) : -1;
      if (board < 1 || board > kMaxDealBoards) Damaged(name, 0);
      if (line.size() < 35) Damaged(name, board);
      // Each of the 26 letters a..p stands for a value 0..15. v/4 is the hand that holds card 2j
      // and v%4 the hand that holds card 2j+1. For example, 'g' (6) as the first letter gives the
      // ace of spades to hand 1 and the king of spades to hand 2.
      std::string_view letters = line.substr(9, 26);
      for (char c : letters)
        if (c < 'a' || c > 'p') Damaged(name, board);
      std::array<std::string, 16>& h = hands.Hands[board];
      h.fill("");
      for (int j = 0; j < 26; ++j) {
        int v = letters[j] - 'a';
        int owners[2] = {v / 4, v % 4};
        for (int k = 0; k < 2; ++k) {
          int card = 2 * j + k;
          // Cards arrive in rank order, so each holding is built from high to low.
          h[4 * owners[k] + card / 13] += kRanks[card % 13];
        }
      }
      MarkVoids(hands, board);
      hands.BoardPresent[board] = true;
    }
  }
  hands.FirstBoard = first;
  hands.LastBoard = last;
  // A file without its range lines gives the range of the boards it holds.
  if (first == 0 || last == 0) RangeFromPresent(hands);
}

void SetDealDUP(std::string_view bytes, const std::string& name, HandSet& hands) {
  // The range is read at fixed byte positions 148 and 153, three characters each, so a file
  // shorter than 156 bytes cannot hold it.
  if (bytes.size() < 156) Damaged(name, 0);
  int first = NumberOf(bytes.substr(148, 3));
  int last = NumberOf(bytes.substr(153, 3));
  if (first < 1 || first > kMaxDealBoards || last < first || last > kMaxDealBoards) Damaged(name, 0);
  hands.FirstBoard = first;
  hands.LastBoard = last;
  size_t offset = 0;
  // Records follow one another from the file's start: 79 bytes, then the 67 bytes of holdings.
  // Reading also stops at the end of the bytes, so the range may name boards that are not present.
  for (int board = first; board <= last && offset < bytes.size(); ++board) {
    if (offset + 79 + 67 > bytes.size()) Damaged(name, board);
    std::string text(bytes.substr(offset + 79, 67));
    // Bytes with values 3 to 6 separate the holdings, and become dots so the 16 pieces can be
    // split like PBN, in HandSet order.
    for (char& c : text)
      if (c >= 3 && c <= 6) c = '.';
    std::vector<std::string> pieces = SplitAt(text, '.');
    if (pieces.size() != 16) Damaged(name, board);
    for (int i = 0; i < 16; ++i) hands.Hands[board][i] = HoldingOf(Trim(pieces[i]));
    hands.BoardPresent[board] = true;
    char marker = offset + 146 < bytes.size() ? bytes[offset + 146] : '\0';
    // A record is 146 bytes long, or 156 when its byte 146 is 'Y' or 'N'.
    offset += (marker == 'Y' || marker == 'N') ? 156 : 146;
  }
}

void SetDealBRI(std::string_view bytes, const std::string& name, HandSet& hands) {
  // Only blanks are removed; line ends stay and are checked after the last board.
  std::string digits;
  digits.reserve(bytes.size());
  for (char c : bytes)
    if (c != ' ') digits += c;
  int board = 0;
  size_t pos = 0;
  // pos only grows while at least 78 digits remain, so this subtraction never underflows.
  while (digits.size() - pos >= 78) {
    ++board;
    if (board > kMaxDealBoards) Damaged(name, board);
    std::array<int, 53> owner{};
    // Every card starts as hand 3's; the three hands listed claim theirs, and West gets the rest.
    owner.fill(3);
    std::array<std::string, 16>& h = hands.Hands[board];
    h.fill("");
    for (int hand = 0; hand < 3; ++hand) {
      std::vector<int> cards;
      for (int k = 0; k < 13; ++k) {
        std::string_view pair = std::string_view(digits).substr(pos + 26 * hand + 2 * k, 2);
        if (pair[0] < '0' || pair[0] > '9' || pair[1] < '0' || pair[1] > '9') Damaged(name, board);
        // Card numbers run 1..52 from the ace of spades down, so 14 is the ace of hearts. Sorting
        // them puts each holding in high-to-low order.
        int card = (pair[0] - '0') * 10 + (pair[1] - '0');
        if (card < 1 || card > 52) Damaged(name, board);
        cards.push_back(card);
        owner[card] = hand;
      }
      std::sort(cards.begin(), cards.end());
      for (int card : cards) h[4 * hand + (card - 1) / 13] += kRanks[(card - 1) % 13];
    }
    for (int card = 1; card <= 52; ++card)
      if (owner[card] == 3) h[12 + (card - 1) / 13] += kRanks[(card - 1) % 13];
    MarkVoids(hands, board);
    hands.BoardPresent[board] = true;
    pos += 78;
  }
  // What is left after the last board may only be line ends and padding.
  for (size_t i = pos; i < digits.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(digits[i]);
    if (c > ' ' && c != 0x7f) Damaged(name, board + 1);
  }
  // BRI boards are numbered from 1 in file order, so the range is 1..count, or 0..0 when the file
  // holds none.
  hands.FirstBoard = board > 0 ? 1 : 0;
  hands.LastBoard = board;
}

std::string DealReaderOf(std::string_view fileName) {
  // Compares the last three characters exactly, with no dot: "X.PBN" gets no reader, while "xpbn"
  // gets the PBN reader.
  if (fileName.size() < 3) return "";
  std::string_view end = fileName.substr(fileName.size() - 3);
  if (end == "pbn") return "SetDealPBN";
  if (end == "dlm") return "SetDealDLM";
  if (end == "dup") return "SetDealDUP";
  if (end == "bri") return "SetDealBRI";
  return "";
}

std::string DealFileNameOf(std::string_view stored) {
  // Only the text after the last slash or backslash is kept, so "old\\s1.pbn" becomes "s1.pbn".
  // Turning "." and ".." into "" keeps a stored value from naming a folder instead of a file.
  std::string name = Trim(stored, " \t\r\n");
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (name == "." || name == "..") return "";
  return name;
}

void ReadDealBytes(std::string_view bytes, const std::string& name, HandSet& hands) {
  // A name with no reader leaves hands as it was.
  const std::string reader = DealReaderOf(name);
  if (reader == "SetDealPBN") SetDealPBN(bytes, name, hands);
  else if (reader == "SetDealDLM") SetDealDLM(bytes, name, hands);
  else if (reader == "SetDealDUP") SetDealDUP(bytes, name, hands);
  else if (reader == "SetDealBRI") SetDealBRI(bytes, name, hands);
}

void SetDeal(const std::filesystem::path& dealsFolder, std::string_view fileName, int first, int last,
             HandSet& hands) {
  std::string name = DealFileNameOf(fileName);
  std::string reader = DealReaderOf(name);
  // Without a name or a reader the file is not read and hands keeps its empty range.
  if (name.empty() || reader.empty()) return;
  std::string bytes = ReadFileBytes(dealsFolder / name, kMaxDealFileBytes);
  auto setRange = [&] {
    // Both first and last must be non-zero to override the file's range; otherwise the file's own
    // range stands.
    if (first != 0 && last != 0) {
      hands.FirstBoard = first;
      hands.LastBoard = last;
    }
  };
  try {
    ReadDealBytes(bytes, name, hands);
  } catch (...) {
    // The boards read before the damage are still printed: give them a range.
    if (hands.FirstBoard == 0 || hands.LastBoard == 0) RangeFromPresent(hands);
    setRange();
    // The exception goes on to the caller, while hands keeps the boards read before the damage
    // along with their range.
    throw;
  }
  setRange();
}

namespace {

// Places text at a 1-based column of a line; text that would overlap follows after a blank.
void PutAt(std::string& line, int column, std::string_view text) {
  size_t at = static_cast<size_t>(column - 1);
  // When the line already reaches the column, the text follows one blank after the line's end. For
  // a 7-character line and column 5, the text starts at column 9.
  if (line.size() > at) at = line.size() + 1;
  line.resize(at, ' ');
  line += text;
}

}  // namespace

void PrintDealTXT(ReportWriter& w, const HandSet& hands, int first, int last, int perRow, bool wide,
                  const DealAnalysis* analysis) {
  // A perRow below 1 would never advance rowStart, so it is raised to 1.
  if (perRow < 1) perRow = 1;
  // Each board's block is this many columns wide, and board k of a row starts at column 2+k*width.
  // For example, the second board of a narrow row starts at column 45.
  const int width = wide ? 62 : 43;
  const int indent = wide ? 3 : 0;
  std::vector<int> boards;
  for (int b = std::max(first, 1); b <= std::min(last, kMaxDealBoards); ++b)
    if (hands.BoardPresent[b]) boards.push_back(b);
  for (size_t rowStart = 0; rowStart < boards.size(); rowStart += perRow) {
    std::array<std::string, 12> lines;
    for (size_t k = 0; k < static_cast<size_t>(perRow) && rowStart + k < boards.size(); ++k) {
      int b = boards[rowStart + k];
      int col = 2 + static_cast<int>(k) * width;
      const auto& h = hands.Hands[b];
      PutAt(lines[0], col, "Board " + std::to_string(b));
      PutAt(lines[1], col, "Dealer " + DealerOf(b));
      PutAt(lines[2], col, VulnerabilityOf(b));
      for (int s = 0; s < 4; ++s) {
        PutAt(lines[s], col + 10 + indent, std::string(kSuitPrefix[s]) + h[s]);
        PutAt(lines[4 + s], col + indent, std::string(kSuitPrefix[s]) + h[12 + s]);
        PutAt(lines[4 + s], col + 18 + indent, std::string(kSuitPrefix[s]) + h[4 + s]);
        PutAt(lines[8 + s], col + 10 + indent, std::string(kSuitPrefix[s]) + h[8 + s]);
      }
    }
    for (const std::string& line : lines) w.WriteLine(line);
    if (analysis) {
      std::vector<std::string> tables;
      for (size_t k = 0; k < static_cast<size_t>(perRow) && rowStart + k < boards.size(); ++k) {
        const DDBoard& dd = analysis->Boards[static_cast<size_t>(boards[rowStart + k])];
        if (!dd.Analysed) continue;
        // Each table sits under its own board, and tables grows to the longest of them. A row with
        // no analysed board gets no table block.
        const int col = 2 + static_cast<int>(k) * width + 2 + indent;
        const std::vector<std::string> table = DDTableLines(dd);
        if (tables.size() < table.size()) tables.resize(table.size());
        for (size_t i = 0; i < table.size(); ++i) PutAt(tables[i], col, table[i]);
      }
      if (!tables.empty()) {
        w.WriteLine();
        for (const std::string& line : tables) w.WriteLine(line);
      }
    }
    w.WriteLine();
    w.WriteLine();
  }
}

void PrintDealHTM(ReportWriter& w, const HandSet& hands, int board) {
  static constexpr std::string_view kEmpty = "<TD Width='33%'>&nbsp;</TD>";
  static constexpr std::string_view kSymbols[4] = {"&spades;", "<Font color=Red>&hearts;</Font>",
                                                   "<Font color=Red>&diams;</Font>", "&clubs;"};
  auto hand = [&](int h) {
    w.WriteLine("<TD Align=left Width='33%'>");
    for (int s = 0; s < 4; ++s) {
      // A board out of range prints the suit symbols with empty holdings.
      const std::string& holding =
          board >= 1 && board <= kMaxDealBoards ? hands.Hands[board][4 * h + s] : std::string();
      w.WriteLine(std::string(kSymbols[s]) + HtmlEscape(holding) + "<BR>");
    }
    w.WriteLine("</TD>");
  };
  w.WriteLine("<TABLE ALIGN=CENTER CELLPADDING=4 STYLE=\"font-family:Times New Roman;font-size:11pt\">");
  w.WriteLine("<TBODY Align=left>");
  w.WriteLine("<TR>");
  w.WriteLine(kEmpty);
  // North goes at top centre, West left, East right and South bottom, with empty cells filling the
  // corners.
  hand(0);
  w.WriteLine(kEmpty);
  w.WriteLine("</TR>");
  w.WriteLine("<TR>");
  hand(3);
  w.WriteLine(kEmpty);
  hand(1);
  w.WriteLine("</TR>");
  w.WriteLine("<TR>");
  w.WriteLine(kEmpty);
  hand(2);
  w.WriteLine(kEmpty);
  w.WriteLine("</TR>");
  w.WriteLine("</TBODY></TABLE>");
  w.WriteLine("</TH></TR>");
}

HandSet PrintDeal_Click(ReportWriter& w, const std::filesystem::path& dealsFolder, std::string_view fileName,
                        int first, int last, int perRow, bool wide, int mode, const DealAnalysis* analysis) {
  HandSet hands;
  std::string reader = DealReaderOf(DealFileNameOf(fileName));
  // The routine name given to Guarded is the reader's name, or "SetDeal" when there is none. A
  // failed read stops nothing here: whatever boards SetDeal filled are printed.
  Guarded(reader.empty() ? "SetDeal" : reader, "modHandRecords", Where::Module,
          [&] { SetDeal(dealsFolder, fileName, first, last, hands); });
  // Only mode 2 prints; other modes just return the boards read.
  if (mode == 2) {
    if (w.html()) {
      // HTML shows the single board first. Text shows the whole range, which SetDeal has already
      // replaced with first..last when both are non-zero.
      PrintDealHTM(w, hands, first);
      if (analysis && hands.Present(first)) PrintDDTableHTM(w, analysis->Boards[static_cast<size_t>(first)]);
    } else {
      PrintDealTXT(w, hands, hands.FirstBoard, hands.LastBoard, perRow, wide, analysis);
    }
  }
  return hands;
}

}  // namespace marvolt
