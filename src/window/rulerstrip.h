#pragma once

#include <QWidget>

#include "render/lineal.h"

namespace tidalog {

class TProject;

// The ruler strip above the diagram area ("PaintBox1"): paints the time ruler and offers its
// popup, whose "Labels" submenu chooses the ruler's unit and what it shows.
class TRulerStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TRulerStrip(QWidget* parent);

  TLineal& Lineal() { return fLineal; }
  void SetProject(TProject* project) { fProject = project; }
  // New ticks for the document's window and the strip's width, measured in the strip's font.
  void RebuildTicks();
  QMenu* Popup() const { return fPopup; }

 signals:
  // A label choice changed what the ruler shows: the window lays itself out again.
  void LabelChoiceChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  TLineal fLineal;
  TProject* fProject = nullptr;
  QMenu* fPopup;
};

}  // namespace tidalog
