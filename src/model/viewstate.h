#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "units/timeaxis.h"

namespace tidalog {

class TTrace;
class TIntervall;
class TTimejumpObject;
class TUserMessages;

// The time span selected across traces (selection rectangle of the main window).
struct TSelection {
  long double StartTime = 0;
  long double StopTime = 0;
  std::int64_t LeftPixel = 0;
  std::int64_t RightPixel = 0;
};

// What the model reads of the window showing it: the time axis with the diagram width and the
// scale, the current objects, the selection and the export flag. The window owns it and keeps
// it across documents; tests build one without a window.
class TViewState {
 public:
  TViewState();

  TTimeAxis Axis;
  std::int32_t DiagramAreaWidth = 1000;  // width of the diagram area; a new document takes it
  int ScreenHeight = 1080;
  int DefaultTraceHeight = 1080 / 25;     // one 25th of the screen height
  static constexpr int TraceStackTop = 1;  // top offset of the trace stack
  bool ExportMode = false;                // painting a picture, not the screen

  TSelection Selection;
  TTrace* CurrentTrace = nullptr;
  TIntervall* CurrentIntervall = nullptr;
  TIntervall* HooveredIntervall = nullptr;
  TTimejumpObject* CurrentTimeJumpObject = nullptr;

  TUserMessages* Messages = nullptr;  // never null: silent unless the window or a test sets one

  // Filled in by the window: lay the traces out again, and show a new caption.
  std::function<void()> Rearrange;
  std::function<void(const std::string&)> SetCaption;
};

}  // namespace tidalog
