#pragma once

#include <string>

namespace tidalog {

// GUIDs are kept in their registry text form: braces, upper-case hexadecimal digits in groups
// of 8, 4, 4, 4 and 12.
std::string NewGUID();
inline const std::string NullGUID = "{00000000-0000-0000-0000-000000000000}";

}  // namespace tidalog
