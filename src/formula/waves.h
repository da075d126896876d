#pragma once
// The periodic waves of the formulas, one definition for the long double built-ins and the
// double-precision host functions the application registers.

#include <cmath>

namespace tidalog {

// Triangle wave of period 2 pi and amplitude 1, rising through 0 at x = 0: the sum of the
// Fourier series (8/pi^2) sum (-1)^k sin((2k+1)x)/(2k+1)^2, computed in closed form. Summing the
// series and stopping at the first small term goes wrong wherever a sine term happens to vanish
// (at x = pi/3 it stops after one term, 5 % off) and needs hundreds of sines elsewhere.
template <typename Real>
Real TriangleWave(Real x) {
  const Real pi = static_cast<Real>(3.141592653589793238462643383279502884L);
  const Real phase = x / (2 * pi) + Real(0.25);
  return 1 - 4 * std::fabs(phase - std::floor(phase) - Real(0.5));
}

// Sawtooth of period 2 pi: -1 just after -pi, 0 at 0, rising to 1 just before pi.
template <typename Real>
Real SawtoothWave(Real x) {
  const Real pi = static_cast<Real>(3.141592653589793238462643383279502884L);
  const Real shifted = std::fabs(x) / (2 * pi) + Real(0.5);
  const Real f = shifted - std::trunc(shifted);
  return x >= 0 ? 2 * f - 1 : 1 - 2 * f;
}

}  // namespace tidalog
