#pragma once
// The compiled forms of a term: the postfix program the translator writes (TReverse of umk
// entries) and the flat instruction list the evaluator runs (TProgram).

#include <cstdint>
#include <string>
#include <vector>

namespace tidalog {

using TFunction1 = double (*)(double);

// Program and pending operators share this many entries while translating; the last one is
// kept for the closing stop.
inline constexpr int kProgramSize = 500;

enum class Tcalccase : std::uint8_t { stop, number, variable, moperator, mfunction };

struct umk {
  long double wert = 0.0L;
  Tcalccase calccase = Tcalccase::stop;
  std::uint16_t algeb = 0;  // priority while translating
  std::int16_t nr = 0;      // variable index, operator code or function code
};

using TReverse = std::vector<umk>;

// Operator codes, as the nr of a moperator entry.
enum TOperatorCode : std::int16_t {
  opSubtract = 1, opAdd, opMultiply, opDivide, opNegate, opPower, opAnd, opIntDiv, opShiftLeft,
  opOr, opShiftRight, opOver, opXor, opModulo, opEqual, opNotEqual, opGreaterEqual, opLessEqual,
  opGreater, opLess, opBitNot
};
inline constexpr int kOperatorCount = opBitNot;

struct THostFunction {
  std::string name;  // upper case
  TFunction1 function;
};

// What the evaluator runs. The four arithmetic operators have forms whose right operand is
// folded into the instruction, which saves a stack round trip on the common "t*2" shapes.
enum class TOp : std::uint8_t {
  Stop, Number, Variable,
  Add, Subtract, Multiply, Divide,
  AddNumber, SubtractNumber, MultiplyNumber, DivideNumber,
  AddVariable, SubtractVariable, MultiplyVariable, DivideVariable,
  Negate, Operator, BitNot, Function, HostFunction,
  MissingOperand
};

struct TInstruction {
  long double value = 0.0L;  // Number and the ...Number forms
  TOp op = TOp::Stop;
  std::int16_t index = 0;  // variable, operator code, built-in code or host slot
};

struct TProgram {
  std::vector<TInstruction> code;  // ends with Stop or MissingOperand
  std::vector<TFunction1> hosts;   // bound when translated, so later host changes cannot dangle
  int lastOperation = -1;          // index of the last operator or function, -1 if none
  int resultDepth = 0;             // stack height at Stop
  bool random = false;             // draws random numbers: never evaluated twice per Result
};

// Builds the evaluator's program from a finished postfix program. Host function codes refer to
// `hosts` (code 0 is hosts[0], -1 is hosts[1], ...).
TProgram CompileProgram(const TReverse& reverse, const std::vector<THostFunction>& hosts);

}  // namespace tidalog
