#pragma once

#include "render/colors.h"

#include <string>
#include <string_view>

namespace tidalog {

// The small pieces of SVG text the picture writer appends, written straight into the output
// without locale or stream machinery: pictures of a million intervals are mostly numbers.

// At most three decimals, no exponent, no trailing zeros ("12", "10.5", "-0.333").
void AppendNumber(std::string& out, double value);
void AppendNumber(std::string& out, int value);

// "#rrggbb".
void AppendColor(std::string& out, TColor color);

// Text for XML content or a double-quoted attribute. Markup characters become entities;
// what XML cannot carry at all (control characters, broken UTF-8, U+FFFE and U+FFFF) would
// leave the whole file unreadable, so control characters are left out and the rest becomes
// U+FFFD, the replacement character.
void AppendEscaped(std::string& out, std::string_view utf8);

}  // namespace tidalog
