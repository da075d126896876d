#include "window/zarntraceform.h"

namespace tidalog {

TZarnTraceForm::TZarnTraceForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Tidalog: New Project  "));
  resize(1000, 700);
}

}  // namespace tidalog
