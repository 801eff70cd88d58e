#include "handrecords/modDoubleDummy.h"

// Only the solver's types and signatures: the library itself is opened when a deal is solved.
#include <dds/dll.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/progress.h"
#include "reports/modReportFormat.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

std::atomic<int> gSolverCalls{0};
std::mutex gSolverMutex;  // the solver keeps its state in the library: one caller at a time
constexpr const char* kCacheTag = "MarvoltDD 1 ";
constexpr const char* kProgressTitle = "Double-dummy analysis";
constexpr const char* kDeclarers = "NSEW";
constexpr std::array<int, 4> kDeclarerHand{0, 2, 1, 3};  // N, S, E, W as hand numbers

unsigned RankBit(char c) {
  static const std::string ranks = "23456789TJQKA";
  const auto at = ranks.find(c);
  return at == std::string::npos ? 0u : 1u << (at + 2);
}

// The solver numbers strains spades, hearts, diamonds, clubs, no trumps.
int SolverStrain(int strain) { return strain == 0 ? 4 : strain - 1; }

int Vulnerable(int board) {
  const std::string v = VulnerabilityOf(board);
  if (v == "Game All") return 1;
  if (v == "NS Game") return 2;
  if (v == "EW Game") return 3;
  return 0;
}

int DealerHand(int board) { return static_cast<int>(std::string("NESW").find(DealerOf(board)[0])); }

std::string ParText(const parResultsMaster& m) {
  std::string text = std::to_string(m.score);
  static const char* seats[] = {"N", "E", "S", "W", "NS", "EW"};
  for (int i = 0; i < m.number && i < 10 && m.score != 0; ++i) {
    const contractType& c = m.contracts[i];
    if (c.denom < 0 || c.denom > 4 || c.seats < 0 || c.seats > 5) continue;
    text += ' ' + std::to_string(c.level) + kDDStrains[static_cast<std::size_t>(c.denom)];
    if (c.underTricks > 0) text += 'x';
    text += seats[c.seats];
    if (c.overTricks > 0) text += '+' + std::to_string(c.overTricks);
    if (c.underTricks > 0) text += '-' + std::to_string(c.underTricks);
  }
  return text;
}

// The solver library, opened on the first deal solved: loading it starts its worker threads and
// sets up their transposition tables, which no other command should pay for.
struct Solver {
  std::unique_ptr<SharedLibrary> library;
  decltype(&::CalcAllTables) calcAllTables = nullptr;
  decltype(&::DealerParBin) dealerParBin = nullptr;
  decltype(&::ErrorMessage) errorMessage = nullptr;
  std::string why;  // why it is not available; empty when it is
};

// $MARVOLT_DDS_LIBRARY names another build of the solver (or, in tests, one that is missing).
std::vector<std::string> SolverLibraryNames() {
  if (const char* env = std::getenv("MARVOLT_DDS_LIBRARY"); env && *env) return {env};
  return {"libdds.so.0", "libdds.so"};
}

const Solver& TheSolver() {
  static const Solver solver = [] {
    Solver s;
    s.library = SharedLibrary::Open(SolverLibraryNames(), s.why);
    if (!s.library) return s;
    // Its finaliser, run at exit, walks the thread tables its static destructor has just freed;
    // in a library opened at run time that ends the process with a crash. It stays loaded (also
    // when a function is missing below), so its exit code is never run.
    SharedLibrary::SkipEarlierExitCode();
    // The library sets its thread count (every core) itself when it is loaded; setting it
    // again would only build every thread's tables a second time.
    s.calcAllTables = s.library->Function<decltype(&::CalcAllTables)>("CalcAllTables", s.why);
    if (s.calcAllTables) s.dealerParBin = s.library->Function<decltype(&::DealerParBin)>("DealerParBin", s.why);
    if (s.dealerParBin) s.errorMessage = s.library->Function<decltype(&::ErrorMessage)>("ErrorMessage", s.why);
    if (!s.errorMessage) s.library.reset();
    else s.why.clear();
    return s;
  }();
  return solver;
}

std::string SolverMessage(const Solver& solver, int code) {
  char line[80] = {};
  solver.errorMessage(code, line);
  return line;
}

