#pragma once

#include "render/shapedrawer.h"

namespace tidalog {

// An uncertainty window between the states p and n: the transition's edge drawn at its start
// and again at its end with the band between filled, or the level line in the uncertainty
// colour between equal states. False when the pair has no shape.
bool UncertaintyWindow(TShapeDrawer& d, TPlotClass p, TPlotClass n);

// A window ending at a time jump, chosen by the state after the jump; clipped at the jump.
void UncertaintyBeforeJump(TShapeDrawer& d, TPlotClass p);
// A window starting at a time jump, chosen by the state before the jump.
void UncertaintyAfterJump(TShapeDrawer& d, TPlotClass n);

}  // namespace tidalog
