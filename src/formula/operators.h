#pragma once
// The operators other than the four basic arithmetic ones, which the evaluator does inline.

namespace tidalog {

// a is the left operand, b the right one (unused by the bitwise not). A failure sets `failure`
// to its text and returns 0.
long double ApplyOperator(int code, long double a, long double b, const char*& failure);

}  // namespace tidalog
