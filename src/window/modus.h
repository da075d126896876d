#pragma once

#include <cstdint>

namespace tidalog {

// The editing mode of the main window; which widgets receive the mouse follows from it.
enum TModus : std::uint8_t { mTraces, mText, mLines, mZoom, mMeasure, mTimeJump };
constexpr int ModusCount = 6;

// The view's cursors by number. crTimeJump has no image of its own: the default arrow shows.
enum TCursorId : std::uint8_t {
  crDefault = 0,
  crTraceMode,
  crTextMode,
  crDrawMode,
  crCross,
  crCrossVertical,
  crCrossHorizontal,
  crCrossDiagonal,
  crBiArrowHorz,
  crBiArrowVert,
  crQuadArrow,
  crNo,
  crDraw2,
  crZoomMode,
  crMeasure,
  crTimeJump
};
constexpr int CursorCount = 16;

// What the window shows for a mode: the command, its menu entry, shortcut, cursor and the
// status text on entry.
struct TModeInfo {
  const char* Command;      // toolbar caption and hint
  const char* MenuCaption;  // radio item of the "Modes" menu
  const char* Shortcut;     // empty: none
  const char* StatusText;
  TCursorId Cursor;
  bool OverlayTakesMouse;  // the overlay covers the traces for this mode's gestures
  bool TracesTakeMouse;    // every trace but spacers has this mode's handlers
};

const TModeInfo& ModeInfo(TModus m);

}  // namespace tidalog
