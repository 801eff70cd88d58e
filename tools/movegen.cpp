// movegen: builds the standard library of individual movements delivered with the program
// (KVMovements.txt and its manual KVMoveManual.txt), measures every movement with the program's
// own verifier, and refuses to write a library in which any movement breaks a required rule.
//
//   movegen [--out DIR] [--seed N] [--only PLAYERS]
//
// Complete movements (every player partners every other once and meets him twice as an opponent)
// are whist tournaments. They are built cyclically: for 4n + 1 players the players are the
// residues modulo 4n + 1 and round r is the first round shifted by r; for 4n players the residues
// modulo 4n - 1 shift and one player stays put. For a prime 4n + 1 the first round is written
// down from a primitive root; otherwise it is searched for, first among symmetric first rounds
// (tables a, -a against b, -b), then from random starters matched into tables by a depth-first
// search, last by simulated annealing on the differences it covers. Complete movements of more
// than a session's rounds come with a 13-round movement for the same field. Those and every other
// one-winner movement are found by a seeded annealing search over the whole seating, with a fixed
// rotation of sit-outs and a fixed rotation of board sets. Four-winner movements for 8, 9, 16 and
// 25 tables come from four mutually orthogonal Latin squares over the field of that order. The
// same seed always gives the same library.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "setup/modMovementCheck.h"
#include "setup/modMovements.h"

namespace fs = std::filesystem;
using namespace marvolt;

namespace {

using Rng = std::mt19937_64;

// A movement under construction: players 1..P, 0 for nobody; slots N, S, E, W.
struct Seating {
  int P = 0, T = 0, R = 0, S = 0;
  std::vector<std::array<int, 4>> seat;  // [r * T + t], r and t from 0
  std::vector<int> set;                  // [r * T + t], 1..S
  bool sharedSets = false;               // every table plays the round's set (boards duplicated)
  int type = 3;                          // 3: one winner; 4: four winners, directions kept
  std::array<int, 4>& at(int r, int t) { return seat[static_cast<size_t>(r * T + t)]; }
  const std::array<int, 4>& at(int r, int t) const { return seat[static_cast<size_t>(r * T + t)]; }
};

int Mod(int a, int m) { return ((a % m) + m) % m; }

// ---------------------------------------------------------------------------------------------
// Cyclic whist tournaments.

struct Cyclic {
  int m = 0;            // the order of the group
  int m1 = 1, m2 = 0;   // the group Z_m1 x Z_m2 (m1 = 1: the cyclic group Z_m); element a * m2 + b
  bool infinity = false;  // 4n players: point m stays put
  int n = 0;            // tables
  std::vector<int> slot;  // 4n points, table i in slots 4i..4i+3 as N, S, E, W
  std::vector<int> shift;  // per table: the set of round 0 is shift + 1
  int Add(int x, int y) const { return Mod(x / m2 + y / m2, m1) * m2 + Mod(x % m2 + y % m2, m2); }
  int Sub(int x, int y) const { return Mod(x / m2 - y / m2, m1) * m2 + Mod(x % m2 - y % m2, m2); }
};

// Anneals the first round of a cyclic whist tournament: every non-zero difference must come once
// from a partnership and twice from an opposition. The differences are looked up in a table: the
// group arithmetic (two divisions per coordinate) would otherwise be nearly all of the work.
bool AnnealCyclicBase(Cyclic& c, Rng& rng, long iterations) {
  const int m = c.m;
  const int points = m + 1;  // point m stands for the player who stays put
  std::vector<int> diff(static_cast<size_t>(points * points), -1);
  for (int a = 0; a < m; ++a)
    for (int b = 0; b < m; ++b) diff[static_cast<size_t>(a * points + b)] = c.Sub(a, b);
  std::vector<int> pc(static_cast<size_t>(m), 0), oc(static_cast<size_t>(m), 0);
  long cost = 0;
  auto bump = [&](std::vector<int>& v, int target, int a, int b, int delta) {
    const int d1 = diff[static_cast<size_t>(a * points + b)];
    if (d1 < 0) return;
    const int d2 = diff[static_cast<size_t>(b * points + a)];
    for (int d : {d1, d2}) {
      int& x = v[static_cast<size_t>(d)];
      cost -= std::abs(x - target);
      x += delta;
      cost += std::abs(x - target);
    }
  };
  auto table = [&](int i, int delta) {
    const int* s = &c.slot[static_cast<size_t>(4 * i)];
    bump(pc, 1, s[0], s[1], delta);
    bump(pc, 1, s[2], s[3], delta);
    for (int a : {s[0], s[1]})
      for (int b : {s[2], s[3]}) bump(oc, 2, a, b, delta);
  };
  cost = 3L * (m - 1);
  for (int i = 0; i < c.n; ++i) table(i, +1);
  std::uniform_int_distribution<int> pick(0, 4 * c.n - 1);
  std::uniform_real_distribution<double> unit(0, 1);
  const double t0 = 1.5, t1 = 0.05;
  double temp = t0;
  for (long it = 0; it < iterations && cost > 0; ++it) {
    if ((it & 1023) == 0)
      temp = t0 * std::pow(t1 / t0, static_cast<double>(it) / static_cast<double>(iterations));
    const int x = pick(rng), y = pick(rng);
    const int ti = x / 4, tj = y / 4;
    if (x == y || (ti == tj && (x % 4) / 2 == (y % 4) / 2)) continue;  // same pair: nothing changes
    const long before = cost;
    table(ti, -1);
    if (tj != ti) table(tj, -1);
    std::swap(c.slot[static_cast<size_t>(x)], c.slot[static_cast<size_t>(y)]);
    table(ti, +1);
    if (tj != ti) table(tj, +1);
    const long delta = cost - before;
    if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) / temp)) {
      table(ti, -1);
      if (tj != ti) table(tj, -1);
      std::swap(c.slot[static_cast<size_t>(x)], c.slot[static_cast<size_t>(y)]);
      table(ti, +1);
      if (tj != ti) table(tj, +1);
    }
  }
  return cost == 0;
}

