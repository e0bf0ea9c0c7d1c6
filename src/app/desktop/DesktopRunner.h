#pragma once

#include <cstddef>
#include <cstdint>

#include "app/run/CommandLine.h"
#include "app/run/FrameStats.h"

namespace Engine {
class World;
}
namespace Zavrin::App {
class StepHooks;
}  // namespace Zavrin::App
namespace Zavrin::Gl {
class FrameRenderer;
}  // namespace Zavrin::Gl

namespace Zavrin::Desktop {

class DesktopWindow;
class InputMapper;

/// The game loop in a window. Each frame: the window's events go to the input mapper, the
/// world takes as many fixed 60 Hz steps as real time asks for (at most MaxStepsPerFrame,
/// the rest of a long hitch is dropped so the game slows down instead of spiralling), the
/// script and the bot run before each step, then the frame is drawn and shown. It stops at the frame or
/// game-time limit, when the window is closed, or when the game asks to quit.
///
/// With a screenshot file the run is in lock step instead: one step per frame, as fast as the
/// machine goes, so frame N shows exactly what N steps made; after frame N (the --frames
/// limit) the back buffer is written as a PNG. The game does not depend on what is drawn, so
/// only the last DrawnLastFrames frames are drawn (enough for cameras that draw into a
/// texture shown a frame later), and a long run to a screenshot costs little more than a
/// headless one.
///
/// Every screenshot also checks the layouts of the open forms (AuditOpenFormLayouts): a
/// fault is an error line and exit code 1. With --screenshot-sizes the window then takes each
/// size in turn and the same frame is drawn, written and checked again at each.
///
/// A --bench run is in lock step too, drawing every frame, and keeps FrameStats of each.
class DesktopRunner {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  static constexpr int MaxStepsPerFrame = 4;
  static constexpr int DrawnLastFrames = 3;

  DesktopRunner(const App::Options& options, DesktopWindow& window, Gl::FrameRenderer& renderer,
                InputMapper& input)
      : m_Options(options), m_Window(window), m_Renderer(renderer), m_Input(input) {}

  /// The process exit code: 0; what a hook made of it (ScriptRunner::FailureExitCode when the
  /// script failed); 1 when the screenshot could not be taken or written.
  int Run(Engine::World& world, App::StepHooks& hooks);

  struct Stats {
    std::int64_t framesDrawn = 0;
    double realSeconds = 0.0;
    int sceneDrawCalls = 0;  // of the last frame
    int uiDrawCalls = 0;
    std::size_t renderersDrawn = 0;  // summed over the last frame's cameras
    std::size_t renderersCulled = 0;
  };
  const Stats& GetStats() const { return m_Stats; }
  /// Every drawn frame of a --bench run (empty otherwise).
  const App::FrameStats& GetBench() const { return m_Bench; }

 private:
  bool ShouldStop(const Engine::World& world) const;
  /// Events to the input mapper; false when the window was closed.
  bool PumpEvents(Engine::World& world);
  void UpdateScreenSize(Engine::World& world);
  int WriteScreenshot(const Engine::World& world) const;
  /// The picture of the frame at each --screenshot-sizes size, and the layout checks of each:
  /// 0, or 1 when a picture could not be taken or written or a layout has a fault.
  int WriteSizedScreenshots(Engine::World& world);
  /// The layout faults of the open forms on the screen now, one error line each; 0 or 1.
  int CheckFormLayouts() const;
  /// Whether the frame that has just stepped is drawn: always, except early in a run to a
  /// screenshot that is not a bench.
  bool DrawsFrame(const Engine::World& world, bool stopped) const;

  const App::Options& m_Options;
  DesktopWindow& m_Window;
  Gl::FrameRenderer& m_Renderer;
  InputMapper& m_Input;
  int m_ScreenWidth = 1;
  int m_ScreenHeight = 1;
  Stats m_Stats;
  App::FrameStats m_Bench;
};

}  // namespace Zavrin::Desktop
