/*
 * Feeds hand-made frame timings and counts to the statistics and compares totals, means, maxima
 * and the report line with values worked out by hand. The second test covers no frames at all and
 * readings that are not usable numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/run/FrameStats.h"

namespace Zavrin::App {
namespace {

TEST(FrameStatsTests, MeansAndMaximaOverTheFrames) {
  FrameStats stats;
  // seconds, steps, drawing, scene calls, UI calls, scene triangles
  const FrameStats::Frame frames[] = {
      {0.010, 0.002, 0.007, 20, 10, 4000},
      {0.030, 0.004, 0.025, 15, 30, 1000},  // the slowest frame and the one with the most calls
      {0.020, 0.003, 0.016, 25, 5, 7000},   // the most triangles
  };
  for (const FrameStats::Frame& frame : frames) stats.Add(frame);
  EXPECT_EQ(stats.Frames(), 3);
  EXPECT_DOUBLE_EQ(stats.TotalSeconds(), 0.060);
  EXPECT_DOUBLE_EQ(stats.FramesPerSecond(), 50.0);
  // 0.060 s over 3 frames; the rate above is the same division turned round, 3 / 0.060 = 50.
  EXPECT_DOUBLE_EQ(stats.MeanFrameSeconds(), 0.020);
  EXPECT_DOUBLE_EQ(stats.MaxFrameSeconds(), 0.030);
  EXPECT_DOUBLE_EQ(stats.MeanStepSeconds(), 0.003);
  EXPECT_DOUBLE_EQ(stats.MeanDrawSeconds(), 0.016);
  // The calls of a frame are scene plus UI: 30, 45 and 30, which is 105 over 3 frames.
  EXPECT_DOUBLE_EQ(stats.MeanDrawCalls(), 35.0);
  EXPECT_DOUBLE_EQ(stats.MeanSceneDrawCalls(), 20.0);
  EXPECT_DOUBLE_EQ(stats.MeanUiDrawCalls(), 15.0);
  EXPECT_EQ(stats.MaxDrawCalls(), 45);
  // Taking the largest of each would give 25 and 30, which do not add up to the maximum of 45.
  EXPECT_EQ(stats.MaxDrawCallsScene(), 15) << "the split of that one frame, not the largest of each";
  EXPECT_EQ(stats.MaxDrawCallsUi(), 30);
  EXPECT_DOUBLE_EQ(stats.MeanSceneTriangles(), 4000.0);
  EXPECT_EQ(stats.MaxSceneTriangles(), 7000);
  EXPECT_EQ(
      stats.Report(),
      "Bench: 3 frames in 0.06 s, 50.0 frames per second; frame time mean 20.00 ms, max 30.00 ms "
      "(steps 3.00 ms, drawing 16.00 ms a frame); draw calls per frame mean 35.0 (scene 20.0, UI 15.0), "
      "max 45 (scene 15, UI 30); scene triangles per frame mean 4000, max 7000.");
}

TEST(FrameStatsTests, NoFramesAndBadClockReadingsGiveZerosNotNonsense) {
  FrameStats empty;
  // Compared exactly with zero, so a NaN from dividing by no frames would fail.
  EXPECT_EQ(empty.FramesPerSecond(), 0.0);
  EXPECT_EQ(empty.MeanFrameSeconds(), 0.0);
  EXPECT_EQ(empty.MeanDrawCalls(), 0.0);
  EXPECT_NE(empty.Report().find("Bench: 0 frames in 0.00 s, 0.0 frames per second"), std::string::npos);

  FrameStats stats;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each bad reading counts as zero by itself: the 4 UI calls of this frame are kept.
  stats.Add({nan, -1.0, std::numeric_limits<double>::infinity(), -3, 4});
  stats.Add({0.010, 0.001, 0.008, 6, 2});
  EXPECT_EQ(stats.Frames(), 2);
  EXPECT_DOUBLE_EQ(stats.TotalSeconds(), 0.010);
  EXPECT_DOUBLE_EQ(stats.MaxFrameSeconds(), 0.010);
  // The bad frame still counts in the divisor: (0 + 0.001) / 2.
  EXPECT_DOUBLE_EQ(stats.MeanStepSeconds(), 0.0005);
  EXPECT_DOUBLE_EQ(stats.MeanDrawSeconds(), 0.004);
  EXPECT_DOUBLE_EQ(stats.MeanSceneDrawCalls(), 3.0);
  EXPECT_EQ(stats.MaxDrawCalls(), 8);
}

}  // namespace
}  // namespace Zavrin::App
