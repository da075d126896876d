#pragma once

#include <cstdio>
#include <ostream>
#include <string_view>

namespace tidalog::test {

// Writes a case's text in double quotes, with quotes, backslashes, control characters and bytes
// beyond ASCII escaped: test texts hold stray bytes on purpose, and each case must stay on one
// line of the test list (the test discovery reads it line by line).
inline void PrintText(std::string_view text, std::ostream* os) {
  *os << '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *os << '\\' << c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      *os << escaped;
    } else {
      *os << c;
    }
  }
  *os << '"';
}

}  // namespace tidalog::test
