#pragma once

#include <cstdint>

#include "model/enums.h"
#include "render/canvas.h"
#include "render/drawsettings.h"

namespace tidalog {

// Clamps a pixel position to what shapes may reach: −100 … defwidth. The first interval of a
// trace starts at −100, so its start transition lies off-screen.
int SetValue(std::int64_t source, std::int32_t defwidth);

// Don't care and bus invalid take the don't-care brush, bus valid the white one, uncertainty
// windows the uncertainty brush; any other state keeps the canvas brush.
void SetStateBrush(TIntervallState state, TCanvas& canvas, const TDrawSettings& settings);

// A horizontal line from (x1, y) to (x2, y), extra pixels heavier than the pen.
void DrawLevelLine(int extra, int y, int x1, int x2, TCanvas& canvas);

// A geometric pen with a flat dash pattern in multiples of the width: 0 solid, 1 dashed, 2
// dotted (high-impedance lines), 3 dash-dot, 4 dash-dot-dot, 5 an empty pattern.
TPen CreateStyledPen(int style, TColor color, int width);

// A plain solid pen in copy mode.
inline TPen SolidPen(TColor color, int width) {
  TPen pen;
  pen.Color = color;
  pen.Width = width;
  return pen;
}

// A #RRGGBB number of the model as a canvas colour.
inline TColor ModelColor(std::uint32_t rgb) { return TColor::FromRgb(rgb); }

}  // namespace tidalog
