#pragma once

#include <cstdint>
#include <string>

namespace Zavrin::App {

/// What a --bench run measures of each drawn frame: its real time (split into the game's steps
/// and the drawing, which includes the buffer swap, where a software rasteriser finishes its
/// work) and its draw calls (split into the 3D scene's and the UI's). Report() sums it up for
/// the log at exit.
class FrameStats {
 public:
  struct Frame {
    double seconds = 0.0;      // the whole frame: events, steps, drawing
    double stepSeconds = 0.0;  // the world's steps and the hooks around them
    double drawSeconds = 0.0;  // drawing and swapping
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    std::int64_t sceneTriangles = 0;  // triangles sent to the rasteriser, instances counted
  };

  void Add(const Frame& frame);

  std::int64_t Frames() const { return m_Frames; }
  double TotalSeconds() const { return m_Seconds; }
  /// 0 before the first frame (and for frames that took no time at all).
  double FramesPerSecond() const;
  double MeanFrameSeconds() const { return Mean(m_Seconds); }
  double MaxFrameSeconds() const { return m_MaxSeconds; }
  double MeanStepSeconds() const { return Mean(m_StepSeconds); }
  double MeanDrawSeconds() const { return Mean(m_DrawSeconds); }
  double MeanDrawCalls() const { return Mean(static_cast<double>(m_SceneCalls + m_UiCalls)); }
  double MeanSceneDrawCalls() const { return Mean(static_cast<double>(m_SceneCalls)); }
  double MeanUiDrawCalls() const { return Mean(static_cast<double>(m_UiCalls)); }
  /// The frame with the most draw calls, and how they split.
  int MaxDrawCalls() const { return m_MaxScene + m_MaxUi; }
  int MaxDrawCallsScene() const { return m_MaxScene; }
  int MaxDrawCallsUi() const { return m_MaxUi; }
  double MeanSceneTriangles() const { return Mean(static_cast<double>(m_Triangles)); }
  std::int64_t MaxSceneTriangles() const { return m_MaxTriangles; }

  /// One line: "Bench: 1200 frames in 9.81 s, 122.3 frames per second; frame time mean
  /// 8.18 ms, max 31.02 ms (steps 1.20 ms, drawing 6.90 ms a frame); draw calls per frame
  /// mean 24.6 (scene 16.1, UI 8.5), max 41 (scene 30, UI 11); scene triangles per frame mean
  /// 52310, max 61004."
  std::string Report() const;

 private:
  double Mean(double total) const { return m_Frames > 0 ? total / static_cast<double>(m_Frames) : 0.0; }

  std::int64_t m_Frames = 0;
  double m_Seconds = 0.0;
  double m_MaxSeconds = 0.0;
  double m_StepSeconds = 0.0;
  double m_DrawSeconds = 0.0;
  std::int64_t m_SceneCalls = 0;
  std::int64_t m_UiCalls = 0;
  int m_MaxScene = 0;
  int m_MaxUi = 0;
  std::int64_t m_Triangles = 0;
  std::int64_t m_MaxTriangles = 0;
};

}  // namespace Zavrin::App
