#include "window/statuspanel.h"

#include <QPainter>

namespace tidalog {

TStatusPanel::TStatusPanel(QWidget* parent) : QWidget(parent) {}

void TStatusPanel::Show(const QString& text, bool warning) {
  fText = text;
  fWarning = warning;
  update();
}

QSize TStatusPanel::sizeHint() const { return {200, fontMetrics().height() + 2}; }

void TStatusPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(fWarning ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
  p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, fText);
}

}  // namespace tidalog
