#pragma once

#include "model/trace.h"
#include "render/canvastypes.h"

namespace tidalog {

// A document's font description as the canvas takes it.
inline TFont CanvasFont(const TFontDesc& f) {
  return {f.Name, f.Size, 0, TColor::FromRgb(f.Color), f.Bold, f.Italic, f.UnderLine, f.StrikeOut};
}

}  // namespace tidalog
