#include "render/recordingcanvas.h"

#include <gtest/gtest.h>

namespace tidalog {
namespace {


TEST(RecordingCanvas, JoinsConnectedLinesOfOnePen) {
  TRecordingCanvas c;
  c.MoveTo(0, 25);
  c.LineTo(7, 5);
  c.LineTo(40, 5);
  c.Polyline({{40, 5}, {47, 25}});
  c.SetPenWidth(2);
  c.LineTo(60, 25);  // from the pen position (40, 5), now heavier: a line of its own
  EXPECT_EQ(c.Log(), (std::vector<std::string>{"Polyline (0,25) (7,5) (40,5) (47,25) pen #000000 1",
                                                "Polyline (40,5) (60,25) pen #000000 2"}));
}

}  // namespace
}  // namespace tidalog
