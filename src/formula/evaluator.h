#pragma once
// Runs a compiled program.

#include "formula/program.h"

namespace tidalog {

// Runs the program with the variables indexed like the variable names; `stack` has room for
// kProgramSize + 1 values. Returns 0 with the value, or 7; `message` becomes the failure, the
// warning of the last operation, or nullptr. Allocates nothing.
int EvaluateProgram(const TProgram& program, const long double* variables, long double factor, long double* stack,
                    long double& value, const char*& message);

}  // namespace tidalog
