#pragma once

#include "window/mousetarget.h"

namespace tidalog {

// One trace in the diagram area: paints its intervals through the trace painter and passes the
// mouse to the present mode's trace handlers.
class TTraceWidget : public TMouseTarget {
  Q_OBJECT

 public:
  TTraceWidget(QWidget* area, TTrace* trace) : TMouseTarget(area, area, trace) {}

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace tidalog
