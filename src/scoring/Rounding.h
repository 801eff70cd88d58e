#pragma once
// Decimal rounding of binary numbers.
//
// Match points, IMPs, percentages and masterpoints are decimal quantities held in binary floats.
// Rounding one of them with std::round on the binary value goes wrong whenever the value is a
// hair under an exact half (0.125 * 3 is exact, but 1.00625 is not). So every rounding here works
// on the shortest decimal text that reads back as the same number (std::to_chars), which is the
// decimal the arithmetic meant; that text is rounded exactly and read back.
//
// Callers that can keep an exact numerator and denominator (integers) divide once, so the double
// is the nearest one to the exact quotient and its shortest text is the exact decimal, or round
// the ratio itself with the integer helpers below.
#include <cstdint>

namespace marvolt {

// x rounded to k decimals (0 <= k <= 15), halves away from zero.
double RoundHalfAway(double x, int k);
// The same for a value held in single precision: its own shortest text is used, so a Single
// that reads 2.345 rounds to 2.35.
double RoundHalfAwaySingle(float x, int k);

// x rounded to k decimals with halves to the even neighbour.
double RoundHalfEven(double x, int k);

// x rounded to 4 decimals where a last half goes up when x is above half and down when it is at
// or below it. A match-point value above the board's half top and its complement below it then
// always add up to the top exactly.
double RoundFromHalf(double x, double half);
// The same for a value held in single precision, read as its own shortest text (as
// RoundHalfAwaySingle reads it).
double RoundFromHalfSingle(float x, double half);

// Masterpoint roundings. Awards are decimals (green points to two places, local masterpoints
// whole): the arithmetic runs in double precision and each of these reads its argument as the
// decimal it stands for (noise below 1e-9 of the step dropped), so RoundUp(100 * 0.35) is 35,
// never the 36 that single precision would give.
//
// RoundUp: the smallest multiple of step (> 0) not below x; x itself when it is one already.
double RoundUp(double x, double step = 1);
// CInt: the nearest whole number, halves to the even neighbour (CInt(4.5) = 4, CInt(5.5) = 6),
// as the conversion of the awards' formulas has always rounded.
int64_t CInt(double x);

// Whole-number rounding of an exact ratio num / den (den != 0).
int64_t RoundRatioHalfAway(int64_t num, int64_t den);
int64_t RoundRatioHalfEven(int64_t num, int64_t den);
// The largest whole number not above num / den (den != 0).
int64_t FloorRatio(int64_t num, int64_t den);

}  // namespace marvolt
