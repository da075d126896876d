#include "formula/randomsource.h"

#include <chrono>
#include <mutex>
#include <random>

namespace tidalog {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator;
  return generator;
}

}  // namespace

void SeedRandomOnce() {
  static std::once_flag seeded;
  std::call_once(seeded, [] {
    Generator().seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  });
}

long double UniformRandom() {
  // 64 random bits scaled by 2^-64: exact in the 64-bit mantissa, so never rounds up to 1.
  return std::ldexp(static_cast<long double>(Generator()()), -64);
}

}  // namespace tidalog
