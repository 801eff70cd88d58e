// bcs-standin: stands in for the terminal control software, so that the whole road from the
// terminal database to the results can run on a machine without table terminals.
//
// It is an independent peer of the scoring program: it uses SQLite directly and none of the
// program's code, and it checks each database against its own copy of the table layout
// (schema.txt). It reads the database as the control software does, plays results into it (from
// a scenario file, or at random at a set pace), obeys the commands in Tables.UpdateFromRound and
// always ends by itself.
//
// Command line, as the scoring program writes it (joined and read as text):
//   bcs-standin /f:"[DATABASE]" /s /r [/pi] [/h:[1,2]]     (most table-top systems)
//   bcs-standin /f:[DATABASE] /s /r                           (BridgePad)
//   bcs-standin Duotally DATABASE Start WLAN                  (BridgePhone)
//
// Environment:
//   BCS_STANDIN_SCENARIO  scenario file (default: DATABASE.scenario when it exists)
//   BCS_STANDIN_LOG       log file (default: DATABASE.standin.log)
//   BCS_STANDIN_PACE_MS   pause between two results when playing (default 1000)
//   BCS_STANDIN_TIMEOUT   seconds after which it ends in any case (default 600)
//   BCS_STANDIN_SEED      seed of the random results (default 1)
//
// Scenario lines (blank lines and lines starting with '#' are skipped):
//   play rounds=A[-B]                      every table plays every board of those rounds at random
//   result S T R B DECL CONTRACT RESULT [LEAD]   one result ("4 S", "3NTx", "PASS"; "=", "+1", "-2")
//   erase S T R B                          the table erases its result of board B
//   remark S T R B TEXT                    a result carrying only a remark (ARB, NOT PLAYED, 40%-60%)
//   number S T DIR NUMBER [NAME]           a player enters his number (DIR N, S, E or W)
//   wait processed                         until the scoring program has read every result
//   wait command                           until a command arrives in Tables.UpdateFromRound
//   lock until=FILE                        holds the database locked until FILE exists
//   raw SQL                                runs one statement as it is
//   exit [CODE]                            ends with that exit status (default 0)
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "schema.h"

namespace {

volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::string g_database;
std::ofstream g_log;
std::chrono::steady_clock::time_point g_deadline;

void Log(const std::string& text) {
  g_log << text << std::endl;
}

[[noreturn]] void End(int code, const std::string& why) {
  Log("END " + std::to_string(code) + " " + why);
  std::exit(code);
}

std::string Env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Sleeps a little, ending the program when it must end: SIGTERM, the overall timeout, or the
// database removed under it.
void Tick(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  if (g_stop) End(0, "terminated");
  if (std::chrono::steady_clock::now() > g_deadline) End(0, "timeout");
  if (!FileExists(g_database)) End(0, "database removed");
}

// ---- The database

sqlite3* g_db = nullptr;

bool Exec(const std::string& sql, std::string* error = nullptr) {
  for (;;) {
    char* msg = nullptr;
    int rc = sqlite3_exec(g_db, sql.c_str(), nullptr, nullptr, &msg);
    std::string text = msg ? msg : "";
    sqlite3_free(msg);
    if (rc == SQLITE_OK) return true;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {  // the scoring program is at work: wait
      Tick(50);
      continue;
    }
    if (error) *error = text;
    Log("SQL error: " + text + " in: " + sql);
    return false;
  }
}

using Row = std::map<std::string, std::string>;

std::vector<Row> Query(const std::string& sql) {
  for (;;) {
    std::vector<Row> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(g_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      Log(std::string("SQL error: ") + sqlite3_errmsg(g_db) + " in: " + sql);
      return rows;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        row[sqlite3_column_name(st, i)] = t ? reinterpret_cast<const char*>(t) : "";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return rows;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      Tick(50);
      continue;
    }
    Log(std::string("SQL error: ") + sqlite3_errmsg(g_db) + " in: " + sql);
    return {};
  }
}

int Int(const Row& r, const std::string& field) {
  auto it = r.find(field);
  return it == r.end() || it->second.empty() ? 0 : std::atoi(it->second.c_str());
}

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? "''" : std::string(1, c);
  return out + "'";
}

