#pragma once

namespace tidalog {

// value × numerator / denominator rounded to the nearest integer, halves away from zero, with
// the product taken in 64 bits; a zero denominator leaves the value as it is.
inline int MulDiv(long long value, long long numerator, long long denominator) {
  if (denominator == 0) return static_cast<int>(value);
  const long long p = value * numerator;
  const long long half = (denominator < 0 ? -denominator : denominator) / 2;
  return static_cast<int>((p >= 0 ? p + half : p - half) / denominator);
}

}  // namespace tidalog
