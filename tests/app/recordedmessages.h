#pragma once

#include <string>
#include <vector>

#include "units/usermessages.h"

namespace tidalog::test {

// Keeps every message and question; yes/no/cancel questions get the preset answer.
class TRecordedMessages : public TUserMessages {
 public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  TAnswer AskYesNo(const std::string&) override { return TAnswer::No; }
  TAnswer AskYesNoCancel(const std::string& text) override {
    asked.push_back(text);
    return answer;
  }
  TAnswer answer = TAnswer::Cancel;
  std::vector<std::string> shown;
  std::vector<std::string> asked;
};

}  // namespace tidalog::test
