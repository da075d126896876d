#pragma once
// Recognition of function calls in a term: every known name directly followed by "(" becomes
// one call mark.

#include <cstdint>
#include <string>
#include <vector>

#include "formula/program.h"

namespace tidalog {

// One character of the term, or a call mark that stands for a function name and its "(".
struct TCell {
  char ch = 0;
  bool isCall = false;
  std::int16_t call = 0;  // the function code of a call mark
};

// Host names before built-ins, and a longer name before any name it ends with.
std::vector<TCell> MarkCalls(const std::string& text, const std::vector<THostFunction>& hosts);

// Empty when every remaining "(" follows "(", ")", a call mark or an operator; otherwise the
// name in front of the first "(" that does not.
std::string UndefinedFunction(const std::vector<TCell>& cells);

}  // namespace tidalog