// Deals handed to the solver in one call. Each call spreads its deals' strains over every
// thread; a batch of this size keeps both cores of a small machine busy to the end of the call
// while a progress bar still moves, and a Cancel takes effect, every few seconds.
constexpr std::size_t kBatch = 8;

// Solves the boards into out, a batch at a time; after each batch saved() is called (to keep what
// is solved) and the progress shown, which may stop the work: out then keeps the batches solved
// and Stopped is set.
void Solve(const HandSet& hands, const std::vector<int>& boards, DealAnalysis& out, const std::function<void()>& saved) {
  const Solver& solver = TheSolver();
  if (!solver.library) throw DDUnavailable("Double-dummy analysis is not available: " + solver.why);
  std::lock_guard<std::mutex> lock(gSolverMutex);
  ProgressRun run;
  const int total = static_cast<int>(boards.size());
  if (!progress().Step(kProgressTitle, 0, total)) {
    out.Stopped = true;
    return;
  }
  auto deals = std::make_unique<ddTableDeals>();
  auto results = std::make_unique<ddTablesRes>();
  auto pars = std::make_unique<allParResults>();
  for (std::size_t from = 0; from < boards.size(); from += kBatch) {
    const std::size_t count = std::min<std::size_t>(kBatch, boards.size() - from);
    *deals = ddTableDeals{};
    deals->noOfTables = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
      for (int h = 0; h < 4; ++h) {
        for (int s = 0; s < 4; ++s) {
          unsigned bits = 0;
          for (char c : hands.Hand(4 * h + s, boards[from + i])) bits |= RankBit(c);
          deals->deals[i].cards[h][s] = bits;
        }
      }
    }
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    ++gSolverCalls;
    const int rc = solver.calcAllTables(deals.get(), -1, filter, results.get(), pars.get());
    if (rc != RETURN_NO_FAULT) throw MarvoltError(ErrDamagedFile, "Double-dummy solver: " + SolverMessage(solver, rc));
    for (std::size_t i = 0; i < count; ++i) {
      const int board = boards[from + i];
      ddTableResults& table = results->results[i];
      DDBoard& b = out.Boards[static_cast<std::size_t>(board)];
      for (int st = 0; st < 5; ++st)
        for (int h = 0; h < 4; ++h) b.Tricks[static_cast<std::size_t>(st)][static_cast<std::size_t>(h)] =
            table.resTable[SolverStrain(st)][h];
      parResultsMaster master{};
      const int prc = solver.dealerParBin(&table, &master, DealerHand(board), Vulnerable(board));
      if (prc != RETURN_NO_FAULT) throw MarvoltError(ErrDamagedFile, "Double-dummy par: " + SolverMessage(solver, prc));
      b.Par = ParText(master);
      b.Analysed = true;
    }
    if (saved) saved();
    const int done = static_cast<int>(from + count);
    if (!progress().Step(kProgressTitle, done, total) && done < total) {
      out.Stopped = true;
      return;
    }
  }
}

std::string HashOf(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Reads a cache made from the same bytes; false when there is none or it cannot be used.
bool ReadCache(const fs::path& file, const std::string& key, const HandSet& hands, DealAnalysis& out) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  std::istringstream in(ReadFileBytes(file));
  std::string line;
  if (!std::getline(in, line) || line != kCacheTag + key) return false;
  DealAnalysis a;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string f;
    std::vector<std::string> v;
    while (std::getline(fields, f, ',')) v.push_back(f);
    if (v.size() != 22) return false;
    int board = 0;
    try {
      board = std::stoi(v[0]);
      if (!hands.Present(board)) return false;
      DDBoard& b = a.Boards[static_cast<std::size_t>(board)];
      for (int st = 0; st < 5; ++st) {
        for (int d = 0; d < 4; ++d) {
          const int t = std::stoi(v[static_cast<std::size_t>(1 + 4 * st + d)]);
          if (t < 0 || t > 13) return false;
          b.Tricks[static_cast<std::size_t>(st)][static_cast<std::size_t>(kDeclarerHand[static_cast<std::size_t>(d)])] = t;
        }
      }
      b.Par = v[21];
      b.Analysed = true;
    } catch (const std::exception&) {
      return false;
    }
  }
  out = a;
  return true;
}

}  // namespace