// Checks every table and field of our copy of the layout: names, order and stored kind.
bool SchemaMatches() {
  std::istringstream in(kSchemaText);
  std::string line;
  bool good = true;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    const std::string table = line.substr(0, colon);
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream parts(line.substr(colon + 1));
    std::string part;
    while (std::getline(parts, part, ',')) {
      while (!part.empty() && part.front() == ' ') part.erase(0, 1);
      const std::size_t blank = part.find(' ');
      std::string kind = part.substr(blank + 1);
      kind = kind.substr(0, kind.find_first_of("( "));
      fields.emplace_back(part.substr(0, blank), kind == "Text" || kind == "Date" ? "TEXT" : "INTEGER");
    }
    auto info = Query("SELECT name, type FROM pragma_table_info(" + Quote(table) + ")");
    if (info.size() != fields.size()) {
      Log("SCHEMA table " + table + " has " + std::to_string(info.size()) + " fields, expected " +
          std::to_string(fields.size()));
      good = false;
      continue;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (info[i]["name"] != fields[i].first || info[i]["type"] != fields[i].second) {
        Log("SCHEMA table " + table + " field " + std::to_string(i + 1) + " is " + info[i]["name"] + " " +
            info[i]["type"] + ", expected " + fields[i].first + " " + fields[i].second);
        good = false;
      }
  }
  return good;
}

// ---- What the terminals serve

struct Seat {
  int section, table, round, north, east, south, west, low, high;
};
std::vector<Seat> g_movement;
Row g_settings;

void LoadMovement(int fromRound) {
  std::vector<Seat> kept;
  for (const auto& s : g_movement)
    if (s.round < fromRound) kept.push_back(s);
  for (const auto& r : Query("SELECT * FROM RoundData WHERE Round >= " + std::to_string(fromRound) +
                             " ORDER BY Section, \"Table\", Round"))
    kept.push_back({Int(r, "Section"), Int(r, "Table"), Int(r, "Round"), Int(r, "NSPair"), Int(r, "EWPair"),
                    Int(r, "South"), Int(r, "West"), Int(r, "LowBoard"), Int(r, "HighBoard")});
  g_movement = kept;
}

void LoadSettings() {
  auto rows = Query("SELECT * FROM Settings");
  g_settings = rows.empty() ? Row{} : rows[0];
  Log("SETTINGS LeadCard=" + g_settings["LeadCard"] + " BM2ScoreCorrection=" + g_settings["BM2ScoreCorrection"] +
      " BM2NameSource=" + g_settings["BM2NameSource"] + " MemberNumbers=" + g_settings["MemberNumbers"] +
      " AutoShutDownBPC=" + g_settings["AutoShutDownBPC"]);
}

bool Setting(const std::string& field) { return g_settings[field] == "1"; }

const Seat* Find(int section, int table, int round) {
  for (const auto& s : g_movement)
    if (s.section == section && s.table == table && s.round == round) return &s;
  return nullptr;
}

void Report() {
  std::set<int> sections, rounds;
  std::set<std::pair<int, int>> tables;
  std::set<std::pair<int, int>> boards;
  for (const auto& s : g_movement) {
    sections.insert(s.section);
    tables.insert({s.section, s.table});
    rounds.insert(s.round);
    for (int b = s.low; b >= 1 && b <= s.high; ++b) boards.insert({s.section, b});
  }
  std::set<int> boardNumbers;
  for (const auto& b : boards) boardNumbers.insert(b.second);
  Log("REPORT loaded " + std::to_string(sections.size()) + " sections, " + std::to_string(tables.size()) +
      " tables, " + std::to_string(rounds.size()) + " rounds, " + std::to_string(boardNumbers.size()) + " boards");
}

// ---- Results

