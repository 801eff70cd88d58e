#include "scoring/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace marvolt {

namespace {

enum class TieRule { AwayFromZero, Even, Up, Down };

// A finite number as the shortest decimal that reads back as it: digits x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros, at least one digit
  int exponent = 0;
};

template <class T>
Decimal ToDecimal(T x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string text(buf, res.ptr);
  Decimal d;
  size_t pos = 0;
  if (text[0] == '-') {
    d.negative = true;
    pos = 1;
  }
  size_t e = text.find('e');
  for (size_t i = pos; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  int exp10 = std::atoi(text.c_str() + e + 1);
  d.exponent = exp10 - static_cast<int>(d.digits.size() - 1);
  return d;
}

const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Rounds the decimal to k decimals. Returns false when the number is too large to need it.
double RoundDecimal(const Decimal& d, double original, int k, TieRule rule) {
  if (k < 0) k = 0;
  if (k > 15) k = 15;
  int shift = d.exponent + k;  // digits x 10^shift = value x 10^k
  if (shift >= 0) return original;  // already has at most k decimals
  size_t drop = static_cast<size_t>(-shift);
  std::string kept;
  int first = 0;          // first dropped digit
  bool restNonZero = false;  // any non-zero digit after it
  if (drop > d.digits.size()) {
    kept = "0";
    first = 0;
    restNonZero = true;  // the digits all lie below the first dropped place
  } else {
    kept = d.digits.substr(0, d.digits.size() - drop);
    if (kept.empty()) kept = "0";
    std::string dropped = d.digits.substr(d.digits.size() - drop);
    first = dropped[0] - '0';
    for (size_t i = 1; i < dropped.size(); ++i)
      if (dropped[i] != '0') restNonZero = true;
  }
  if (kept.size() > 17) return original;  // beyond anything scoring holds
  int64_t n = std::stoll(kept);
  bool up;  // increase the magnitude
  if (first > 5 || (first == 5 && restNonZero)) {
    up = true;
  } else if (first < 5) {
    up = false;
  } else {
    switch (rule) {
      case TieRule::AwayFromZero: up = true; break;
      case TieRule::Even: up = (n % 2) != 0; break;
      case TieRule::Up: up = !d.negative; break;
      case TieRule::Down: up = d.negative; break;
      default: up = true;
    }
  }
  if (up) ++n;
  double v = static_cast<double>(n) / kPow10[k];
  if (d.negative && n != 0) v = -v;
  return v;
}

template <class T>
double Round(T x, int k, TieRule rule) {
  if (!std::isfinite(x) || x == 0) return static_cast<double>(x);
  return RoundDecimal(ToDecimal(x), static_cast<double>(x), k, rule);
}

}  // namespace

double RoundHalfAway(double x, int k) { return Round(x, k, TieRule::AwayFromZero); }

double RoundHalfAwaySingle(float x, int k) { return Round(x, k, TieRule::AwayFromZero); }

double RoundHalfEven(double x, int k) { return Round(x, k, TieRule::Even); }

double RoundFromHalf(double x, double half) {
  return Round(x, 4, x > half ? TieRule::Up : TieRule::Down);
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

namespace {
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

int64_t RoundRatioHalfAway(int64_t num, int64_t den) { return RoundRatio(num, den, false); }

int64_t RoundRatioHalfEven(int64_t num, int64_t den) { return RoundRatio(num, den, true); }

}  // namespace marvolt
