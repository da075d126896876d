#pragma once

#include <QDialog>

class QTimer;

namespace tidalog {

// The start screen: the application title and its icon, closed by its own timer.
class TStartScreen : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kShowMilliseconds = 3000;

  explicit TStartScreen(QWidget* parent = nullptr);

  // Shows it modally until the timer closes it.
  static void ShowModal();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTimer* fTimer = nullptr;
};

}  // namespace tidalog
