// Low, high and high-impedance intervals, and the time-jump markers. Each draws its own start
// transition out of the previous state; the transition into the next state is the next
// interval's.
#include "model/intervall.h"
#include "model/trace.h"
#include "render/breakmark.h"
#include "render/shapedrawer.h"

namespace tidalog {

void LowZeichnen(TShapeDrawer& d) {
  const int extra = d.I.State == tsL ? 1 : 0;
  switch (PlotClass(d.I.GetPreviousPlotState())) {
    case TPlotClass::V: d.LevelLine(extra, d.Lo, -1, d.b); break;
    case TPlotClass::L:
      d.LevelLine(extra, d.Lo, d.a, d.b);
      d.Tick(d.a, d.Lo, d.Lo - 5);
      break;
    case TPlotClass::H:
      d.Polyline({{d.a, d.Hi}, {d.a + d.F(), d.Lo}, {d.b, d.Lo}});
      if (extra) d.LevelLine(1, d.Lo, d.a + d.F(), d.b);
      break;
    case TPlotClass::Z:
      d.Polyline({{d.a, d.Half}, {d.a + d.ZF(), d.Lo}, {d.b, d.Lo}});
      if (extra) d.LevelLine(1, d.Lo, d.a + d.ZF(), d.b);
      break;
    // the slope belongs to the don't-care shape before
    case TPlotClass::X: d.LevelLine(extra, d.Lo, d.a, d.b); break;
    case TPlotClass::TJ:
      if (d.b >= d.a + 4) d.LevelLine(extra, d.Lo, d.a + 4, d.b);
      break;
    default: break;
  }
}

void HighZeichnen(TShapeDrawer& d) {
  switch (PlotClass(d.I.GetPreviousPlotState())) {
    case TPlotClass::V: d.Line({-1, d.Hi}, {d.b, d.Hi}); break;
    case TPlotClass::L: d.Polyline({{d.a, d.Lo}, {d.a + d.R(), d.Hi}, {d.b, d.Hi}}); break;
    case TPlotClass::H:
      d.Line({d.a, d.Hi}, {d.b, d.Hi});
      d.Tick(d.a, d.Hi, d.Hi + 5);
      break;
    case TPlotClass::Z: d.Polyline({{d.a, d.Half}, {d.a + d.ZR(), d.Hi}, {d.b, d.Hi}}); break;
    case TPlotClass::X:
      // retraces the rising end of the don't-care shape before
      d.Canvas.SetPenWidth(d.Trace.PenWidth());
      d.Polyline({{d.a, d.Lo}, {d.a + d.R(), d.Hi}, {d.b, d.Hi}});
      break;
    case TPlotClass::TJ: d.Line({d.a + 4, d.Hi}, {d.b, d.Hi}); break;
    default: break;
  }
}

void ZZeichnen(TShapeDrawer& d) {
  switch (PlotClass(d.I.GetPreviousPlotState())) {
    case TPlotClass::V: d.Dotted(-1, d.b); break;
    case TPlotClass::L:
      d.Line({d.a, d.Lo}, {d.a + d.ZR(), d.Half});
      d.Dotted(d.a + d.ZR(), d.b);
      break;
    case TPlotClass::H:
      d.Line({d.a, d.Hi}, {d.a + d.ZF(), d.Half});
      d.Dotted(d.a + d.ZF(), d.b);
      break;
    case TPlotClass::Z:
      d.Dotted(d.a, d.b);
      d.Tick(d.a, d.Half - 2, d.Half + 3);
      break;
    case TPlotClass::X: d.Dotted(d.a + d.ZR(), d.b); break;
    case TPlotClass::TJ: d.Dotted(d.a + 4, d.b); break;
    default: break;
  }
}

void TJZeichnen(TShapeDrawer& d) {
  d.Canvas.SetPenWidth(d.Trace.PenWidth());
  const TIntervallState p = d.I.GetPreviousPlotState();
  switch (PlotClass(p)) {
    // a spacer has markers like every trace but nothing to break: no mark, and no message box
    // on every repaint of a document with a jump and a spacer
    case TPlotClass::V: return;
    // a jump that begins where another ends: the marks fall on the same pixels, so the second
    // pair is drawn like any other rather than raising a message box on every repaint
    case TPlotClass::TJ:
    case TPlotClass::L:
    case TPlotClass::H:
    case TPlotClass::Z:
    case TPlotClass::X: break;
    default:
      if (p != tsPeriodic) return;
  }
  // the stop marker's mark stands 4 pixels right of the start marker's, at the same pixel
  const int x = static_cast<int>(d.I.Anfang()) + (d.I.State == tsTJStop ? 4 : 0);
  DrawTimeJumpLine(d.Canvas, x, d.Trace);
}

}  // namespace tidalog
