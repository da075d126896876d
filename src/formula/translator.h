#pragma once
// Translation of a prepared term into a postfix program.

#include <string>
#include <vector>

#include "formula/program.h"

namespace tidalog {

struct TTranslationContext {
  const std::vector<std::string>& varNames;   // prepared: upper case
  const std::vector<std::string>& constants;  // declared constants, lines name=expression
  const std::vector<THostFunction>& hosts;
  long double factor;        // the angle factor, for declared constants
  std::string& lastUnknown;  // the operand that last failed to resolve
  int constantDepth = 0;     // declared constants being resolved right now
};

struct TTranslation {
  int code = 0;  // 0 on success
  std::string message;
  TReverse program;
};

// `text` is prepared and has its declared functions expanded.
TTranslation TranslateTerm(std::string text, TTranslationContext& context);

}  // namespace tidalog
