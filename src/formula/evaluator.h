#pragma once
// Runs a compiled program.

#include "formula/program.h"

namespace tidalog {

// Runs the program with the variables indexed like the variable names; `stack` has room for
// kProgramSize + 1 values. Returns the value; `code` becomes 0 or 7 and `message` the failure,
// the warning of the last operation, or nullptr. Allocates nothing. Long doubles go in and
// out by reference and as the return value, which stays in a register: one that passes through
// a fresh stack slot stalls the processor on every call.
long double EvaluateProgram(const TProgram& program, const long double* variables, const long double& factor,
                            long double* stack, int& code, const char*& message);

}  // namespace tidalog
