#pragma once

#include <QMainWindow>

namespace tidalog {

// The editor's main window.
class TZarnTraceForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TZarnTraceForm(QWidget* parent = nullptr);
};

}  // namespace tidalog
