#pragma once
// The one formula component of the application, set up at start-up.

#include <memory>
#include <string>
#include <vector>

#include "formula/termparser.h"

namespace tidalog {

// The parser and the declarations it uses, kept together so the parser's pointer stays valid.
struct TFormulaComponent {
  TParserDeclarations Declarations;
  TTermParser Parser;
};

// The component as the application uses it: the variable t (time in seconds), the declared
// function Square, and the host functions TRIANGLE and SAWTOOTH in double precision.
std::unique_ptr<TFormulaComponent> CreateFormulaComponent();

// The example formulas the formula dialogs offer, in order.
const std::vector<std::string>& ExampleFormulas();

}  // namespace tidalog