std::string Now(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

int SeatPlayer(const Seat& s, const std::string& dir) {
  if (dir == "N") return s.north;
  if (dir == "S") return s.south;
  if (dir == "E") return s.east;
  return s.west;
}

bool Append(int section, int table, int round, int board, const std::string& dir, const std::string& contract,
            const std::string& result, const std::string& lead, const std::string& remarks, bool erased) {
  const Seat* s = Find(section, table, round);
  if (!s) {
    Log("NO SEAT section " + std::to_string(section) + " table " + std::to_string(table) + " round " +
        std::to_string(round));
    return false;
  }
  const std::string leadCard = Setting("LeadCard") ? lead : "";
  const int declarer = dir.empty() ? 0 : SeatPlayer(*s, dir);
  const std::string sql =
      "INSERT INTO ReceivedData (Section, \"Table\", Round, Board, PairNS, PairEW, Declarer, \"NS/EW\", Contract, "
      "Result, LeadCard, Remarks, DateLog, TimeLog, Erased) VALUES (" +
      std::to_string(section) + ", " + std::to_string(table) + ", " + std::to_string(round) + ", " +
      std::to_string(board) + ", " + std::to_string(s->north) + ", " + std::to_string(s->east) + ", " +
      std::to_string(declarer) + ", " + Quote(dir.empty() ? "N" : dir) + ", " + Quote(contract) + ", " +
      Quote(result) + ", " + Quote(leadCard) + ", " + Quote(remarks) + ", " + Quote(Now("%Y-%m-%d 00:00:00")) +
      ", " + Quote(Now("1899-12-30 %H:%M:%S")) + ", " + (erased ? "1" : "0") + ")";
  return Exec(sql);
}

std::mt19937 g_random(1);

// A legal random result, its contract spelt one of the ways the terminals are known to send.
void PlayRandom(const Seat& s, int board) {
  std::uniform_int_distribution<int> pct(0, 99), level(1, 7), strain(0, 4), seat(0, 3), spell(0, 3);
  static const char* const dirs[] = {"N", "E", "S", "W"};
  static const char* const strains[] = {"C", "D", "H", "S", "NT"};
  static const char* const cards[] = {"S2", "HA", "DK", "CQ", "ST", "H7"};
  if (pct(g_random) < 5) {
    Append(s.section, s.table, s.round, board, "", "PASS", "", "", "", false);
    return;
  }
  const int l = level(g_random);
  const std::string st = strains[strain(g_random)];
  std::string contract;
  switch (spell(g_random)) {
    case 0: contract = std::to_string(l) + " " + st; break;
    case 1: contract = std::to_string(l) + st; break;
    case 2: contract = std::to_string(l) + st + "x"; break;
    default: contract = std::to_string(l) + " " + st + " xx"; break;
  }
  // Tricks taken: from 0 to 13, mostly near the contract.
  std::uniform_int_distribution<int> delta(-3, 2);
  int tricks = std::max(0, std::min(13, 6 + l + delta(g_random)));
  const int d = tricks - (6 + l);
  const std::string result = d == 0 ? "=" : (d > 0 ? "+" : "") + std::to_string(d);
  Append(s.section, s.table, s.round, board, dirs[seat(g_random)], contract, result, cards[g_random() % 6], "", false);
}

int g_pace = 1000;

void CheckCommands();

void PlayRounds(int from, int to) {
  for (int round = from; round <= to; ++round)
    for (const auto& s : std::vector<Seat>(g_movement)) {
      if (s.round != round || s.low < 1) continue;
      for (int b = s.low; b <= s.high; ++b) {
        CheckCommands();
        const Seat* now = Find(s.section, s.table, round);  // a movement update may have changed it
        if (now) PlayRandom(*now, b);
        Tick(g_pace);
      }
    }
  Log("PLAYED rounds " + std::to_string(from) + "-" + std::to_string(to));
}

bool g_commandSeen = false;

void CheckCommands() {
  auto rows = Query("SELECT DISTINCT UpdateFromRound FROM Tables WHERE UpdateFromRound <> 0");
  for (const auto& r : rows) {
    const int c = Int(r, "UpdateFromRound");
    if (c >= 1 && c <= 45) {
      LoadMovement(c);
      Log("REPORT movement reloaded from round " + std::to_string(c));
    } else if (c == 997) {
      LoadSettings();
      Log("REPORT settings reloaded");
    } else if (c == 998) {
      Log("REPORT terminals reset");
    } else {
      Log("UNKNOWN command " + std::to_string(c));
    }
    g_commandSeen = true;
  }
  if (!rows.empty()) Exec("UPDATE Tables SET UpdateFromRound = 0");
}

bool AllProcessed() { return Query("SELECT ID FROM ReceivedData WHERE Processed = 0 LIMIT 1").empty(); }

void RunScenario(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    CheckCommands();
    Log("SCENARIO " + line);
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "play") {
      std::string arg;
      words >> arg;
      const std::string range = arg.substr(arg.find('=') + 1);
      const std::size_t dash = range.find('-');
      const int from = std::atoi(range.c_str());
      PlayRounds(from, dash == std::string::npos ? from : std::atoi(range.c_str() + dash + 1));
    } else if (verb == "result") {
      int s = 0, t = 0, r = 0, b = 0;
      std::string dir, rest;
      words >> s >> t >> r >> b >> dir;
      std::getline(words, rest);
      // The contract may hold blanks ("4 S"): the result is the last or second-last word.
      std::vector<std::string> w;
      std::istringstream rw(rest);
      for (std::string x; rw >> x;) w.push_back(x);
      std::string lead, result;
      auto isResult = [](const std::string& x) { return x == "=" || x[0] == '+' || x[0] == '-'; };
      if (w.size() >= 2 && !isResult(w.back()) && isResult(w[w.size() - 2])) {
        lead = w.back();
        w.pop_back();
      }
      if (!w.empty() && isResult(w.back())) {
        result = w.back();
        w.pop_back();
      }
      std::string contract;
      for (const auto& x : w) contract += (contract.empty() ? "" : " ") + x;
      Append(s, t, r, b, dir, contract, result, lead, "", false);
    } else if (verb == "erase") {
      int s = 0, t = 0, r = 0, b = 0;
      words >> s >> t >> r >> b;
      if (!Setting("BM2ScoreCorrection")) Log("REFUSED erase: score correction is off");
      else Append(s, t, r, b, "", "", "", "", "", true);
    } else if (verb == "remark") {
      int s = 0, t = 0, r = 0, b = 0;
      std::string text;
      words >> s >> t >> r >> b;
      std::getline(words >> std::ws, text);
      Append(s, t, r, b, "", "", "", "", text, false);
    } else if (verb == "number") {
      int s = 0, t = 0;
      std::string dir, number, name;
      words >> s >> t >> dir >> number;
      std::getline(words >> std::ws, name);
      if (!Setting("MemberNumbers")) {
        Log("REFUSED number: number entry is off");
        continue;
      }
      Exec("UPDATE PlayerNumbers SET Number = " + Quote(number) + ", Name = " + Quote(name.substr(0, 18)) +
           ", Round = 1, Processed = 0, TimeLog = " + Quote(Now("1899-12-30 %H:%M:%S")) + " WHERE Section = " +
           std::to_string(s) + " AND \"Table\" = " + std::to_string(t) + " AND Direction = " + Quote(dir));
    } else if (verb == "wait") {
      std::string what;
      words >> what;
      if (what == "processed") {
        while (!AllProcessed()) Tick(50);
      } else {
        g_commandSeen = false;
        while (!g_commandSeen) {
          CheckCommands();
          Tick(50);
        }
      }
    } else if (verb == "lock") {
      std::string arg;
      words >> arg;
      const std::string file = arg.substr(arg.find('=') + 1);
      Exec("BEGIN EXCLUSIVE");
      Log("LOCKED");
      while (!FileExists(file)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (g_stop || std::chrono::steady_clock::now() > g_deadline) break;
      }
      Exec("ROLLBACK");
      Log("UNLOCKED");
    } else if (verb == "raw") {
      std::string sql;
      std::getline(words >> std::ws, sql);
      Exec(sql);
    } else if (verb == "exit") {
      int code = 0;
      words >> code;
      End(code, "scenario");
    } else {
      Log("UNKNOWN scenario line: " + line);
    }
  }
}

