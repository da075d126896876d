// The clock waveform on the recording canvas. Levels: high 5, low 25; low runs are drawn one
// pixel heavier (width 2) than edges and high runs (width 1).
#include "render/clockdrawing.h"

#include <gtest/gtest.h>

#include "render/intervallpainter.h"
#include "tracefixture.h"

namespace tidalog {
namespace {

class ClockDrawingTest : public ::testing::Test, public test::TTraceFixture {
 protected:
  ClockDrawingTest() : TTraceFixture(tkClock) {}
  // One periodic interval reaching far beyond the window, painted in default widths.
  std::vector<std::string> PaintClock() {
    if (t.Intervalls.empty()) Build({{1e7, tsPeriodic}});
    PaintIntervall(t, I(0), canvas, false);
    return canvas.Log();
  }
};

TEST_F(ClockDrawingTest, FiveMegahertzFromFiftyNanosecondsPlacesEveryCornerByPixelSteps) {
  Window(50, 1050);
  const std::vector<std::string> expected = {
      "Polyline (-96,5) (50,5) (57,25) pen #000000 1",  // high until the falling edge at 100 ns
      "Polyline (57,25) (150,25) pen #000000 2",
      "Polyline (150,25) (157,5) (250,5) (257,25) pen #000000 1",
      "Polyline (257,25) (350,25) pen #000000 2",
      "Polyline (350,25) (357,5) (450,5) (457,25) pen #000000 1",
      "Polyline (457,25) (550,25) pen #000000 2",
      "Polyline (550,25) (557,5) (650,5) (657,25) pen #000000 1",
      "Polyline (657,25) (750,25) pen #000000 2",
      "Polyline (750,25) (757,5) (850,5) (857,25) pen #000000 1",
      "Polyline (857,25) (950,25) pen #000000 2",
      "Polyline (950,25) (957,5) (1050,5) (1057,25) pen #000000 1",
      // the next corner lies beyond the interval's end, clamped 100 pixels right of the area
      "Polyline (1057,25) (1100,25) pen #000000 2",
  };
  EXPECT_EQ(PaintClock(), expected);
  EXPECT_EQ(I(0).changewidthR, 7);
}

TEST_F(ClockDrawingTest, PlateausOfThreePixelsTurnTheEdgesVertical) {
  Window(0, 10000);  // a half period is 10 pixels
  const std::vector<std::string> log = PaintClock();
  ASSERT_GE(log.size(), 3u);
  // at 0 ns the clock has just risen, so the first edge that leaves the high state falls at 100 ns
  EXPECT_EQ(log[0], "Polyline (-96,5) (10,5) (10,25) pen #000000 1");
  EXPECT_EQ(log[1], "Polyline (10,25) (20,25) pen #000000 2");
  EXPECT_EQ(log[2], "Polyline (20,25) (20,5) (30,5) (30,25) pen #000000 1");
  EXPECT_EQ(I(0).changewidthR, 0);
  EXPECT_EQ(I(0).changewidthF, 0);
}

TEST_F(ClockDrawingTest, TooFastToShowPeriodsFillsTheBandBetweenTheLevels) {
  Window(0, 20000);  // high and low phases of 5 pixels each
  t.SetColor(0x123456);
  EXPECT_EQ(PaintClock(), std::vector<std::string>{"Rectangle (0,5)-(1000,25) pen #123456 1 brush #123456"});
}

TEST_F(ClockDrawingTest, AZeroPeriodGivesTheBand) {
  t.SetClockPeriod(0);
  const std::vector<std::string> log = PaintClock();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("Rectangle (0,5)-(1000,25)", 0), 0u);
}

TEST_F(ClockDrawingTest, AfterATimeJumpMarkerTheWaveRestartsAtItsOwnStart) {
  Window(50, 1050);
  Build({{320, tsPeriodic}, {0, tsTJStart}, {0, tsPeriodic}, {0, tsTJStop}, {1e7, tsPeriodic}});
  PaintIntervall(t, I(4), canvas, false);
  const std::vector<std::string> log = canvas.Log();
  ASSERT_GE(log.size(), 2u);
  // low at 320 ns, rising at 400 ns (x = 350)
  EXPECT_EQ(log[0], "Polyline (274,25) (350,25) pen #000000 2");
  EXPECT_EQ(log[1], "Polyline (350,25) (357,5) (450,5) (457,25) pen #000000 1");
}

}  // namespace
}  // namespace tidalog
