#include "formula/evaluator.h"

#include <cfenv>

#include "formula/builtins.h"
#include "formula/messages.h"
#include "formula/operators.h"

namespace tidalog {
namespace {

// The floating-point faults that fail an operation; underflow and inexact results do not.
constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

enum class TMode { Fast, Checked };

// The outcome of a fast run that saw a fault somewhere and must be run again, checked.
constexpr int kRunChecked = -1;

// Runs the program with the top of the stack kept in `top`. In the fast mode faults are only
// looked for once at the end (the processor's fault flags are sticky); the checked mode looks
// after every operation, so that the first faulting one fails, as its text must say.
template <TMode kMode>
TEvaluation Run(const TProgram& program, const long double* variables, long double factor, long double* stack) {
  constexpr bool kChecked = kMode == TMode::Checked;
  if constexpr (kChecked) std::feclearexcept(kFaults);
  TCallContext context{factor};
  const TInstruction* const code = program.code.data();
  long double* below = stack;  // where the value under the top goes when something is pushed
  long double top = 0.0L;
  const char* warning = nullptr;
  int warningAt = -1;
  for (const TInstruction* at = code;; ++at) {
    switch (at->op) {
      case TOp::Number: *below++ = top; top = at->value; continue;
      case TOp::Variable: *below++ = top; top = variables[at->index]; continue;
      case TOp::Add: top = *--below + top; break;
      case TOp::Subtract: top = *--below - top; break;
      case TOp::Multiply: top = *--below * top; break;
      case TOp::Divide: top = *--below / top; break;
      case TOp::AddNumber: top += at->value; break;
      case TOp::SubtractNumber: top -= at->value; break;
      case TOp::MultiplyNumber: top *= at->value; break;
      case TOp::DivideNumber: top /= at->value; break;
      case TOp::AddVariable: top += variables[at->index]; break;
      case TOp::SubtractVariable: top -= variables[at->index]; break;
      case TOp::MultiplyVariable: top *= variables[at->index]; break;
      case TOp::DivideVariable: top /= variables[at->index]; break;
      case TOp::Negate: top = -top; break;
      case TOp::Operator: {
        const long double left = *--below;
        top = ApplyOperator(at->index, left, top, context.failure);
        break;
      }
      case TOp::BitNot: top = ApplyOperator(at->index, top, 0.0L, context.failure); break;
      case TOp::Function: {
        const TBuiltinInfo& function = Builtin(at->index);
        *below = top;  // the arguments lie together: the deepest first, the top last
        below -= function.arity - 1;
        top = function.function(below, context);
        if (context.warning) {
          warning = context.warning;
          warningAt = static_cast<int>(at - code);
          context.warning = nullptr;
        }
        break;
      }
      case TOp::HostFunction: top = program.hosts[static_cast<std::size_t>(at->index)](static_cast<double>(top)); break;
      case TOp::Stop:
        *below = top;  // the result reaches memory before the flags are read
        if (!kChecked && std::fetestexcept(kFaults)) return {0.0L, kRunChecked, nullptr};
        return {program.resultDepth == 1 ? top : stack[1], 0, warningAt == program.lastOperation ? warning : nullptr};
      case TOp::MissingOperand: context.failure = messages::kWrongOperand; break;
    }
    if (context.failure) {
      if (!kChecked && std::fetestexcept(kFaults)) return {0.0L, kRunChecked, nullptr};
      return {0.0L, 7, context.failure};
    }
    if constexpr (kChecked) {
      *below = top;  // the result reaches memory before the flags are read
      if (std::fetestexcept(kFaults)) {
        std::feclearexcept(kFaults);
        return {0.0L, 7, messages::kNotDefined};
      }
    }
  }
}

}  // namespace

TEvaluation EvaluateProgram(const TProgram& program, const long double* variables, long double factor,
                            long double* stack) {
  // A random program runs once, checked: running it again would draw other numbers.
  if (!program.random) {
    const TEvaluation fast = Run<TMode::Fast>(program, variables, factor, stack);
    if (fast.code != kRunChecked) return fast;
  }
  return Run<TMode::Checked>(program, variables, factor, stack);
}

}  // namespace tidalog
