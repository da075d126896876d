// Analyses arbitrary text as a term and evaluates it for a few values of t, with the
// application's declarations plus a constant and functions that nest and double their argument.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/formulasetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto component = [] {
    auto made = tidalog::CreateFormulaComponent();
    made->Declarations.SetFunctions({"Square(x)=sgn(sin(x))", "G(a;b)=a*b+square(a)", "D(x)=x+x"});
    made->Declarations.SetConstants({"K=2*PI", "L=K*G(1;2)", "R=R+1"});
    return made;
  }();
  tidalog::TTermParser& parser = component->Parser;
  const std::string term(reinterpret_cast<const char*>(data), size);
  parser.SetAnglemode(size % 3 == 0 ? tidalog::TAngleMode::DEG : tidalog::TAngleMode::RAD);
  parser.SetTerm(term);
  for (long double t : {0.0L, -1.5L, 1e-6L, 1e300L}) {
    parser.SetVarValues("t", t);
    parser.Result();
    parser.errormessage();
  }
  return 0;
}
