#pragma once

#include <QApplication>

namespace tidalog::test {

// Widgets need one application object for the whole test program; it is made on first use.
inline QApplication& Application() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace tidalog::test
