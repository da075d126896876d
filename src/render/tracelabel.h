#pragma once

#include <string>

#include "render/canvas.h"

namespace tidalog {

// The trace's name label in the label column: its caption at the top left, and for a
// low-active trace a line over it as wide as the label.
void PaintTraceLabel(TCanvas& canvas, const std::string& caption, const TFont& font, int width,
                     bool overline);

// The overline alone, for switching LowActive without a repaint: drawn in the font colour to
// show it, in the label's background colour to erase it.
void DrawLabelOverline(TCanvas& canvas, int width, TColor color);

}  // namespace tidalog
