#pragma once

#include <QWidget>
#include <memory>

#include "window/finepositioning.h"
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
  // Shared by the diagram area and every target in it, since a drag may begin on any of them.
  TFinePositioning& FinePositioning() const { return *fFine; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // The event with the dragged position, which Space may slow down; the pointer is put there.
  TMouseArgs Args(const QMouseEvent& e);

  QWidget* fArea;
  TTrace* fTrace;
  std::shared_ptr<TFinePositioning> fFine;
  TMouseHandlers* fHandlers = nullptr;
};

}  // namespace tidalog
