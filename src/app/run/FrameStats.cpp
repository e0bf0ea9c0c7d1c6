/*
 * Folds each drawn frame into running totals and maxima. Add cleans the sample first, the means
 * divide the totals by the frame count on demand, and Report formats the result as one line. No
 * frame is kept, so memory use does not grow with the length of the run.
 */
#include "app/run/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Zavrin::App {

namespace {

// A clock that went backwards or a NaN must not poison the sums.
double Valid(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

}  // namespace

void FrameStats::Add(const Frame& frame) {
  // A frame whose time is unusable still counts, with 0 seconds, which lowers the mean frame time.
  ++m_Frames;
  const double seconds = Valid(frame.seconds);
  m_Seconds += seconds;
  m_MaxSeconds = std::max(m_MaxSeconds, seconds);
  m_StepSeconds += Valid(frame.stepSeconds);
  m_DrawSeconds += Valid(frame.drawSeconds);
  const int scene = std::max(frame.sceneDrawCalls, 0);
  const int ui = std::max(frame.uiDrawCalls, 0);
  m_SceneCalls += scene;
  m_UiCalls += ui;
  const std::int64_t triangles = std::max<std::int64_t>(frame.sceneTriangles, 0);
  m_Triangles += triangles;
  m_MaxTriangles = std::max(m_MaxTriangles, triangles);
  // Both parts come from the one frame with the largest sum: after 30 + 11, a frame of 35 + 2
  // changes nothing because 37 is below 41. A tie keeps the earlier frame.
  if (scene + ui > MaxDrawCalls()) {
    m_MaxScene = scene;
    m_MaxUi = ui;
  }
}

double FrameStats::FramesPerSecond() const {
  return m_Seconds > 0.0 ? static_cast<double>(m_Frames) / m_Seconds : 0.0;
}

std::string FrameStats::Report() const {
  // snprintf cuts a longer text to the buffer and still terminates it.
  char line[640];
  std::snprintf(line, sizeof line,
                "Bench: %lld frames in %.2f s, %.1f frames per second; frame time mean %.2f ms, max %.2f ms "
                "(steps %.2f ms, drawing %.2f ms a frame); draw calls per frame mean %.1f (scene %.1f, UI "
                "%.1f), max %d (scene %d, UI %d); scene triangles per frame mean %.0f, max %lld.",
                static_cast<long long>(m_Frames), m_Seconds, FramesPerSecond(), MeanFrameSeconds() * 1000.0,
                m_MaxSeconds * 1000.0, MeanStepSeconds() * 1000.0, MeanDrawSeconds() * 1000.0,
                MeanDrawCalls(), MeanSceneDrawCalls(), MeanUiDrawCalls(), MaxDrawCalls(), m_MaxScene, m_MaxUi,
                MeanSceneTriangles(), static_cast<long long>(m_MaxTriangles));
  return line;
}

}  // namespace Zavrin::App
