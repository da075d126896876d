#include "window/mousetarget.h"

#include <QMouseEvent>

namespace tidalog {

TMouseTarget::TMouseTarget(QWidget* parent, QWidget* area, TTrace* trace)
    : QWidget(parent), fArea(area ? area : this), fTrace(trace) {
  setMouseTracking(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TMouseTarget::SetHandlers(TMouseHandlers* handlers) {
  fHandlers = handlers;
  setAttribute(Qt::WA_TransparentForMouseEvents, handlers == nullptr);
}

TMouseArgs TMouseTarget::Args(const QMouseEvent& e) {
  const QPoint pos = e.position().toPoint();
  return {this, fTrace, e.button(), e.buttons(), e.modifiers(), pos,
          fArea == this ? pos : mapTo(fArea, pos)};
}

void TMouseTarget::mousePressEvent(QMouseEvent* e) {
  if (fHandlers) fHandlers->Press(Args(*e));
}

void TMouseTarget::mouseMoveEvent(QMouseEvent* e) {
  if (fHandlers) fHandlers->Move(Args(*e));
}

void TMouseTarget::mouseReleaseEvent(QMouseEvent* e) {
  if (fHandlers) fHandlers->Release(Args(*e));
}

void TMouseTarget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (fHandlers) fHandlers->DoubleClick(Args(*e));
}

}  // namespace tidalog