// A first round for an odd number of players of the form: table i seats a, -a against b, -b. The
// partnerships then cover the differences 2a and 2b (so every non-zero element once, whenever the
// pairs {a, b} take one element of each {x, -x}), and each table gives the oppositions a - b and
// a + b, each with both signs, twice over. The search is reduced to pairing the classes {x, -x} so
// that the classes of a - b and a + b are all different: a far smaller space than the full first
// round, in which fields such as 33 and 45 players are found quickly. With a player who stays put
// (point m), his table seats him and 0 against b, -b: that gives partners every pair {m, x} once,
// and oppositions of m with everybody and the differences b and -b, twice each; the other classes
// are paired as before.
bool SymmetricBase(Cyclic& c, Rng& rng, long iterations) {
  const int m = c.m;
  // Squaring coordinatewise, a - b and a + b have squares summing to 2a^2 + 2b^2. So if they cover
  // every class once, the sum Q of the squares of all non-zero elements satisfies Q = 2Q, that is
  // Q = 0, or, with a player who stays put, Q = 2b^2 for his table's b. Where that fails (33 and
  // 43 for example) no symmetric first round exists and the search is not started.
  auto square = [&](int x) { return (x / c.m2) * (x / c.m2) % c.m1 * c.m2 + (x % c.m2) * (x % c.m2) % c.m2; };
  int q = 0;
  for (int x = 1; x < m; ++x) q = c.Add(q, square(x));
  bool possible = !c.infinity && q == 0;
  for (int b = 1; b < m && c.infinity && !possible; ++b) possible = c.Add(square(b), square(b)) == q;
  if (!possible) return false;
  // One representative of each class {x, -x}, and each element's class.
  std::vector<int> cls(static_cast<size_t>(m), -1), reps;
  for (int x = 1; x < m; ++x)
    if (cls[static_cast<size_t>(x)] < 0) {
      cls[static_cast<size_t>(x)] = cls[static_cast<size_t>(c.Sub(0, x))] = static_cast<int>(reps.size());
      reps.push_back(x);
    }
  const int k = static_cast<int>(reps.size());  // 2n classes, or 2n - 1 with a player who stays
  const int pairs = k / 2;
  if (k != (c.infinity ? 2 * c.n - 1 : 2 * c.n)) return false;
  std::vector<int> sumCls(static_cast<size_t>(k * k)), diffCls(static_cast<size_t>(k * k));
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const int a = reps[static_cast<size_t>(i)], b = reps[static_cast<size_t>(j)];
      sumCls[static_cast<size_t>(i * k + j)] = i == j ? -1 : cls[static_cast<size_t>(c.Add(a, b))];
      diffCls[static_cast<size_t>(i * k + j)] = i == j ? -1 : cls[static_cast<size_t>(c.Sub(a, b))];
    }
  std::vector<int> order(static_cast<size_t>(k)), count(static_cast<size_t>(k), 0);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  long cost = 0;
  auto bump = [&](int v, int d) {
    int& x = count[static_cast<size_t>(v)];
    cost -= std::max(0, x - 1);
    x += d;
    cost += std::max(0, x - 1);
  };
  auto table = [&](int t, int d) {
    const int i = order[static_cast<size_t>(2 * t)], j = order[static_cast<size_t>(2 * t + 1)];
    bump(sumCls[static_cast<size_t>(i * k + j)], d);
    bump(diffCls[static_cast<size_t>(i * k + j)], d);
  };
  for (int t = 0; t < pairs; ++t) table(t, +1);
  auto single = [&](int d) {
    if (c.infinity) bump(order[static_cast<size_t>(k - 1)], d);
  };
  single(+1);
  std::uniform_int_distribution<int> pick(0, k - 1);
  std::uniform_real_distribution<double> unit(0, 1);
  const double t0 = 1.0, t1 = 0.05;
  double temp = t0;
  for (long it = 0; it < iterations && cost > 0; ++it) {
    if ((it & 1023) == 0)
      temp = t0 * std::pow(t1 / t0, static_cast<double>(it) / static_cast<double>(iterations));
    const int x = pick(rng), y = pick(rng);
    if (x / 2 == y / 2) continue;
    // Position k - 1 (with a player who stays) is the table of its own; the rest are pairs.
    auto exchange = [&] {
      for (int z : {x, y}) (z / 2 < pairs ? table(z / 2, -1) : single(-1));
      std::swap(order[static_cast<size_t>(x)], order[static_cast<size_t>(y)]);
      for (int z : {x, y}) (z / 2 < pairs ? table(z / 2, +1) : single(+1));
    };
    const long before = cost;
    exchange();
    const long delta = cost - before;
    if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) / temp)) exchange();
  }
  if (std::getenv("MOVEGEN_DEBUG")) std::cerr << "symmetric " << c.m1 << "x" << c.m2 << " cost " << cost << "\n";
  if (cost > 0) return false;
  c.slot.clear();
  for (int t = 0; t < pairs; ++t) {
    const int a = reps[static_cast<size_t>(order[static_cast<size_t>(2 * t)])];
    const int b = reps[static_cast<size_t>(order[static_cast<size_t>(2 * t + 1)])];
    for (int y : {a, c.Sub(0, a), b, c.Sub(0, b)}) c.slot.push_back(y);
  }
  if (c.infinity) {
    const int b = reps[static_cast<size_t>(order[static_cast<size_t>(k - 1)])];
    for (int y : {m, 0, b, c.Sub(0, b)}) c.slot.push_back(y);
  }
  return true;
}

