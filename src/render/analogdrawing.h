#pragma once

#include "model/trace.h"
#include "render/canvas.h"

namespace tidalog {

class TTermParser;

// The one formula component of the process, which analog traces sample. Until one is set, the
// application's standard component (formula setup) serves.
void SetFormulaComponent(TTermParser* parser);
TTermParser* FormulaComponent();

// The values the formulas of an analog trace take in the visible pixel columns: (smallest,
// largest), widened by 1 on both sides when they are equal. Without any value the smallest is
// the largest representable number and the largest its negative.
TExtPoint FindMinMax(const TTrace& trace, TTermParser& parser);

// Analog and measured-data intervals: the vertical scaling from the trace's value range, the
// grey zero line across the diagram, then the curve in the trace colour.
void PaintAnalogIntervall(TTrace& trace, TIntervall& i, TCanvas& canvas);

// The graph of the interval's formula, one point per pixel column; columns whose evaluation
// fails are bridged.
void FunktionZeichnen(const TIntervall& i, const TTrace& c, TCanvas& canvas, double scale, int off);

}  // namespace tidalog
