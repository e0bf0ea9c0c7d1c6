#pragma once

#include <optional>

#include "app/run/CommandLine.h"
#include "app/run/FrameClock.h"
#include "app/run/FrameStats.h"

namespace Engine {
class World;
}
namespace Zavrin::App {
class StepHooks;
}

namespace Zavrin::Web {

struct WebDevices;

/// The game loop of the page, one call per animation frame of the browser: the input's events,
/// the fixed 60 Hz steps real time asks for (at most MaxStepsPerFrame) with the hooks around
/// each, then the drawing. A run with a frame or game-time limit (a test, a benchmark) is in
/// lock step instead: as many steps as fit in a frame's budget of real time, so minutes of game
/// time go by in seconds. A --bench run takes one step and draws every animation frame, and
/// logs one "Bench:" line of frame times at the end. It stops at the limit or when the game asks
/// to quit.
class WebRunner {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  static constexpr int MaxStepsPerFrame = 4;
  /// Real seconds of steps a lock-step frame may take before the page gets the frame back.
  static constexpr double LockStepBudgetSeconds = 0.012;

  WebRunner(const App::Options& options, WebDevices& devices, Engine::World& world, App::StepHooks& hooks);

  /// One animation frame at real time `nowSeconds`; the exit code once the run has ended.
  std::optional<int> Frame(double nowSeconds);
  /// Every frame of a --bench run (empty otherwise).
  const App::FrameStats& GetBench() const { return m_Bench; }

 private:
  bool LockStep() const;
  /// Runs one step with its hooks; the exit code when the run ends with it.
  std::optional<int> Step();
  void FollowScreenSize();

  const App::Options& m_Options;
  WebDevices& m_Devices;
  Engine::World& m_World;
  App::StepHooks& m_Hooks;
  App::FrameClock m_Clock{FrameSeconds, MaxStepsPerFrame};
  std::optional<double> m_Last;
  App::FrameStats m_Bench;
  int m_ScreenWidth = 0;
  int m_ScreenHeight = 0;
};

}  // namespace Zavrin::Web