// A first round built in two steps. First the partnerships: the non-zero elements are paired so
// that the pairs' differences {x, -x} are all different (a starter; with a player who stays put,
// he partners 0, which costs nothing since every round is a shift). Then the pairs are matched
// into tables by a depth-first search in which each class {x, -x} may come at most twice from
// the four oppositions of a table. Oppositions with the player who stays put count for nothing:
// he meets everybody twice whatever his opponents. A random starter leaves a matching within
// reach often enough that a few hundred starters find 32, 33 and 44 players in seconds, fields
// that the annealing below does not finish.
bool StarterBase(Cyclic& c, Rng& rng, long totalNodes, long nodesPerStarter) {
  const int m = c.m;
  std::vector<int> cls(static_cast<size_t>(m), -1);
  int classes = 0;
  for (int x = 1; x < m; ++x)
    if (cls[static_cast<size_t>(x)] < 0) cls[static_cast<size_t>(x)] = cls[static_cast<size_t>(c.Sub(0, x))] = classes++;
  auto classOf = [&](int a, int b) { return cls[static_cast<size_t>(c.Sub(a, b))]; };
  // A self-inverse element (x = -x, in groups of even order) cannot be the difference of a pair
  // counted twice over; such groups are left to the other searches.
  for (int x = 1; x < m; ++x)
    if (c.Sub(0, x) == x) return false;
  for (int attempt = 0; totalNodes > 0; ++attempt) {
    // The starter, by a randomised depth-first search.
    std::vector<int> mate(static_cast<size_t>(m), -1);
    std::vector<char> usedClass(static_cast<size_t>(classes), 0);
    long budget = 100000;
    std::function<bool()> pairUp = [&]() -> bool {
      if (--budget < 0) return false;
      int x = 1;
      while (x < m && mate[static_cast<size_t>(x)] >= 0) ++x;
      if (x == m) return true;
      std::vector<int> tries;
      for (int y = x + 1; y < m; ++y)
        if (mate[static_cast<size_t>(y)] < 0 && !usedClass[static_cast<size_t>(classOf(x, y))]) tries.push_back(y);
      std::shuffle(tries.begin(), tries.end(), rng);
      for (int y : tries) {
        const int k = classOf(x, y);
        mate[static_cast<size_t>(x)] = y, mate[static_cast<size_t>(y)] = x, usedClass[static_cast<size_t>(k)] = 1;
        if (pairUp()) return true;
        mate[static_cast<size_t>(x)] = mate[static_cast<size_t>(y)] = -1, usedClass[static_cast<size_t>(k)] = 0;
      }
      return false;
    };
    const bool paired = pairUp();
    totalNodes -= 100000 - budget;
    if (!paired) continue;
    std::vector<std::array<int, 2>> pairs;
    for (int x = 1; x < m; ++x)
      if (mate[static_cast<size_t>(x)] > x) pairs.push_back({x, mate[static_cast<size_t>(x)]});
    if (c.infinity) pairs.push_back({m, 0});
    if (static_cast<int>(pairs.size()) != 2 * c.n) return false;
    std::shuffle(pairs.begin(), pairs.end(), rng);

    // The matching of pairs into tables.
    const int np = static_cast<int>(pairs.size());
    std::vector<int> count(static_cast<size_t>(classes), 0), table(static_cast<size_t>(np), -1);
    long nodes = nodesPerStarter;
    std::function<bool()> match = [&]() -> bool {
      if (--nodes < 0) return false;
      int i = 0;
      while (i < np && table[static_cast<size_t>(i)] >= 0) ++i;
      if (i == np) return true;
      for (int j = i + 1; j < np; ++j) {
        if (table[static_cast<size_t>(j)] >= 0) continue;
        std::vector<int> bumped;
        bool fits = true;
        for (int a : pairs[static_cast<size_t>(i)])
          for (int b : pairs[static_cast<size_t>(j)]) {
            if (!fits || a == m || b == m) continue;
            const int k = classOf(a, b);
            if (++count[static_cast<size_t>(k)] > 2) fits = false;
            bumped.push_back(k);
          }
        if (fits) {
          table[static_cast<size_t>(i)] = j, table[static_cast<size_t>(j)] = i;
          if (match()) return true;
          table[static_cast<size_t>(i)] = table[static_cast<size_t>(j)] = -1;
        }
        for (int k : bumped) --count[static_cast<size_t>(k)];
      }
      return false;
    };
    const bool matched = match();
    totalNodes -= nodesPerStarter - nodes;
    if (!matched) continue;
    c.slot.clear();
    for (int i = 0; i < np; ++i) {
      const int j = table[static_cast<size_t>(i)];
      if (j < i) continue;
      for (int y : {pairs[static_cast<size_t>(i)][0], pairs[static_cast<size_t>(i)][1], pairs[static_cast<size_t>(j)][0],
                    pairs[static_cast<size_t>(j)][1]})
        c.slot.push_back(y);
    }
    if (std::getenv("MOVEGEN_DEBUG")) std::cerr << "starter " << c.m1 << "x" << c.m2 << " after " << attempt + 1 << "\n";
    return true;
  }
  return false;
}

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

// For a prime p = 4n + 1 the first round needs no search. With x a primitive root, w = x^n is a
// square root of -1, and table i (0 to n - 1) seats x^i, -x^i against x^(i+n), -x^(i+n). The
// partnerships cover the differences 2 x^j for every j once, that is every non-zero residue once;
// the oppositions cover (1 - w) x^j twice each (1 + w = w (1 - w)), again every residue twice.
bool PrimeBase(Cyclic& c) {
  const int p = c.m;
  if (c.infinity || c.m1 != 1 || !IsPrime(p) || p % 4 != 1) return false;
  int root = 2;
  for (;; ++root) {
    bool primitive = true;
    long v = 1;
    for (int k = 1; k < p - 1 && primitive; ++k) {
      v = v * root % p;
      if (v == 1) primitive = false;
    }
    if (primitive) break;
  }
  std::vector<int> power(static_cast<size_t>(p - 1));
  long v = 1;
  for (int k = 0; k < p - 1; ++k, v = v * root % p) power[static_cast<size_t>(k)] = static_cast<int>(v);
  c.slot.clear();
  for (int i = 0; i < c.n; ++i) {
    const int a = power[static_cast<size_t>(i)], b = power[static_cast<size_t>(i + c.n)];
    for (int y : {a, p - a, b, p - b}) c.slot.push_back(y);
  }
  return true;
}

// Board sets of a cyclic tournament: table i plays set shift(i) + r in round r. A player at point y
// of the first round meets, over the session, the sets shift(table of y) - y + (his number); so the
// translates {shift(i) - y} must not overlap, and the shifts must differ so that no two tables of a
// round share a set.
bool AssignCyclicSets(Cyclic& c, Rng& rng) {
  const int m = c.m;
  c.shift.assign(static_cast<size_t>(c.n), -1);
  std::vector<int> used(static_cast<size_t>(m), 0), shiftUsed(static_cast<size_t>(m), 0);
  std::vector<int> order(static_cast<size_t>(m));
  std::iota(order.begin(), order.end(), 0);
  long budget = 1000000;
  std::function<bool(int)> place = [&](int i) -> bool {
    if (i == c.n) return true;
    if (--budget < 0) return false;
    std::vector<int> tries = order;
    std::shuffle(tries.begin(), tries.end(), rng);
    for (int s : tries) {
      if (shiftUsed[static_cast<size_t>(s)]) continue;
      std::vector<int> marks;
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        const int y = c.slot[static_cast<size_t>(4 * i + k)];
        if (c.infinity && y == m) continue;
        const int v = c.Sub(s, y);
        if (used[static_cast<size_t>(v)]) ok = false;
        else {
          used[static_cast<size_t>(v)] = 1;
          marks.push_back(v);
        }
      }
      if (ok) {
        shiftUsed[static_cast<size_t>(s)] = 1;
        c.shift[static_cast<size_t>(i)] = s;
        if (place(i + 1)) return true;
        shiftUsed[static_cast<size_t>(s)] = 0;
      }
      for (int v : marks) used[static_cast<size_t>(v)] = 0;
    }
    return false;
  };
  return place(0);
}

bool AnnealSets(Seating& s, Rng& rng, long iterations);

// The annealing budget of one try at a first round: enough to solve every field up to 45 players
// that has a solution within reach, and small enough that the whole library builds in minutes.
long CyclicIterations(int m) { return m <= 25 ? 3000000L : 30000000L; }