int DDSolverCalls() { return gSolverCalls.load(); }

fs::path DDCacheFileOf(const fs::path& dealFile) {
  fs::path cache = dealFile;
  cache += ".dd";
  return cache;
}

namespace {

// The present boards of hands that are not analysed yet: those that hold a full pack go to
// unsolved, the others are named in problems.
std::vector<int> Unsolved(const HandSet& hands, const DealAnalysis& a, const std::string& name,
                          std::vector<std::string>& problems) {
  std::vector<int> boards;
  for (int b = 1; b <= kMaxDealBoards; ++b) {
    if (!hands.Present(b) || a.Boards[static_cast<std::size_t>(b)].Analysed) continue;
    std::string problem = CheckFullDeal(hands, b, name);
    if (problem.empty())
      boards.push_back(b);
    else
      problems.push_back(std::move(problem));
  }
  return boards;
}

}  // namespace

DealAnalysis AnalyseHands(const HandSet& hands, const std::string& name, std::vector<std::string>& problems) {
  DealAnalysis out;
  const std::vector<int> boards = Unsolved(hands, out, name, problems);
  if (!boards.empty()) Solve(hands, boards, out, {});
  return out;
}

DealAnalysis AnalyseDealFile(const fs::path& dealFile, HandSet& hands, std::vector<std::string>& problems) {
  const std::string bytes = ReadFileBytes(dealFile);
  const std::string name = dealFile.filename().string();
  SetDeal(dealFile.parent_path(), name, 0, 0, hands);
  const std::string key = HashOf(bytes);
  const fs::path cache = DDCacheFileOf(dealFile);
  DealAnalysis a;
  // A cache may hold only part of the boards (the solving was stopped): the rest are solved now.
  if (!ReadCache(cache, key, hands, a)) a = DealAnalysis{};
  const std::vector<int> boards = Unsolved(hands, a, name, problems);
  if (boards.empty()) return a;
  // Kept after every batch, so what was solved before a Cancel (or a crash) is not solved again.
  Solve(hands, boards, a, [&] {
    std::string text = kCacheTag + key + "\n";
    for (int b = 1; b <= kMaxDealBoards; ++b)
      if (a.Boards[static_cast<std::size_t>(b)].Analysed) text += DDCsvLine(b, a.Boards[static_cast<std::size_t>(b)]) + "\n";
    try {
      WriteFileAtomic(cache, text);
    } catch (const std::exception&) {
      // A folder that cannot be written to only means the deals are solved again next time.
    }
  });
  return a;
}

std::string DDCsvHeader() {
  std::string h = "Board";
  for (const char* s : kDDStrains)
    for (int d = 0; d < 4; ++d) h += std::string(",") + s + "_" + kDeclarers[d];
  return h + ",Par";
}

std::string DDCsvLine(int board, const DDBoard& b) {
  std::string line = std::to_string(board);
  for (int st = 0; st < 5; ++st)
    for (int d = 0; d < 4; ++d)
      line += "," + std::to_string(b.Tricks[static_cast<std::size_t>(st)][static_cast<std::size_t>(kDeclarerHand[static_cast<std::size_t>(d)])]);
  return line + "," + b.Par;
}

std::vector<std::string> DDTableLines(const DDBoard& b) {
  std::vector<std::string> lines{"    NT  S  H  D  C"};
  for (int d = 0; d < 4; ++d) {
    std::string line = std::string("  ") + kDeclarers[d];
    for (int st = 0; st < 5; ++st) {
      char cell[4];
      std::snprintf(cell, sizeof cell, "%3d", b.Tricks[static_cast<std::size_t>(st)][static_cast<std::size_t>(kDeclarerHand[static_cast<std::size_t>(d)])]);
      line += cell;
    }
    lines.push_back(line);
  }
  lines.push_back("Par: " + b.Par);
  return lines;
}

void PrintDDTableHTM(ReportWriter& w, const DDBoard& b) {
  if (!b.Analysed) return;
  std::string pre;
  for (const std::string& line : DDTableLines(b)) pre += HtmlEscape(line) + "\n";
  w.WriteLine("<TR><TD ALIGN=CENTER><PRE>" + pre + "</PRE></TD></TR>");
}

}  // namespace marvolt
