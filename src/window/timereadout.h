#pragma once

#include <string>

namespace tidalog {

// The time under the pointer as status panel 1 shows it: three significant digits, a blank, an
// SI prefix and "s" ("1.23 µs", "0.5 ns", "1  s" for whole seconds). t in nanoseconds; the
// decimal separator is the user's. UTF-8.
std::string TimeReadout(long double t, char decimalSeparator = '.');

}  // namespace tidalog