std::optional<Seating> CyclicWhist(int P, Rng& rng, bool& regular) {
  Cyclic c;
  c.infinity = P % 4 == 0;
  c.m = c.infinity ? P - 1 : P;
  c.n = P / 4;
  // The cyclic group first (its movement is one circuit of seats); where it has no tournament, a
  // product of two cyclic groups.
  std::vector<int> groups = {1};
  for (int a = 2; a * a <= c.m; ++a)
    if (c.m % a == 0 && (c.m / a) % a == 0) groups.push_back(a);
  // Many first rounds are tried, the groups taking turns, until one lets every table play its
  // own set each round (the sets tile the group); a large field's tries cost more, so it gets
  // fewer. The first round found first is kept in case none tiles.
  const int attempts = c.m <= 25 ? 60 : 40;
  // The seating of a first round, developed over the rounds; the table of the player who stays
  // put becomes table 1.
  auto develop = [P](Cyclic b, bool withShifts) {
    if (!withShifts) {
      b.shift.resize(static_cast<size_t>(b.n));
      for (int i = 0; i < b.n; ++i) b.shift[static_cast<size_t>(i)] = i;
    }
    if (b.infinity) {
      const auto it = std::find(b.slot.begin(), b.slot.end(), b.m);
      const int ti = static_cast<int>(it - b.slot.begin()) / 4;
      for (int k = 0; k < 4; ++k) std::swap(b.slot[static_cast<size_t>(k)], b.slot[static_cast<size_t>(4 * ti + k)]);
      std::swap(b.shift[0], b.shift[static_cast<size_t>(ti)]);
    }
    Seating s;
    s.P = P;
    s.T = b.n;
    s.R = b.m;
    s.S = b.m;
    s.seat.resize(static_cast<size_t>(s.R * s.T));
    s.set.resize(static_cast<size_t>(s.R * s.T));
    for (int r = 0; r < s.R; ++r)
      for (int t = 0; t < s.T; ++t) {
        for (int k = 0; k < 4; ++k) {
          const int y = b.slot[static_cast<size_t>(4 * t + k)];
          s.at(r, t)[static_cast<size_t>(k)] = (b.infinity && y == b.m) ? P : b.Add(y, r) + 1;
        }
        s.set[static_cast<size_t>(r * s.T + t)] = b.Add(b.shift[static_cast<size_t>(t)], r) + 1;
      }
    return s;
  };
  std::optional<Seating> untiled;  // sets found by a search instead, or failing that none yet
  bool untiledSets = false;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    c.m1 = c.m <= 25 ? groups[static_cast<size_t>(attempt * static_cast<int>(groups.size()) / attempts)]
                     : groups[static_cast<size_t>(attempt) % groups.size()];
    c.m2 = c.m / c.m1;
    c.slot.clear();
    if (c.infinity) {
      for (int y = 0; y <= c.m; ++y) c.slot.push_back(y);  // point m is the one that stays
    } else {
      for (int y = 1; y < c.m; ++y) c.slot.push_back(y);  // point 0 sits out
    }
    std::shuffle(c.slot.begin(), c.slot.end(), rng);
    // The primitive-root first round is always the same; later tries look for others. Symmetric
    // first rounds are quick to find but seldom tile, so starters come first.
    const bool based = (attempt == 0 && PrimeBase(c)) ||
                       StarterBase(c, rng, c.m <= 25 ? 5000000L : 200000000L, 2000000L) ||
                       SymmetricBase(c, rng, 2000000L) || AnnealCyclicBase(c, rng, CyclicIterations(c.m));
    if (std::getenv("MOVEGEN_DEBUG")) std::cerr << "group " << c.m1 << "x" << c.m2 << " base " << based << "\n";
    if (!based) continue;
    const bool tiled = AssignCyclicSets(c, rng);
    if (std::getenv("MOVEGEN_DEBUG")) std::cerr << " tiled " << tiled << "\n";
    if (tiled) {
      regular = c.m1 == 1;
      return develop(c, true);
    }
    // Where the shifted sets do not tile, the sets may still be dealt out by a search; the first
    // round is kept for the fallback either way.
    if (!untiledSets) {
      Seating s = develop(c, false);
      untiledSets = AnnealSets(s, rng, 1000000L);
      if (untiledSets || !untiled) untiled = s;
    }
  }
  if (!untiled) return std::nullopt;
  Seating s = *untiled;
  if (!untiledSets) {
    // Few tables leave no way to give each table its own boards and every board the same number
    // of plays (with 8 players each set would have to be played by the two tables of one round).
    // Then every table plays the round's set, from duplicated boards.
    for (int r = 0; r < s.R; ++r)
      for (int t = 0; t < s.T; ++t) s.set[static_cast<size_t>(r * s.T + t)] = r + 1;
    s.sharedSets = true;
  }
  regular = false;
  return s;
}

// Board sets for a fixed seating: swaps the sets of two table-rounds (which keeps every set's
// number of plays) until nobody meets a set twice and no round has a set at two tables.
bool AnnealSets(Seating& s, Rng& rng, long iterations) {
  const size_t cells = static_cast<size_t>(s.R * s.T), S1 = static_cast<size_t>(s.S + 1);
  std::vector<int> byPlayer(static_cast<size_t>(s.P + 1) * S1, 0), byRound(static_cast<size_t>(s.R) * S1, 0);
  long cost = 0;
  auto bump = [&](int& v, int d) {
    cost -= std::max(0, v - 1);
    v += d;
    cost += std::max(0, v - 1);
  };
  auto cell = [&](size_t i, int d) {
    const int set = s.set[i];
    bump(byRound[(i / static_cast<size_t>(s.T)) * S1 + static_cast<size_t>(set)], d);
    for (int p : s.seat[i]) bump(byPlayer[static_cast<size_t>(p) * S1 + static_cast<size_t>(set)], d);
  };
  for (size_t i = 0; i < cells; ++i) cell(i, +1);
  std::uniform_int_distribution<size_t> pick(0, cells - 1);
  std::uniform_real_distribution<double> unit(0, 1);
  for (long it = 0; it < iterations && cost > 0; ++it) {
    const double temp = 1.0 * std::pow(0.05, static_cast<double>(it) / static_cast<double>(iterations));
    const size_t a = pick(rng), b = pick(rng);
    if (s.set[a] == s.set[b]) continue;
    const long before = cost;
    cell(a, -1), cell(b, -1);
    std::swap(s.set[a], s.set[b]);
    cell(a, +1), cell(b, +1);
    const long delta = cost - before;
    if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) / temp)) {
      cell(a, -1), cell(b, -1);
      std::swap(s.set[a], s.set[b]);
      cell(a, +1), cell(b, +1);
    }
  }
  return cost == 0;
}

// ---------------------------------------------------------------------------------------------
// Annealing search for any field: T tables, R rounds, S sets. The players P - 4T who do not fit at
// the tables sit out in a fixed rotation (round r: the next P - 4T players after those of round
// r - 1), so every player sits out as evenly as the numbers allow at every point of the session.
// Table t plays set t + r (cyclically) in round r, so every set is played equally often.

