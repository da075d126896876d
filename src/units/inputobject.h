#pragma once

#include <functional>
#include <string>

#include "units/quantity.h"

namespace tidalog {

// The edit field an input object works on; the dialogs implement it over their line edits.
class TEditField {
 public:
  virtual ~TEditField() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // The field's object name, by which its input object is found.
  virtual std::string Name() const = 0;
  // Tells the user about invalid input, next to the field.
  virtual void ShowMessage(const std::string& text) = 0;
};

// Binds an edit field that takes a time, frequency or percentage to the quantity parser and
// formatter: checks typed input, restores the last valid text after an error and shows values in
// normalised form. The binding forwards the field's focus-enter and focus-exit events to
// OnEnterHandling and OnExitHandling.
class TInputObject {
 public:
  // keyPressHandler is the field's own key-press handling; leaving a changed field calls it with
  // Enter so that the dialog takes the new value.
  explicit TInputObject(TEditField& edit, std::function<void(char)> keyPressHandler = {});
  ~TInputObject();
  TInputObject(const TInputObject&) = delete;
  TInputObject& operator=(const TInputObject&) = delete;

  // The process-wide list of input objects. An object leaves it when it is destroyed.
  static void Append(TInputObject& inputObject);
  static TInputObject* GetIOByEditName(const std::string& name);

  // Reads and checks the field: 0 for a valid quantity; -1 for an empty field (aTriple.NotSet)
  // and for invalid input, which is reported and replaced by the last valid text and quantity.
  int Evaluate();
  // Shows anum (base units) in the field, formatted for aunit; empties it for no value.
  void Format(long double anum, const std::string& aunit);
  void OnEnterHandling();
  void OnExitHandling();

  TEditField& aEdit;
  std::string OldString;  // text on focus-enter or after the last valid evaluation
  std::string Backup;     // OldString as it was when the current evaluation began
  std::string DefaultUnit = "s";
  TTriple aTriple;
  TTriple OldTriple;  // the quantity that belongs to OldString
  std::function<void(char)> KeyPressHandler;

 private:
  int Evaluate(bool mayRestore);
};

// The message shown for invalid input, with examples for the field's default unit.
std::string InvalidInputMessage(const std::string& input, const std::string& defaultUnit);

}  // namespace tidalog
