#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "model/project.h"
#include "units/usermessages.h"

namespace tidalog::testkit {

// Records every message and answers questions with a fixed answer.
class TRecordingMessages : public TUserMessages {
 public:
  void ShowMessage(const std::string& text) override { Shown.push_back(text); }
  TAnswer AskYesNo(const std::string& text) override {
    Asked.push_back(text);
    return Answer;
  }
  TAnswer AskYesNoCancel(const std::string& text) override { return AskYesNo(text); }
  std::vector<std::string> Shown;
  std::vector<std::string> Asked;
  TAnswer Answer = TAnswer::Yes;
};

// A document on a 1000-pixel view of 0 … 1000 ns (one pixel per ns), with recorded messages.
struct TDocument {
  TDocument();
  TViewState view;
  TRecordingMessages messages;
  TProject project;
  int modifications = 0;  // how often Modified := true was set
};

// A trace with intervals between consecutive edges: edges {0, 100, 300} and states {L, H}.
TTrace& AddTrace(TProject& p, TTraceKind kind, std::initializer_list<long double> edges,
                 std::initializer_list<TIntervallState> states);

// The interval list as text: state letters with their limits, "L0-100 H100-300".
std::string Describe(const TTrace& trace);

// Every broken invariant of the document, one per line; empty when all hold.
std::string CheckInvariants(const TProject& p);

// Selects start … stop (ns) on the view, pixels by the axis.
void Select(TProject& p, long double start, long double stop);

}  // namespace tidalog::testkit
