#include "app/web/WebRunner.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "app/run/RunLimits.h"
#include "app/run/StepHooks.h"
#include "app/web/WebDevices.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Zavrin::Web {

WebRunner::WebRunner(const App::Options& options, WebDevices& devices, Engine::World& world,
                     App::StepHooks& hooks)
    : m_Options(options), m_Devices(devices), m_World(world), m_Hooks(hooks) {}

bool WebRunner::LockStep() const { return m_Options.frames.has_value() || m_Options.seconds.has_value(); }

void WebRunner::FollowScreenSize() {
  int width = 0;
  int height = 0;
  // The page keeps the drawing buffer at the canvas's size in device pixels.
  if (emscripten_get_canvas_element_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == m_ScreenWidth && height == m_ScreenHeight) return;
  m_ScreenWidth = width;
  m_ScreenHeight = height;
  // Canvases lay themselves out on this size, cameras project onto it.
  m_World.GetSystem<Engine::RenderSystem>().SetScreenSize(
      Engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
  if (m_Devices.screen) m_Devices.screen->SetScreenSize(width, height);
}

std::optional<int> WebRunner::Step() {
  if (std::optional<int> exit = m_Hooks.BeforeStep(m_World)) return exit;
  // A script's quit ends the run before another step.
  if (m_World.GetApplication().IsQuitRequested()) return m_Hooks.Finish(m_World, 0);
  m_World.Step(FrameSeconds);
  m_Hooks.AfterStep(m_World);
  if (App::RunLimitReached(m_Options, m_World)) return m_Hooks.Finish(m_World, 0);
  return std::nullopt;
}

std::optional<int> WebRunner::Frame(double nowSeconds) {
  if (!m_Last && App::RunLimitReached(m_Options, m_World)) return m_Hooks.Finish(m_World, 0);
  const double elapsed = m_Last ? nowSeconds - *m_Last : 0.0;
  m_Last = nowSeconds;
  FollowScreenSize();
  // A replay gives the game its recorded inputs; the page's would add others.
  if (m_Devices.input && !m_Options.replayFile) m_Devices.input->Pump(m_World, m_ScreenWidth, m_ScreenHeight);

  // The frame a run ends on is drawn too, so the canvas shows the state the limit stopped at.
  const auto ended = [this](int code) {
    if (m_Devices.screen) m_Devices.screen->Draw(m_World);
    return std::optional<int>(code);
  };
  const double frameStart = emscripten_get_now();
  if (m_Options.bench) {
    if (std::optional<int> exit = Step()) return ended(*exit);
  } else if (LockStep()) {
    const double start = frameStart;
    do {
      if (std::optional<int> exit = Step()) return ended(*exit);
    } while (emscripten_get_now() - start < LockStepBudgetSeconds * 1000.0);
  } else {
    m_Clock.Advance(elapsed);
    for (int steps = m_Clock.TakeSteps(); steps > 0; --steps) {
      if (std::optional<int> exit = Step()) return ended(*exit);
    }
  }
  const double drawStart = emscripten_get_now();
  if (m_Devices.screen) m_Devices.screen->Draw(m_World);
  if (m_Options.bench) {
    if (m_Devices.screen) m_Devices.screen->WaitUntilDrawn();
    const double frameEnd = emscripten_get_now();
    App::FrameStats::Frame frame{.seconds = (frameEnd - frameStart) / 1000.0,
                                 .stepSeconds = (drawStart - frameStart) / 1000.0,
                                 .drawSeconds = (frameEnd - drawStart) / 1000.0};
    if (m_Devices.screen) m_Devices.screen->AddCounts(frame);
    m_Bench.Add(frame);
  }
  return std::nullopt;
}

}  // namespace Zavrin::Web
