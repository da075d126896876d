#pragma once
// Runs a compiled program.

#include "formula/program.h"

namespace tidalog {

struct TEvaluation {
  long double value = 0.0L;
  int code = 0;                   // 0 or 7
  const char* message = nullptr;  // the failure, or the warning of the last operation, or none
};

// `variables` is indexed like the variable names; `stack` has room for kProgramSize + 1 values.
// Allocates nothing.
TEvaluation EvaluateProgram(const TProgram& program, const long double* variables, long double factor,
                            long double* stack);

}  // namespace tidalog
