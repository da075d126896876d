#pragma once
// Resolution of one operand of a term: a variable, a constant or a number.

#include <string>

#include "formula/translator.h"

namespace tidalog {

struct TOperand {
  enum class TKind { Resolved, Unknown, NaN } kind = TKind::Unknown;
  umk entry;  // a variable or a number entry when resolved
};

TOperand ResolveOperand(const std::string& text, TTranslationContext& context);

}  // namespace tidalog
