#pragma once
// The formula component: the declarations a term may refer to, and the parser that analyses a
// term once and evaluates it many times. Standard C++ only.

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formula/program.h"

namespace tidalog {

enum class TAngleMode { RAD, DEG, GON };

using TFunction1 = double (*)(double);

class EParserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A function declared as a formula, after preparation: the body has its parameters replaced by
// the placeholders ?1, ?2, ... and other declared functions already expanded.
struct TDeclaredFunction {
  std::string name;
  std::string body;
  int paramCount = 0;
};

class TParserDeclarations {
 public:
  TParserDeclarations();

  void SetConstants(const std::vector<std::string>& lines);  // lines name=expression
  void SetFunctions(const std::vector<std::string>& lines);  // lines NAME(P1;P2;…)=body
  void SetVarNames(const std::vector<std::string>& lines);   // one name per line
  const std::vector<std::string>& Constants() const { return FConstants; }
  const std::vector<std::string>& Functions() const { return FFunctions; }
  const std::vector<std::string>& VarNames() const { return FVarNames; }
  std::string errormessage() const { return FErrorMessage; }

  // Expands the declared functions in a prepared term; false when the expansion does not end.
  bool flatten(std::string& term);

 private:
  friend class TTermParser;
  enum : std::uint8_t { kVarNamesChanged = 1, kFunctionsChanged = 2, kConstantsChanged = 4 };

  // Brings the prepared lists up to date with the changed source lists.
  void Prepare();
  void PrepareFunctions();
  void PrepareVarNames();
  void Reject(const std::string& message, bool onNewLine);

  std::vector<TDeclaredFunction> workliste;
  std::vector<std::string> varliste;
  std::string FErrorMessage;
  std::vector<std::string> FConstants;
  std::vector<std::string> FFunctions;
  std::vector<std::string> FVarNames;
  std::uint8_t FModif = kVarNamesChanged | kFunctionsChanged;
};

class TTermParser {
 public:
  TTermParser();
  TTermParser(const TTermParser&) = delete;
  TTermParser& operator=(const TTermParser&) = delete;

  void SetDeclarations(TParserDeclarations* declarations);
  TParserDeclarations* Declarations() const { return FDeclarations; }

  void SetTerm(const std::string& term);
  const std::string& Term() const { return FTerm; }

  // Evaluates the analysed term with the current variable values; never allocates on success.
  long double Result();
  int ErrorCode() const { return FErrorCode; }
  std::string errormessage() const;

  // Inline, so that the value goes from the caller's register straight into its slot.
  void SetVarValues(const std::string& name, long double value) { FVarValues[VarIndex(name)] = value; }
  long double GetVarvalues(const std::string& name) const;

  // Registers, replaces (true) or, with nullptr, removes (false) a host function.
  bool DefineUserFunction(const std::string& name, TFunction1 function);
  std::string LastUnknown() const { return FLastUnknown; }
  bool IsIntrinsic(const std::string& ident) const;

  void SetAnglemode(TAngleMode mode);
  TAngleMode Anglemode() const { return FAnglemode; }
  long double trig() const { return FTrig; }

  std::string Version() const { return "V7.3"; }

  std::function<void(TTermParser&, const std::string&)> OnError;

 private:
  // Analysis state before any term was set.
  static constexpr int kNeverAnalysed = 6;

  void PrepareDeclarations();
  int Analyse();
  void ReportError();
  std::size_t VarIndex(const std::string& name) const;

  long double FTrig = 1.0L;
  TAngleMode FAnglemode = TAngleMode::RAD;
  TParserDeclarations* FDeclarations = nullptr;
  int FErrorCode = 0;
  std::string FTerm;
  TProgram rever;
  std::vector<long double> FVarValues;
  std::vector<THostFunction> fuserfunctions;
  // Which message errormessage() gives: the analysis's, the evaluation's, or the analysis's
  // followed by the refusal to evaluate a term that did not analyse.
  enum class TMessageSource { Analysis, Evaluation, Refused };

  std::string FErrorMessage;  // of the last analysis
  // An evaluation's message is a fixed text, kept as a pointer so evaluating touches no string.
  const char* FEvalMessage = nullptr;
  TMessageSource FMessageSource = TMessageSource::Analysis;
  std::string fflatterm;
  int hana = kNeverAnalysed;
  std::string FLastUnknown;
  std::array<long double, kProgramSize + 1> FStack{};
};

}  // namespace tidalog
