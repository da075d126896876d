#pragma once

#include <optional>

#include "model/arrow.h"
#include "render/canvas.h"

namespace tidalog {

// The end symbols of a dimension line, each painted from its anchor (Left, Top) in its Color.
// The symbols are taken by value: painting lays out the points of a copy, so the measure object
// that owns them stays untouched.

// Turned by phi about the tip, filled solid in Color and outlined with the pen the caller left.
void PaintEndSymbol(TArrowLeft arrow, TCanvas& aCanvas);
void PaintEndSymbol(TArrowRight arrow, TCanvas& aCanvas);
// A disc filled solid in Color, outlined with the pen the caller left.
void PaintEndSymbol(const TCircle& circle, TCanvas& aCanvas);
// One stroke in a solid pen of Color. Its width is the Linewidth of the window's current measure
// object, not necessarily the one whose end this is; without a current object the canvas keeps
// its width.
void PaintEndSymbol(TSlash slash, TCanvas& aCanvas, std::optional<int> currentLinewidth);

}  // namespace tidalog
