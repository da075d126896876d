#include "formula/evaluator.h"

#include <cmath>

#include "formula/builtins.h"
#include "formula/messages.h"
#include "formula/numeric.h"
#include "formula/operators.h"

namespace tidalog {
namespace {

enum class TMode { Fast, Checked };

// What a fast run answers when it saw a fault somewhere and must be run again, checked.
constexpr int kRunChecked = -1;

// Runs the program with the top of the stack kept in `top`. The checked mode looks at the
// processor's fault flags after every operation, so that the first faulting one fails, as its
// text must say. Reading the flags costs about as much as a short program, so the fast mode
// only notes whether any result was not finite (every fault of an arithmetic operation or an
// inline function shows that way) and reads the sticky flags once at the end, and only for
// programs with other operations; anything suspicious runs the program again, checked.
template <TMode kMode>
long double Run(const TProgram& program, const long double* variables, const long double& factor, long double* stack,
                int& code, const char*& message) {
  constexpr bool kChecked = kMode == TMode::Checked;
  if constexpr (kChecked) std::feclearexcept(kFloatingFaults);
  TCallContext context{factor};
  const TInstruction* const first = program.code.data();
  long double* below = stack;  // where the value under the top goes when something is pushed
  long double top = 0.0L;
  const char* warning = nullptr;
  int warningAt = -1;
  long double unfinished = 0.0L;  // becomes NaN once a result is infinite or NaN
  const auto suspicious = [&] {
    return std::isnan(unfinished) || (program.readsFaultFlags && std::fetestexcept(kFloatingFaults));
  };
  for (const TInstruction* at = first;; ++at) {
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
      case TOp::NumberAdd: top = at->value + top; break;
      case TOp::NumberSubtract: top = at->value - top; break;
      case TOp::NumberMultiply: top = at->value * top; break;
      case TOp::NumberDivide: top = at->value / top; break;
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
      case TOp::BitNot: top = ApplyOperator(opBitNot, top, 0.0L, context.failure); break;
      case TOp::Sqrt: top = std::sqrt(top); break;
      case TOp::Ln: top = std::log(top); break;
      case TOp::Exp: top = std::exp(top); break;
      case TOp::Sin: top = std::sin(top * factor); break;
      case TOp::Cos: top = std::cos(top * factor); break;
      case TOp::Abs: top = std::fabs(top); break;
      case TOp::Function:
        *below = top;  // the arguments lie together: the deepest first, the top last
        below -= at->index - 1;
        top = at->function(below, context);
        if (context.warning) {
          warning = context.warning;
          warningAt = static_cast<int>(at - first);
          context.warning = nullptr;
        }
        break;
      case TOp::HostFunction: top = program.hosts[static_cast<std::size_t>(at->index)](static_cast<double>(top)); break;
      case TOp::Stop:
        code = !kChecked && suspicious() ? kRunChecked : 0;
        message = warningAt == program.lastOperation ? warning : nullptr;
        return program.resultDepth == 1 ? top : stack[1];
      case TOp::MissingOperand: context.failure = messages::kWrongOperand; break;
    }
    if (context.failure) {
      code = !kChecked && suspicious() ? kRunChecked : 7;
      message = context.failure;
      return 0.0L;
    }
    if constexpr (kChecked) {
      *below = top;  // the result reaches memory before the flags are read
      if (std::fetestexcept(kFloatingFaults)) {
        std::feclearexcept(kFloatingFaults);
        code = 7;
        message = messages::kNotDefined;
        return 0.0L;
      }
    } else {
      unfinished += top - top;
    }
  }
}

}  // namespace

long double EvaluateProgram(const TProgram& program, const long double* variables, const long double& factor,
                            long double* stack, int& code, const char*& message) {
  // A random program runs once, checked: running it again would draw other numbers.
  if (!program.random) {
    const long double value = Run<TMode::Fast>(program, variables, factor, stack, code, message);
    if (code != kRunChecked) return value;
  }
  return Run<TMode::Checked>(program, variables, factor, stack, code, message);
}

}  // namespace tidalog
