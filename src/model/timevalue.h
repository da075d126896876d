#pragma once

#include <atomic>
#include <cstdint>

namespace tidalog {

// Counts every change of an interval time in the process, so that caches built from interval
// times (the lookup index of a trace) know when they are stale.
inline std::atomic<std::uint64_t> gIntervallTimesGeneration{0};

inline void TouchIntervallTimes() { gIntervallTimesGeneration.fetch_add(1, std::memory_order_relaxed); }

// An interval's start or end time in nanoseconds. Reads like a long double; every assignment
// counts as a change. Prefer `long double x = i.fAnfang;` for local copies: a local of this type
// that is assigned to also counts as a change (harmless, but it makes caches rebuild).
class TTimeValue {
 public:
  constexpr TTimeValue() = default;
  constexpr TTimeValue(long double v) : fValue(v) {}  // NOLINT: reads and writes like a number
  constexpr TTimeValue(const TTimeValue&) = default;

  TTimeValue& operator=(long double v) {
    fValue = v;
    TouchIntervallTimes();
    return *this;
  }
  TTimeValue& operator=(const TTimeValue& v) { return *this = v.fValue; }
  TTimeValue& operator+=(long double d) { return *this = fValue + d; }
  TTimeValue& operator-=(long double d) { return *this = fValue - d; }

  constexpr operator long double() const { return fValue; }  // NOLINT
  constexpr long double Value() const { return fValue; }

 private:
  long double fValue = 0;
};

}  // namespace tidalog