int SitOutStart(int P, int T, int r) { return ((P - 4 * T) * r) % P; }

struct SearchResult {
  Seating seating;
  long hard = 0;  // broken required rules left (0: usable)
  long soft = 0;
};

SearchResult AnnealSeating(int P, int T, int R, int S, Rng& rng, long iterations, bool shared = false) {
  const int out = P - 4 * T;
  Seating s;
  s.P = P;
  s.T = T;
  s.R = R;
  s.S = S;
  s.seat.resize(static_cast<size_t>(R * T));
  s.set.resize(static_cast<size_t>(R * T));
  for (int r = 0; r < R; ++r) {
    std::vector<int> playing;
    const int start = SitOutStart(P, T, r);
    for (int k = out; k < P; ++k) playing.push_back(Mod(start + k, P) + 1);
    std::shuffle(playing.begin(), playing.end(), rng);
    for (int t = 0; t < T; ++t) {
      for (int k = 0; k < 4; ++k) s.at(r, t)[static_cast<size_t>(k)] = playing[static_cast<size_t>(4 * t + k)];
      // With S = T or S = R the sets move down one table a round; with more sets than that they
      // are dealt out in turn, which still gives every set the same number of plays when S
      // divides the number of table-rounds.
      const int dealt = (S == T || S == R) ? Mod(t + r, S) : Mod(r * T + t, S);
      s.set[static_cast<size_t>(r * T + t)] = shared ? r + 1 : dealt + 1;
    }
  }
  s.sharedSets = shared;

  // Far above any sum of squared opponent counts (about 1000 from 80 players on), so that the
  // broken rules can be read back from the total.
  const long kHard = 1000000000L;
  const size_t W = static_cast<size_t>(P + 1);
  std::vector<int> partner(W * W, 0), opp(W * W, 0), seen(W * static_cast<size_t>(S + 1), 0);
  long hard = 0, soft = 0;
  auto pairIndex = [W](int a, int b) { return static_cast<size_t>(std::min(a, b)) * W + static_cast<size_t>(std::max(a, b)); };
  auto bumpPartner = [&](int a, int b, int d) {
    int& v = partner[pairIndex(a, b)];
    hard -= std::max(0, v - 1);
    v += d;
    hard += std::max(0, v - 1);
  };
  auto bumpOpp = [&](int a, int b, int d) {
    int& v = opp[pairIndex(a, b)];
    hard -= std::max(0, v - 2);
    soft -= static_cast<long>(v) * v;
    v += d;
    hard += std::max(0, v - 2);
    soft += static_cast<long>(v) * v;
  };
  auto bumpSet = [&](int p, int set, int d) {
    int& v = seen[static_cast<size_t>(p) * static_cast<size_t>(S + 1) + static_cast<size_t>(set)];
    hard -= std::max(0, v - 1);
    v += d;
    hard += std::max(0, v - 1);
  };
  auto table = [&](int r, int t, int d) {
    const auto& q = s.at(r, t);
    bumpPartner(q[0], q[1], d);
    bumpPartner(q[2], q[3], d);
    for (int a : {q[0], q[1]})
      for (int b : {q[2], q[3]}) bumpOpp(a, b, d);
    const int set = s.set[static_cast<size_t>(r * T + t)];
    for (int p : q) bumpSet(p, set, d);
  };
  for (int r = 0; r < R; ++r)
    for (int t = 0; t < T; ++t) table(r, t, +1);

  auto total = [&] { return hard * kHard + soft; };
  std::uniform_int_distribution<int> pickRound(0, R - 1), pickSlot(0, 4 * T - 1);
  std::uniform_real_distribution<double> unit(0, 1);
  const double t0 = 3.0, t1 = 0.08;
  long best = total();
  Seating bestSeating = s;
  auto swapSlots = [&](int r, int x, int y) {
    std::swap(s.at(r, x / 4)[static_cast<size_t>(x % 4)], s.at(r, y / 4)[static_cast<size_t>(y % 4)]);
  };
  for (long it = 0; it < iterations; ++it) {
    const double temp = t0 * std::pow(t1 / t0, static_cast<double>(it) / static_cast<double>(iterations));
    const int r = pickRound(rng), x = pickSlot(rng), y = pickSlot(rng);
    const int ti = x / 4, tj = y / 4;
    if (ti != tj && !shared && (it & 7) == 0) {
      // Two tables of a round exchange their sets: every set keeps its number of plays.
      const long before = total();
      auto exchange = [&] {
        table(r, ti, -1), table(r, tj, -1);
        std::swap(s.set[static_cast<size_t>(r * T + ti)], s.set[static_cast<size_t>(r * T + tj)]);
        table(r, ti, +1), table(r, tj, +1);
      };
      exchange();
      const long delta = total() - before;
      if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) / temp)) exchange();
      else if (total() < best) {
        best = total();
        bestSeating = s;
      }
      continue;
    }
    if (x == y || (ti == tj && (x % 4) / 2 == (y % 4) / 2)) continue;
    const long before = total();
    table(r, ti, -1);
    if (tj != ti) table(r, tj, -1);
    swapSlots(r, x, y);
    table(r, ti, +1);
    if (tj != ti) table(r, tj, +1);
    const long delta = total() - before;
    if (delta > 0 && unit(rng) >= std::exp(-static_cast<double>(delta) / temp)) {
      table(r, ti, -1);
      if (tj != ti) table(r, tj, -1);
      swapSlots(r, x, y);
      table(r, ti, +1);
      if (tj != ti) table(r, tj, +1);
    } else if (total() < best) {
      best = total();
      bestSeating = s;
    }
  }
  SearchResult result;
  result.seating = bestSeating;
  result.hard = best / kHard;
  result.soft = best % kHard;
  return result;
}

// ---------------------------------------------------------------------------------------------
// North-South / East-West balance: exchanging the two pairs of a table-round changes nobody's
// partners, opponents or boards, so it is free to use for evening out each player's directions.

