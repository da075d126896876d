#pragma once

#include "render/canvas.h"

namespace tidalog {

class TTrace;
class TIntervall;

// The square wave of a clock over one periodic interval. Corners are placed by adding pixel
// steps, so every period has the same pixel width however long the wave runs. A clock too fast
// to show single periods becomes a band of the trace colour between the levels.
void ClockZeichnen(TTrace& trace, TIntervall& aIntervall, TCanvas& acanvas);

}  // namespace tidalog
