#pragma once
// Numeric helpers shared by the operators and the built-in functions.

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace tidalog {

inline constexpr long double kTolerance = 1e-14L;  // integer test and most series
inline constexpr long double kTiny = 1e-100L;
inline constexpr long double kLargeValue = 1e4000L;
inline constexpr long double kInvSqrt2Pi = 0.398942280401433L;
inline constexpr long double kEulerGamma = 0.5772156649015323L;
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The floating-point faults that fail an operation; underflow and inexact results do not.
inline constexpr int kFloatingFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

enum class TIntegerTest { Integer, NotInteger, OutOfRange };

// Whether x lies within the tolerance of an integer in [lowest, highest]; if so, n is that
// integer (halves round to even). Checked before any conversion, so nothing overflows.
inline TIntegerTest TestInteger(long double x, std::int32_t& n, long double lowest = INT32_MIN,
                                long double highest = INT32_MAX) {
  if (!std::isfinite(x)) return TIntegerTest::NotInteger;
  const long double f = std::fabs(x - std::trunc(x));
  if (!(f < kTolerance || 1.0L - f < kTolerance)) return TIntegerTest::NotInteger;
  const long double r = std::nearbyint(x);
  if (r < lowest || r > highest) return TIntegerTest::OutOfRange;
  n = static_cast<std::int32_t>(r);
  return TIntegerTest::Integer;
}

inline long double Sign(long double x) { return x > 0 ? 1.0L : (x < 0 ? -1.0L : 0.0L); }

}  // namespace tidalog