void BalanceDirections(Seating& s, const std::vector<bool>& flippable, Rng& rng) {
  std::vector<int> bias(static_cast<size_t>(s.P + 1), 0);  // N-S rounds minus E-W rounds
  for (int r = 0; r < s.R; ++r)
    for (int t = 0; t < s.T; ++t) {
      const auto& q = s.at(r, t);
      ++bias[static_cast<size_t>(q[0])], ++bias[static_cast<size_t>(q[1])];
      --bias[static_cast<size_t>(q[2])], --bias[static_cast<size_t>(q[3])];
    }
  auto cost = [&](int p) { const long b = bias[static_cast<size_t>(p)]; return b * b; };
  std::vector<int> cells;
  for (int i = 0; i < s.R * s.T; ++i)
    if (flippable[static_cast<size_t>(i)]) cells.push_back(i);
  for (int pass = 0; pass < 200; ++pass) {
    std::shuffle(cells.begin(), cells.end(), rng);
    bool improved = false;
    for (int i : cells) {
      auto& q = s.seat[static_cast<size_t>(i)];
      long before = 0, after = 0;
      for (int p : q) before += cost(p);
      for (int k = 0; k < 4; ++k) bias[static_cast<size_t>(q[static_cast<size_t>(k)])] += k < 2 ? -2 : 2;
      for (int p : q) after += cost(p);
      if (after < before || (after == before && pass < 100 && (rng() & 1))) {
        q = {q[2], q[3], q[0], q[1]};
        if (after < before) improved = true;
      } else {
        for (int k = 0; k < 4; ++k) bias[static_cast<size_t>(q[static_cast<size_t>(k)])] -= k < 2 ? -2 : 2;
      }
    }
    if (!improved && pass >= 100) break;
  }
}

// ---------------------------------------------------------------------------------------------
// Library entries.

struct Entry {
  std::string reference;
  std::string description;  // the short description of the title
  Movement move;
  MovementMeasures measures;
  std::string howItRuns;  // plain words for the manual
  bool cyclic = false;
  bool duplicatedBoards = false;  // every table plays the round's set
};

int BoardsPerSet(int S, int R) {
  const int aim = static_cast<int>(std::lround(27.0 / R));
  return std::max(1, std::min(50 / S, aim));
}

Movement ToMovement(const Seating& s, const std::string& title) {
  Movement m;
  m.title = title;
  m.type = s.type;
  m.tables = s.T;
  m.rounds = s.R;
  m.players = s.P;
  m.boardsPerSet = BoardsPerSet(s.S, s.R);
  m.boards = s.S * m.boardsPerSet;
  for (int r = 0; r < s.R; ++r)
    for (int t = 0; t < s.T; ++t) {
      for (int k = 0; k < 4; ++k) m.Seat(k + 1, r + 1, t + 1) = static_cast<uint8_t>(s.at(r, t)[static_cast<size_t>(k)]);
      m.Seat(kSlotSet, r + 1, t + 1) = static_cast<uint8_t>(s.set[static_cast<size_t>(r * s.T + t)]);
    }
  return m;
}

std::string Plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string SeatName(int t, int k) { return std::to_string(t + 1) + "NSEW"[k]; }

// The circuit of a cyclic movement: the seat of each player in round 2 as seen from his seat in
// round 1 (every round repeats the same step).
std::string CircuitText(const Seating& s) {
  std::ostringstream o;
  bool first = true;
  for (int t = 0; t < s.T; ++t)
    for (int k = 0; k < 4; ++k) {
      const int p = s.at(0, t)[static_cast<size_t>(k)];
      if (p == s.P && s.P % 4 == 0) continue;
      for (int t2 = 0; t2 < s.T; ++t2)
        for (int k2 = 0; k2 < 4; ++k2)
          if (s.at(1, t2)[static_cast<size_t>(k2)] == p) {
            o << (first ? "" : ", ") << SeatName(t, k) << " to " << SeatName(t2, k2);
            first = false;
          }
    }
  return o.str();
}

std::string SitOutText(int P, int T, int R) {
  const int out = P - 4 * T;
  if (out == 0) return "Nobody sits out.";
  std::ostringstream o;
  o << (out == 1 ? "One player sits out" : Plural(out, "player", "players") + " sit out") << " each round, in turn: ";
  const int shown = std::min(R, 3);
  for (int r = 0; r < shown; ++r) {
    o << (r ? "; " : "") << "round " << r + 1 << " ";
    for (int k = 0; k < out; ++k) o << (k ? (k + 1 == out ? " and " : ", ") : "") << Mod(SitOutStart(P, T, r) + k, P) + 1;
  }
  o << (R > shown ? "; and so on, counting on from the last player sitting out and going from " +
                        std::to_string(P) + " back to 1."
                  : ".");
  return o.str();
}

std::string BalanceLines(const Entry& e) {
  const MovementMeasures& x = e.measures;
  std::ostringstream o;
  o << "Partners: " << (x.complete ? "every player partners every other player exactly once"
                                   : "no two players partner more than once")
    << " (" << x.partnerPairs << " partnerships, " << x.partnerRepeats << " repeated)\r\n";
  o << "Opponents: any two players meet as opponents " << x.opponentMin
    << (x.opponentMin == x.opponentMax ? "" : " to " + std::to_string(x.opponentMax)) << " times\r\n";
  o << "Sit-outs: " << (x.sitOutMax == 0 ? std::string("none")
                                          : std::to_string(x.sitOutMin) +
                                                (x.sitOutMin == x.sitOutMax ? "" : " or " + std::to_string(x.sitOutMax)) +
                                                (x.sitOutMax == 1 ? " round per player" : " rounds per player"))
    << "\r\n";
  if (x.fixedDirections)
    o << "N-S/E-W: every player keeps one direction all session\r\n";
  else
    o << "N-S/E-W: each player's North-South and East-West rounds differ by at most " << x.nsEwImbalance << "\r\n";
  o << "Boards: each board is played " << x.playsMin << " times\r\n";
  return o.str();
}

std::string ManualSection(const Entry& e) {
  const Movement& m = e.move;
  std::ostringstream o;
  o << "[" << e.reference << "]\r\n\r\n";
  o << e.move.players << " players, " << Plural(m.tables, "table", "tables") << ", " << Plural(m.rounds, "round", "rounds")
    << ", " << m.boards << " boards in " << m.Sets() << " sets of " << m.boardsPerSet
    << (m.type == 4 ? ". Four winners (I-4): North, South, East and West are ranked as four fields.\r\n"
                    : ". One winner (I-1).\r\n");
  o << BalanceLines(e);
  o << "COMMENT:\r\n";
  std::istringstream words(e.howItRuns);
  std::string line;
  while (std::getline(words, line)) o << line << "\r\n";
  return o.str();
}

std::string Ref(int P, char letter) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "V%03d%c", P, letter);
  return buf;
}

