#pragma once

#include "render/canvas.h"

namespace tidalog {

class TIntervall;
class TTrace;

// Draws the samples of a measured-data interval as one polyline in sample order, with the
// canvas's pen colour and the trace's pen width. A sample's y is its distance below the largest
// value in steps of scale value units, shifted down by off and the trace's HeightAbove; its x
// is its time on the axis, clamped like every time there. An interval that is not of state
// tsValues, or has no samples, draws nothing.
void MesswerteZeichnen(const TIntervall& i, const TTrace& c, TCanvas& canvas, double scale, int off);

}  // namespace tidalog
