#pragma once

#include <QWidget>

#include "window/mousehandlers.h"

namespace tidalog {

// A widget whose mouse events go to the handlers of the present mode. Without handlers it is
// transparent to the mouse, so the widget below it gets the events.
class TMouseTarget : public QWidget {
  Q_OBJECT

 public:
  // area: the diagram area, whose coordinates the handlers get; null for the area itself.
  TMouseTarget(QWidget* parent, QWidget* area, TTrace* trace = nullptr);

  void SetHandlers(TMouseHandlers* handlers);
  TMouseHandlers* Handlers() const { return fHandlers; }
  TTrace* Trace() const { return fTrace; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  TMouseArgs Args(const QMouseEvent& e);

  QWidget* fArea;
  TTrace* fTrace;
  TMouseHandlers* fHandlers = nullptr;
};

}  // namespace tidalog
