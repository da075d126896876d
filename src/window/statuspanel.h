#pragma once

#include <QString>
#include <QWidget>

namespace tidalog {

// Status panel 0: hints and messages, drawn in red while a warning stands, else in black.
class TStatusPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TStatusPanel(QWidget* parent = nullptr);

  const QString& Text() const { return fText; }
  bool Warning() const { return fWarning; }
  void Show(const QString& text, bool warning);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString fText;
  bool fWarning = false;
};

}  // namespace tidalog
