// One application object for all window tests: the editor's own, whose exception handling the
// tests exercise. Headless unless a display is asked for.
#include <gtest/gtest.h>

#include "window/tidalogapplication.h"

namespace {

class TGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "window_tests";
    static char* argv[] = {name, nullptr};
    fApp = std::make_unique<tidalog::TTidalogApplication>(argc, argv);
  }
  void TearDown() override { fApp.reset(); }

 private:
  std::unique_ptr<tidalog::TTidalogApplication> fApp;
};

[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