// The database path and options from the joined command line.
bool ParseCommandLine(const std::string& text, std::string& database, std::set<std::string>& options) {
  std::size_t f = text.find("/f:");
  std::size_t rest = 0;
  if (f != std::string::npos) {
    std::size_t open = text.find('[', f);
    std::size_t close = open == std::string::npos ? open : text.find(']', open);
    if (close == std::string::npos) return false;
    database = text.substr(open + 1, close - open - 1);
    rest = close + 1;
  } else if (text.compare(0, 9, "Duotally ") == 0) {
    std::size_t start = text.find(" Start ");
    if (start == std::string::npos) return false;
    database = text.substr(9, start - 9);
    rest = start;
    options.insert("/r");
  } else {
    return false;
  }
  std::istringstream words(text.substr(rest));
  for (std::string w; words >> w;) {
    if (w == "\"") continue;
    if (w.front() == '"') w.erase(0, 1);
    // "/r/pi" (no blank) is two options.
    for (std::size_t p = 0; p < w.size();) {
      std::size_t next = w.find('/', p + 1);
      if (w.compare(p, 3, "/h:") == 0) next = std::string::npos;
      options.insert(w.substr(p, next - p));
      p = next == std::string::npos ? w.size() : next;
    }
  }
  return !database.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) joined += (i > 1 ? " " : "") + std::string(argv[i]);
  std::set<std::string> options;
  if (!ParseCommandLine(joined, g_database, options)) {
    std::fprintf(stderr, "usage: bcs-standin /f:\"[DATABASE]\" /s /r [/pi] [/h:[1,2]]\n");
    return 2;
  }
  g_log.open(Env("BCS_STANDIN_LOG", g_database + ".standin.log"), std::ios::app);
  for (int i = 1; i < argc; ++i) Log("ARGV " + std::to_string(i) + " " + argv[i]);
  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);
  g_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(Env("BCS_STANDIN_TIMEOUT", "600").c_str()));
  g_pace = std::atoi(Env("BCS_STANDIN_PACE_MS", "1000").c_str());
  g_random.seed(static_cast<unsigned>(std::atoi(Env("BCS_STANDIN_SEED", "1").c_str())));

  if (!FileExists(g_database)) End(2, "no database " + g_database);
  if (sqlite3_open_v2(g_database.c_str(), &g_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) End(2, "cannot open");
  sqlite3_busy_timeout(g_db, 200);
  if (!SchemaMatches()) End(2, "the database does not have the terminal tables");

  const bool reset = options.count("/s") > 0;
  Log(std::string(reset ? "RESET" : "RECOVER") + (options.count("/pi") ? " concurrent" : ""));
  LoadMovement(1);
  LoadSettings();
  if (reset) Exec("UPDATE Tables SET UpdateFromRound = 0, CurrentRound = 1, CurrentBoard = 0");
  if (!reset) {
    // Recover: each table goes on from the last round it sent a result for.
    for (const auto& r : Query("SELECT Section, \"Table\", max(Round) AS Round FROM ReceivedData GROUP BY Section, \"Table\""))
      Log("RECOVER section " + r.at("Section") + " table " + r.at("Table") + " at round " + r.at("Round"));
  }
  Report();

  const std::string scenario = Env("BCS_STANDIN_SCENARIO", g_database + ".scenario");
  if (FileExists(scenario)) {
    std::ifstream in(scenario);
    RunScenario(in);
  } else {
    int rounds = 0;
    for (const auto& s : g_movement) rounds = std::max(rounds, s.round);
    PlayRounds(1, rounds);
  }
  // Everything played: end when told to close at the end of the session, else serve on.
  for (;;) {
    CheckCommands();
    if (Setting("AutoShutDownBPC") && AllProcessed()) End(0, "session complete");
    Tick(100);
  }
}
