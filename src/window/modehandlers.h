#pragma once

#include <memory>

#include "window/mousehandlers.h"

namespace tidalog {

class TZarnTraceForm;

// The handlers a mode attaches: to every trace but spacers, to the overlay, and to the window
// and the diagram area. A null entry leaves that target transparent to the mouse (traces and
// overlay) or without handling (window).
struct TModeHandlerSet {
  std::shared_ptr<TMouseHandlers> Traces;
  std::shared_ptr<TMouseHandlers> Overlay;
  std::shared_ptr<TMouseHandlers> Window;
};

// Until a mode's gestures are plugged in, its targets show the time under the pointer.
class TReadoutHandlers : public TMouseHandlers {
 public:
  explicit TReadoutHandlers(TZarnTraceForm& form) : fForm(form) {}
  void Move(const TMouseArgs& a) override;

 private:
  TZarnTraceForm& fForm;
};

// The window's own move and release handlers (FormMouseMove, FormMouseUp), in every mode: the
// trace-mode hint and the time read-out, and a release outside any trace still ends the
// current trace's gesture.
class TFormHandlers : public TMouseHandlers {
 public:
  explicit TFormHandlers(TZarnTraceForm& form) : fForm(form) {}
  void Move(const TMouseArgs& a) override;
  void Release(const TMouseArgs& a) override;

 private:
  TZarnTraceForm& fForm;
};

// The set every mode starts with.
TModeHandlerSet DefaultModeHandlers(TZarnTraceForm& form, int modus);

}  // namespace tidalog
