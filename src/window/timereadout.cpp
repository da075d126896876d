#include "window/timereadout.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace tidalog {

namespace {

// "afpnµm kMGT": index 3 is nano, the blank stands for seconds.
constexpr std::array<const char*, 11> Prefixes = {"a", "f", "p", "n", "µ", "m", " ", "k", "M", "G", "T"};

std::string ThreeDigits(long double v, char decimalSeparator) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3Lg", v);
  std::string s = text;
  for (char& c : s)
    if (c == '.') c = decimalSeparator;
  return s;
}

}  // namespace

std::string TimeReadout(long double t, char decimalSeparator) {
  if (t == 0 || !std::isfinite(t)) return "0 ns";
  const int e = static_cast<int>(std::trunc(std::log10(std::fabs(t))));
  int e3 = e - e % 3;  // % keeps the sign of e, as the prefix table expects
  long double v = t / std::pow(10.0L, e3);
  // 999.7 would print as "1e+03": it is 1 of the next prefix
  if (std::fabs(v) >= 999.5L) {
    v /= 1000;
    e3 += 3;
  }
  const int position = e3 / 3 + 3;
  if (position < 0 || position >= static_cast<int>(Prefixes.size()))
    return ThreeDigits(t * 1e-9L, decimalSeparator) + " s";
  return ThreeDigits(v, decimalSeparator) + " " + Prefixes[position] + "s";
}

}  // namespace tidalog
