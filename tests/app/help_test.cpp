// The help switches print the help text and end the program without opening a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "app/commandline.h"

namespace tidalog {
namespace {

struct RunResult {
  std::string out;
  int exitCode = -1;
};

RunResult RunTidalog(const std::string& args) {
  RunResult r;
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '") +
                          TIDALOG_BINARY + "' " + args + " 2>/dev/null";
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return r;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) r.out += buf;
  const int status = pclose(f);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(HelpSwitchTest, PrintsTheHelpTextAndExitsWithoutADisplay) {
  // No display is reachable: the switches must not need one.
  for (const char* sw : {"-h", "-H", "'-?'", "/h", "'/?'", "'?'"}) {
    const RunResult r = RunTidalog(sw);
    EXPECT_EQ(r.exitCode, 0) << sw;
    EXPECT_EQ(r.out, HelpText() + "\n") << sw;
  }
}

}  // namespace
}  // namespace tidalog
