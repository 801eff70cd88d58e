#include "scoring/Rounding.h"

#include <charconv>
#include <cmath>

namespace marvolt {

namespace {

enum class TieRule { AwayFromZero, Even, Up, Down };

// A finite number as the shortest decimal that reads back as it: digits x 10^exponent. Match
// points are rounded for every line of every board, so this stays off the heap.
struct Decimal {
  bool negative = false;
  char digits[32] = {};  // no leading zero
  int count = 0;
  int exponent = 0;
};

template <class T>
Decimal ToDecimal(T x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  Decimal d;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int exp10 = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp10);
  d.exponent = exp10 - (d.count - 1);
  return d;
}

const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

double RoundDecimal(const Decimal& d, double original, int k, TieRule rule) {
  if (k < 0) k = 0;
  if (k > 15) k = 15;
  int shift = d.exponent + k;  // digits x 10^shift = value x 10^k
  if (shift >= 0) return original;  // already has at most k decimals
  int drop = -shift;
  int keep = d.count - drop;      // digits kept; none (or fewer) when the value is below 10^-k
  if (keep > 17) return original;  // beyond anything scoring holds
  int64_t n = 0;
  for (int i = 0; i < keep; ++i) n = n * 10 + (d.digits[i] - '0');
  int first = 0;  // the first dropped digit
  bool restNonZero = false;
  if (keep < 0) {
    restNonZero = true;  // every digit lies below the first dropped place
  } else {
    first = keep < d.count ? d.digits[keep] - '0' : 0;
    for (int i = keep + 1; i < d.count; ++i)
      if (d.digits[i] != '0') restNonZero = true;
  }
  bool up;  // increase the magnitude
  if (first > 5 || (first == 5 && restNonZero)) {
    up = true;
  } else if (first < 5) {
    up = false;
  } else {
    switch (rule) {
      case TieRule::Even: up = (n % 2) != 0; break;
      case TieRule::Up: up = !d.negative; break;
      case TieRule::Down: up = d.negative; break;
      default: up = true; break;
    }
  }
  if (up) ++n;
  double v = static_cast<double>(n) / kPow10[k];
  return d.negative && n != 0 ? -v : v;
}

template <class T>
double Round(T x, int k, TieRule rule) {
  if (!std::isfinite(x) || x == 0) return static_cast<double>(x);
  return RoundDecimal(ToDecimal(x), static_cast<double>(x), k, rule);
}

int64_t RoundRatio(int64_t num, int64_t den, bool even) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  int64_t q = FloorRatio(num, den);
  int64_t r = num - q * den;  // 0 <= r < den
  if (2 * r < den) return q;
  if (2 * r > den) return q + 1;
  // An exact half between q and q + 1.
  if (even) return (q % 2 == 0) ? q : q + 1;
  return (q >= 0) ? q + 1 : q;  // away from zero: q + 0.5 >= 0.5 goes up, q + 0.5 <= -0.5 goes down
}

}  // namespace

double RoundHalfAway(double x, int k) { return Round(x, k, TieRule::AwayFromZero); }

double RoundHalfAwaySingle(float x, int k) { return Round(x, k, TieRule::AwayFromZero); }

double RoundHalfEven(double x, int k) { return Round(x, k, TieRule::Even); }

double RoundFromHalf(double x, double half) { return Round(x, 4, x > half ? TieRule::Up : TieRule::Down); }

double RoundFromHalfSingle(float x, double half) {
  return Round(x, 4, static_cast<double>(x) > half ? TieRule::Up : TieRule::Down);
}

int64_t FloorRatio(int64_t num, int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  int64_t q = num / den;
  if ((num % den) != 0 && num < 0) --q;
  return q;
}

int64_t RoundRatioHalfAway(int64_t num, int64_t den) { return RoundRatio(num, den, false); }

int64_t RoundRatioHalfEven(int64_t num, int64_t den) { return RoundRatio(num, den, true); }

double RoundUp(double x, double step) {
  if (!(step > 0)) step = 1;
  // The quotient as the decimal it stands for: a product such as 100 * 0.29 lands a hair below
  // 29 in binary, and taking the ceiling of that would give a whole step too much.
  const double q = RoundHalfAway(x / step, 9);
  const double up = std::ceil(q);
  return RoundHalfAway(up * step, 9) + 0.0;  // + 0.0: never -0
}

int64_t CInt(double x) { return static_cast<int64_t>(RoundHalfEven(RoundHalfAway(x, 9), 0)); }

}  // namespace marvolt
