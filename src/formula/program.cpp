#include "formula/program.h"

#include "formula/builtins.h"

namespace tidalog {
namespace {

int OperandCount(const umk& entry) {
  if (entry.calccase == Tcalccase::moperator) return (entry.nr == opNegate || entry.nr == opBitNot) ? 1 : 2;
  return entry.nr > 0 ? Builtin(entry.nr).arity : 1;  // host functions take one argument
}

// The instruction for an operator or function entry, without its operands.
TInstruction Operation(const umk& entry) {
  TInstruction instruction;
  instruction.index = entry.nr;
  if (entry.calccase == Tcalccase::mfunction) {
    instruction.op = entry.nr > 0 ? TOp::Function : TOp::HostFunction;
    if (entry.nr <= 0) instruction.index = static_cast<std::int16_t>(-entry.nr);
    return instruction;
  }
  switch (entry.nr) {
    case opAdd: instruction.op = TOp::Add; break;
    case opSubtract: instruction.op = TOp::Subtract; break;
    case opMultiply: instruction.op = TOp::Multiply; break;
    case opDivide: instruction.op = TOp::Divide; break;
    case opNegate: instruction.op = TOp::Negate; break;
    case opBitNot: instruction.op = TOp::BitNot; break;
    default: instruction.op = TOp::Operator; break;
  }
  return instruction;
}

// Folds a pushed right operand into the arithmetic instruction that consumes it.
bool Fuse(TInstruction& operand, const TInstruction& operation) {
  static constexpr TOp kBasic[] = {TOp::Add, TOp::Subtract, TOp::Multiply, TOp::Divide};
  static constexpr TOp kWithNumber[] = {TOp::AddNumber, TOp::SubtractNumber, TOp::MultiplyNumber, TOp::DivideNumber};
  static constexpr TOp kWithVariable[] = {TOp::AddVariable, TOp::SubtractVariable, TOp::MultiplyVariable,
                                          TOp::DivideVariable};
  if (operand.op != TOp::Number && operand.op != TOp::Variable) return false;
  for (int i = 0; i < 4; ++i) {
    if (operation.op != kBasic[i]) continue;
    operand.op = operand.op == TOp::Number ? kWithNumber[i] : kWithVariable[i];
    return true;
  }
  return false;
}

}  // namespace

TProgram CompileProgram(const TReverse& reverse, const std::vector<THostFunction>& hosts) {
  TProgram program;
  for (const THostFunction& host : hosts) program.hosts.push_back(host.function);
  // The stack height is known at every entry, so a missing operand is found here and the
  // evaluator never checks the stack.
  int depth = 0;
  bool pushedLast = false;
  for (const umk& entry : reverse) {
    if (entry.calccase == Tcalccase::stop) break;
    if (entry.calccase == Tcalccase::number || entry.calccase == Tcalccase::variable) {
      TInstruction push;
      push.op = entry.calccase == Tcalccase::number ? TOp::Number : TOp::Variable;
      push.value = entry.wert;
      push.index = entry.calccase == Tcalccase::variable ? entry.nr : 0;
      program.code.push_back(push);
      ++depth;
      pushedLast = true;
      continue;
    }
    const int operands = OperandCount(entry);
    if (depth < operands) {
      program.code.push_back({0.0L, TOp::MissingOperand, 0});
      return program;
    }
    depth -= operands - 1;
    const TInstruction operation = Operation(entry);
    if (entry.calccase == Tcalccase::mfunction && entry.nr > 0 && Builtin(entry.nr).random) program.random = true;
    // A pushed operand right before a binary operator is its right operand.
    if (!(pushedLast && operands == 2 && Fuse(program.code.back(), operation))) program.code.push_back(operation);
    program.lastOperation = static_cast<int>(program.code.size()) - 1;
    pushedLast = false;
  }
  program.code.push_back({0.0L, depth == 0 ? TOp::MissingOperand : TOp::Stop, 0});
  program.resultDepth = depth;
  return program;
}

}  // namespace tidalog