std::optional<Entry> CompleteEntry(int P, Rng& rng) {
  bool regular = false;
  std::optional<Seating> s = CyclicWhist(P, rng, regular);
  // A search over the whole seating with the rounds of a complete movement does not finish in any
  // reasonable time beyond about 28 players; the caller offers a shorter movement instead.
  if (!s) return std::nullopt;
  // Only the table of the player who stays put needs turning round; elsewhere the circuit already
  // gives everybody his share of both directions.
  std::vector<bool> flippable(static_cast<size_t>(s->R * s->T), false);
  if (P % 4 == 0)
    for (int r = 0; r < s->R; ++r) flippable[static_cast<size_t>(r * s->T)] = true;
  BalanceDirections(*s, flippable, rng);

  Entry e;
  e.reference = Ref(P, 'C');
  e.cyclic = regular;
  e.duplicatedBoards = s->sharedSets;
  e.description = "Complete: everyone partners everyone once, opponents twice";
  e.move = ToMovement(*s, "[" + e.reference + "] " + e.description);
  std::ostringstream how;
  how << "Over the " << s->R << " rounds every player partners each of the other " << P - 1
      << " players once and meets each of them twice as an opponent.\n";
  if (regular) {
    if (P % 4 == 0) {
      how << "Player " << P << " stays at table 1 all session; the others follow one fixed circuit of seats, "
          << "moving after each round " << CircuitText(*s) << ". "
          << "At table 1 the North-South and East-West players change over in some rounds so that everyone "
          << "sits in both directions equally; the table cards show each round's seats.\n";
    } else {
      how << "In round r player r sits out. Every player follows the same circuit of seats, moving after each "
          << "round " << CircuitText(*s) << "; the player who has just sat out comes in at the seat of the "
          << "player who now sits out.\n";
    }
    how << "The board sets move down one set per round at every table, so each table plays its sets in "
        << "order.\n";
  } else if (s->sharedSets) {
    how << (P % 4 == 0 ? "Player " + std::to_string(P) + " stays at table 1. " : SitOutText(P, s->T, s->R) + " ")
        << "The players move as the table cards show.\n";
  } else {
    how << SitOutText(P, s->T, s->R) << " Players move as the table cards show; there is no single circuit.\n";
  }
  if (s->sharedSets)
    how << "Every table plays the same set in a round (set r in round r), so the boards must be duplicated, "
        << "one copy for each table.\n";
  e.howItRuns = how.str();
  return e;
}

std::optional<Entry> SearchedEntry(int P, int R, char letter, Rng& rng) {
  const int T = P / 4;
  const int S = std::max(T, R);
  std::optional<Seating> s;
  // More sets than rounds leave each player room to miss some: the fallback when every player
  // would otherwise have to meet every set. The fewest sets that divide the table-rounds give
  // each board the most plays.
  auto spareSets = [T](int rounds) {
    for (int S2 = std::max(T, rounds) + 1; S2 <= 50; ++S2)
      if ((rounds * T) % S2 == 0 && (rounds * T) / S2 >= 2) return S2;
    return 0;
  };
  int spare = spareSets(R);
  // A round fewer may divide better (24 players: 13 rounds leave 26 sets played 3 times, 12
  // rounds 18 sets played 4 times); then the spare sets are left to the caller's next try.
  if (spare && R - 1 >= 7 && spareSets(R - 1) && (R - 1) * T / spareSets(R - 1) > R * T / spare) spare = 0;
  long iterations = 4000000L + 100000L * P;
  // Spare sets leave each board fewer plays, which makes for coarse match points, so a field of
  // four tables or more gets a few longer tries without them first.
  const int plainTries = T <= 3 ? 2 : 4;
  for (int attempt = 0; attempt < 6 && !s; ++attempt) {
    if (attempt >= plainTries && !spare && T > 3) break;
    // A small field may leave no way to give each table its own boards; after a few tries its
    // tables share the round's set instead.
    const bool shared = T <= 3 && attempt >= 3;
    const int sets = shared ? R : (attempt >= plainTries && spare ? spare : S);
    SearchResult r = AnnealSeating(P, T, R, sets, rng, iterations, shared);
    if (std::getenv("MOVEGEN_DEBUG")) std::cerr << P << " attempt " << attempt << " hard " << r.hard << "\n";
    if (r.hard == 0) s = r.seating;
    iterations += iterations / 2;
  }
  if (!s) return std::nullopt;
  BalanceDirections(*s, std::vector<bool>(static_cast<size_t>(s->R * s->T), true), rng);
  Entry e;
  e.reference = Ref(P, letter);
  e.duplicatedBoards = s->sharedSets;
  const int out = P - 4 * T;
  e.description = std::to_string(R) + " rounds" +
                  (out == 0 ? ", nobody sits out" : ", " + std::to_string(out) + " sit" + (out == 1 ? "s" : "") + " out each round");
  e.move = ToMovement(*s, "[" + e.reference + "] " + e.description);
  std::ostringstream how;
  how << SitOutText(P, T, R) << "\n";
  how << "No two players partner twice; players move as the table cards show (there is no single circuit).\n";
  if (s->sharedSets)
    how << "Every table plays the same set in a round (set r in round r), so the boards must be duplicated, "
        << "one copy for each table.\n";
  else if (s->S != S)
    how << "The " << s->S << " sets are handed out in turn: table 1 plays set 1 in round 1, table 2 set 2, and so "
        << "on, continuing from round to round.\n";
  else if (S == T)
    how << "Every round all " << S << " sets are in play, one at each table, moving down one table per round, so "
        << "the boards stay level if the session is cut short.\n";
  else
    how << "Table t plays set t in round 1 and the sets move down one table per round.\n";
  e.howItRuns = how.str();
  return e;
}

// ---------------------------------------------------------------------------------------------
// Four-winner movements. Every player keeps his direction, so North meets only East and West as
// opponents and partners only South. With q tables, table t and round r (both read as elements of
// the field of q elements) seat North t, South t + a1 r, East t + a2 r and West t + a3 r and play
// set t + a4 r, for four different non-zero a. Any two of these five coordinates fix the table and
// the round, so no two players partner twice or meet twice, nobody meets a set twice, and each
// round has every set in play once. That needs q >= 5; for a prime q the built-in Prime movement
// already does this, so the library adds the prime powers 8, 9, 16 and 25.

// The field of q = p^k elements: element i holds its coefficients as base-p digits.
struct GaloisField {
  int p = 0, k = 0, q = 0;
  std::vector<int> expTable, logTable;
  int Add(int a, int b) const {
    int sum = 0;
    for (int place = 1; place < q; place *= p) sum += ((a / place % p + b / place % p) % p) * place;
    return sum;
  }
  int Mul(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    return expTable[static_cast<size_t>((logTable[static_cast<size_t>(a)] + logTable[static_cast<size_t>(b)]) % (q - 1))];
  }
};

