#pragma once
// A parser with fresh declarations (variables t, x, y, z) for the formula tests.

#include <gtest/gtest.h>

#include <string>

#include "formula/termparser.h"

namespace tidalog {

struct TEvaluated {
  int analysisCode;
  int code;
  long double value;
  std::string message;
};

class ParserFixture {
 protected:
  ParserFixture() { parser.SetDeclarations(&declarations); }

  // Analyses the term and, if that worked, evaluates it once.
  TEvaluated Evaluate(const std::string& term) {
    parser.SetTerm(term);
    const int analysis = parser.ErrorCode();
    if (analysis != 0) return {analysis, analysis, 0.0L, parser.errormessage()};
    const long double value = parser.Result();
    return {0, parser.ErrorCode(), value, parser.errormessage()};
  }

  TParserDeclarations declarations;
  TTermParser parser;
};

// A term that analyses and then fails to evaluate with code 7 and this message.
struct FailureCase {
  const char* term;
  const char* message;
};

class EvaluationFailureTest : public ParserFixture, public ::testing::TestWithParam<FailureCase> {};

inline constexpr const char* kNotDefined = "Function is not defined for the given argument\n\ror division by zero";

}  // namespace tidalog