// Finds a primitive polynomial of degree k over Z_p by trying each monic one until the powers of
// x run through every non-zero element.
std::optional<GaloisField> MakeField(int q) {
  GaloisField f;
  f.q = q;
  for (int p = 2; p <= q; ++p)
    if (q % p == 0) {
      f.p = p;
      break;
    }
  for (int v = q; v > 1; v /= f.p) {
    if (v % f.p != 0) return std::nullopt;  // not a prime power
    ++f.k;
  }
  for (int low = 0; low < q; ++low) {  // x^k = -(the low part), the low part's digits in low
    f.expTable.assign(static_cast<size_t>(q - 1), 0);
    f.logTable.assign(static_cast<size_t>(q), -1);
    int x = 1;
    bool primitive = true;
    for (int e = 0; e < q - 1 && primitive; ++e) {
      if (f.logTable[static_cast<size_t>(x)] >= 0) primitive = false;
      f.expTable[static_cast<size_t>(e)] = x;
      f.logTable[static_cast<size_t>(x)] = e;
      // Multiply by x: shift the digits up; the top digit d becomes d * x^k = d * -(low).
      const int top = x / (q / f.p);
      int shifted = (x % (q / f.p)) * f.p;
      for (int place = 1; place < q; place *= f.p) {
        const int digit = (shifted / place % f.p + f.p - top * (low / place % f.p) % f.p) % f.p;
        shifted += (digit - shifted / place % f.p) * place;
      }
      x = shifted;
    }
    if (primitive && x == 1) return f;
  }
  return std::nullopt;
}

std::optional<Entry> FourWinnerEntry(int q) {
  const std::optional<GaloisField> f = MakeField(q);
  if (!f || q < 5) return std::nullopt;
  Seating s;
  s.P = 4 * q;
  s.T = q;
  s.R = std::min(q, 13);
  s.S = q;
  s.type = 4;
  s.seat.resize(static_cast<size_t>(s.R * s.T));
  s.set.resize(static_cast<size_t>(s.R * s.T));
  const std::array<int, 4> a = {f->expTable[0], f->expTable[1], f->expTable[2], f->expTable[3]};
  for (int r = 0; r < s.R; ++r)
    for (int t = 0; t < s.T; ++t) {
      auto at = [&](int i) { return f->Add(t, f->Mul(a[static_cast<size_t>(i)], r)); };
      s.at(r, t) = {t + 1, q + 1 + at(0), 2 * q + 1 + at(1), 3 * q + 1 + at(2)};
      s.set[static_cast<size_t>(r * s.T + t)] = 1 + at(3);
    }
  Entry e;
  e.reference = Ref(s.P, 'F');
  e.description = "Four winners, " + std::to_string(s.R) + " rounds: everyone keeps his direction";
  e.move = ToMovement(s, "[" + e.reference + "] " + e.description);
  std::ostringstream how;
  how << "Players 1 to " << q << " sit North, " << q + 1 << " to " << 2 * q << " South, " << 2 * q + 1 << " to "
      << 3 * q << " East and " << 3 * q + 1 << " to " << 4 * q << " West, and keep that direction all session, so "
      << "each direction is ranked as a field of its own. North players stay at their tables (player t at table "
      << "t); South, East and West players move to a new table each round as the table cards show, never "
      << "visiting a table twice. Nobody partners the same player twice, and any two players meet as opponents "
      << "at most once. Every round has all " << q << " sets in play, one at each table, and no player meets a set "
      << "twice.\n";
  e.howItRuns = how.str();
  return e;
}

// Rounds for a field that cannot be complete: a whole number of sit-outs each if 7 to 13 rounds
// allow it, else 13; small fields play more rounds so the session still has enough boards.
int ChooseRounds(int P) {
  const int out = P % 4;
  if (P <= 13) return P - 2;
  if (out == 0) return 13;
  for (int R = 13; R >= 7; --R)
    if ((out * R) % P == 0) return R;
  return 13;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outDir = "data";
  uint64_t seed = 20240601;
  int only = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) outDir = argv[++i];
    else if (a == "--seed" && i + 1 < argc) seed = std::stoull(argv[++i]);
    else if (a == "--only" && i + 1 < argc) only = std::stoi(argv[++i]);
    else {
      std::cerr << "Usage: movegen [--out DIR] [--seed N] [--only PLAYERS]\n";
      return 2;
    }
  }
  std::vector<Entry> entries;
  bool failed = false;
  for (int P = 8; P <= 100; ++P) {
    if (only && P != only) continue;
    // Each field gets its own generator so that one field's search does not move another's.
    Rng rng(seed * 1000003ULL + static_cast<uint64_t>(P));
    std::vector<std::optional<Entry>> made;
    const bool completeField = P <= 45 && (P % 4 == 0 || P % 4 == 1);
    std::optional<Entry> complete = completeField ? CompleteEntry(P, rng) : std::nullopt;
    if (completeField && !complete) std::cerr << P << " players: no complete movement found; a shorter one instead\n";
    const bool found = complete.has_value();
    const bool duplicated = found && complete->duplicatedBoards;
    if (found) made.push_back(std::move(complete));
    // A complete movement of more than about 20 rounds is more than a session, and one that needs
    // duplicated boards is not for every club; those fields also get a session-sized movement
    // (where it can do without duplicated boards). A field whose search stalls short of every
    // rule is given a round fewer.
    if (!found || P >= 24 || duplicated) {
      std::optional<Entry> entry;
      for (int R = ChooseRounds(P); !entry && R >= std::min(7, ChooseRounds(P)); --R) {
        entry = SearchedEntry(P, R, 'A', rng);
        if (!entry) std::cerr << P << " players: nothing found in " << R << " rounds\n";
      }
      if (found && entry && entry->duplicatedBoards) entry.reset();
      if (!found || entry) made.push_back(std::move(entry));
    }
    if (P % 4 == 0 && (P / 4 == 8 || P / 4 == 9 || P / 4 == 16 || P / 4 == 25)) made.push_back(FourWinnerEntry(P / 4));
    for (auto& e : made) {
      if (!e) {
        std::cerr << P << " players: no movement found\n";
        failed = true;
        continue;
      }
      e->measures = MeasureMovement(e->move);
      const std::string problem = e->measures.RequiredProblem();
      if (!problem.empty() || e->measures.opponentMax > 2) {
        std::cerr << e->reference << ": " << (problem.empty() ? "opponents meet more than twice" : problem) << "\n";
        failed = true;
      }
      std::cerr << MovementMeasuresLine(e->reference, e->move, e->measures) << "\n";
      entries.push_back(std::move(*e));
    }
  }
  if (failed) {
    std::cerr << "movegen: library not written\n";
    return 1;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.move.players != b.move.players ? a.move.players < b.move.players : a.reference > b.reference;
  });
  std::string library, manual;
  for (const Entry& e : entries) {
    library += MovementBlockText(e.move);
    manual += ManualSection(e);
  }
  fs::create_directories(outDir);
  std::ofstream(outDir / "KVMovements.txt", std::ios::binary) << library;
  std::ofstream(outDir / "KVMoveManual.txt", std::ios::binary) << manual;
  std::cout << MovementMeasuresHeading() << "\n";
  for (const Entry& e : entries) std::cout << MovementMeasuresLine(e.reference, e.move, e.measures) << "\n";
  return 0;
}
