/*
 * Drives the game in the window: each pass of the loop measures real time, drains the window's
 * events, takes fixed steps with the hooks around them, and then draws and swaps. In lock step,
 * used for screenshots and benches, the clock no longer decides and each pass takes one step.
 * Pictures are read from the back buffer, so they are taken after rendering and before the swap.
 * The screen size kept here is shared by the layout, the renderer, the captures and the layout
 * checks, so a resize has to go through UpdateScreenSize. Exit codes are merged with max, so a
 * later success can not hide an earlier failure.
 */
#include "app/desktop/DesktopRunner.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/input/SdlControls.h"
#include "app/gl/FrameRenderer.h"
#include "app/gl/image/PngWriter.h"
#include "app/gl/render/FramebufferCapture.h"
#include "app/run/FrameClock.h"
#include "app/run/RunLimits.h"
#include "app/run/StepHooks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/Base/GameEntry.h"
#include "game/UI/FormLayoutAudit.h"

namespace Zavrin::Desktop {

namespace {

// Turns performance counter ticks into seconds: at a frequency of 1,000,000,000, a span of
// 16,666,667 ticks is about 0.0167 s.
double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool DesktopRunner::ShouldStop(const Engine::World& world) const {
  return App::RunLimitReached(m_Options, world);
}

bool DesktopRunner::PumpEvents(Engine::World& world) {
  int windowWidth = 0;
  int windowHeight = 0;
  m_Window.WindowSize(windowWidth, windowHeight);
  bool open = true;
  // BeginFrame and EndFrame enclose the whole queue, also when the window is being closed, so the
  // mapper sees complete frames.
  m_Input.BeginFrame(world);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      // Only noted here: the rest of the queue is still drained before the caller hears of it.
      open = false;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // Refreshed at once, so that pointer events later in the same queue are mapped with the new
      // window size.
      m_Window.WindowSize(windowWidth, windowHeight);
      UpdateScreenSize(world);
      Engine::Log(Engine::LogLevel::Info, "Window now " + std::to_string(m_ScreenWidth) + " x " +
                                              std::to_string(m_ScreenHeight) + " pixels" +
                                              (m_Window.IsFullscreen() ? ", full screen." : "."));
    }
    if (IsFullscreenToggle(event)) {
      // The size-changed event that follows lays the game out on the new size.
      std::string error;
      if (!m_Window.SetFullscreen(!m_Window.IsFullscreen(), &error))
        std::fprintf(stderr, "zavrin: full screen could not be switched: %s.\n", error.c_str());
      // The toggle is used up here and does not reach the game as a key press.
      continue;
    }
    // A replay gives the game its recorded inputs; the mouse, keys and pads would add others.
    if (!m_Options.replayFile) m_Input.HandleEvent(event, world, windowWidth, windowHeight);
  }
  m_Input.EndFrame(world);
  return open;
}

void DesktopRunner::UpdateScreenSize(Engine::World& world) {
  m_Window.DrawableSize(m_ScreenWidth, m_ScreenHeight);
  // A drawable area of 0 x 0 becomes 1 x 1, so no zero size reaches the projection, the layout or
  // a capture.
  m_ScreenWidth = std::max(m_ScreenWidth, 1);
  m_ScreenHeight = std::max(m_ScreenHeight, 1);
  // Canvases lay themselves out on this size, cameras project onto it.
  world.GetSystem<Engine::RenderSystem>().SetScreenSize(
      Engine::Vec2(static_cast<float>(m_ScreenWidth), static_cast<float>(m_ScreenHeight)));
  m_Renderer.SetScreenSize(m_ScreenWidth, m_ScreenHeight);
}

int DesktopRunner::WriteScreenshot(const Engine::World& world) const {
  const std::string& file = *m_Options.screenshotFile;
  // A picture stands for one exact frame, so a run that ended sooner writes none: with a limit of
  // 300 and an end at frame 120 this reports both numbers and fails.
  if (!m_Options.frames || world.GetTime().frameCount < *m_Options.frames) {
    std::fprintf(
        stderr, "zavrin: the run ended after frame %lld, before frame %lld: no screenshot written to '%s'.\n",
        static_cast<long long>(world.GetTime().frameCount),
        static_cast<long long>(m_Options.frames.value_or(0)), file.c_str());
    return 1;
  }
  std::string error;
  // Reads the back buffer, so it must run after Render and before Swap; after a swap the buffer's
  // content is undefined.
  if (!Gl::PngWriter::WriteFile(Gl::CaptureBackBuffer(m_ScreenWidth, m_ScreenHeight), file, &error)) {
    std::fprintf(stderr, "zavrin: the screenshot could not be written: %s.\n", error.c_str());
    return 1;
  }
  return 0;
}

int DesktopRunner::CheckFormLayouts() const {
  // Without a ready game entry there is no UI to ask, which counts as no fault.
  if (!GameEntry::IsReady()) return 0;
  const Engine::Vec2 screen(static_cast<float>(m_ScreenWidth), static_cast<float>(m_ScreenHeight));
  const std::vector<std::string> problems = AuditOpenFormLayouts(GameEntry::UI(), screen);
  for (const std::string& problem : problems) {
    std::fprintf(stderr, "zavrin: layout at %dx%d: %s\n", m_ScreenWidth, m_ScreenHeight, problem.c_str());
  }
  return problems.empty() ? 0 : 1;
}

int DesktopRunner::WriteSizedScreenshots(Engine::World& world) {
  const std::string& file = *m_Options.screenshotFile;
  const std::size_t dot = file.rfind('.');
  // A dot counts only when no slash follows it. For 800x600, "shots/menu.png" becomes
  // "shots/menu-800x600.png", while "out.d/menu" becomes "out.d/menu-800x600".
  const bool hasExtension = dot != std::string::npos && file.find('/', dot) == std::string::npos;
  int code = 0;
  for (const App::WindowSize& size : m_Options.screenshotSizes) {
    const std::string suffix = "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    const std::string sized = hasExtension ? file.substr(0, dot) + suffix + file.substr(dot) : file + suffix;
    if (!m_Window.Resize(size.width, size.height)) {
      std::fprintf(stderr, "zavrin: the window could not be made %dx%d for '%s'.\n", size.width, size.height,
                   sized.c_str());
      code = 1;
      // One refused size does not keep the others from being tried, but the code stays 1.
      continue;
    }
    UpdateScreenSize(world);
    // Twice: a camera that draws into a texture is shown by the next frame.
    for (int i = 0; i < 2; ++i) world.GetSystem<Engine::RenderSystem>().Render();
    std::string error;
    if (!Gl::PngWriter::WriteFile(Gl::CaptureBackBuffer(m_ScreenWidth, m_ScreenHeight), sized, &error)) {
      std::fprintf(stderr, "zavrin: the screenshot could not be written: %s.\n", error.c_str());
      code = 1;
    }
    m_Window.Swap();
    code = std::max(code, CheckFormLayouts());
  }
  return code;
}

bool DesktopRunner::DrawsFrame(const Engine::World& world, bool stopped) const {
  // A bench measures the drawing, so it draws every frame, also on its way to a screenshot.
  if (stopped || m_Options.bench || !m_Options.screenshotFile || !m_Options.frames) return true;
  // With a limit of 100 and DrawnLastFrames at 3, frames 98, 99 and 100 are drawn.
  return world.GetTime().frameCount > *m_Options.frames - DrawnLastFrames;
}

int DesktopRunner::Run(Engine::World& world, App::StepHooks& hooks) {
  const bool lockStep = m_Options.screenshotFile.has_value() || m_Options.bench;
  // Lock step runs as fast as it can; waiting for the display would only slow it down.
  if (lockStep) SDL_GL_SetSwapInterval(0);
  Engine::RenderSystem& render = world.GetSystem<Engine::RenderSystem>();
  UpdateScreenSize(world);

  App::FrameClock clock(FrameSeconds, MaxStepsPerFrame);
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  int code = 0;
  bool stopped = ShouldStop(world);
  while (!stopped) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const bool due = clock.Advance(Seconds(now - last));
    last = now;
    if (!lockStep && !due) {
      // Without vsync nothing else paces the loop.
      SDL_Delay(static_cast<Uint32>(std::max(1.0, clock.SecondsUntilDue() * 1000.0)));
      continue;
    }
    const Uint64 frameStart = now;
    // Leaves with `stopped` still false, which is how the code after the loop tells a closed
    // window from a run that reached its end.
    if (!PumpEvents(world)) break;

    int steps = clock.TakeSteps();
    // The clock's count is replaced, so the frame number does not depend on how fast the machine
    // is.
    if (lockStep) steps = 1;
    // An exit code from BeforeStep leaves Run at once, past the drawing and Finish. Stopping is
    // checked after each step, so a pass with several steps does not overrun the limit.
    for (; steps > 0 && !stopped; --steps) {
      // After the window's events: the bot's stick wins over keys nobody presses.
      if (std::optional<int> exit = hooks.BeforeStep(world)) return *exit;
      // A script's quit ends the run before another step.
      if (world.GetApplication().IsQuitRequested()) {
        // The world is not stepped again, but the last state is still drawn below.
        stopped = true;
        break;
      }
      world.Step(FrameSeconds);
      hooks.AfterStep(world);
      stopped = ShouldStop(world);
    }
    if (!DrawsFrame(world, stopped)) continue;

    const Uint64 drawStart = SDL_GetPerformanceCounter();
    render.Render();
    ++m_Stats.framesDrawn;
    m_Stats.sceneDrawCalls = m_Renderer.SceneDrawCalls();
    m_Stats.uiDrawCalls = m_Renderer.UiDrawCalls();
    m_Stats.renderersDrawn = m_Renderer.Scene().LastInstances();
    m_Stats.renderersCulled = m_Renderer.Scene().LastCulled();
    // `stopped` made DrawsFrame say yes, so the final frame has just been rendered and is still in
    // the back buffer.
    if (stopped && m_Options.screenshotFile) code = std::max(WriteScreenshot(world), CheckFormLayouts());
    m_Window.Swap();
    // Comes after the swap because it resizes the window and renders anew for each size.
    if (stopped && m_Options.screenshotFile) code = std::max(code, WriteSizedScreenshots(world));
    if (m_Options.bench) {
      const Uint64 frameEnd = SDL_GetPerformanceCounter();
      // The step time covers events and steps, the draw time everything from rendering on;
      // together they make up the whole frame.
      m_Bench.Add({.seconds = Seconds(frameEnd - frameStart),
                   .stepSeconds = Seconds(drawStart - frameStart),
                   .drawSeconds = Seconds(frameEnd - drawStart),
                   .sceneDrawCalls = m_Stats.sceneDrawCalls,
                   .uiDrawCalls = m_Stats.uiDrawCalls,
                   .sceneTriangles = static_cast<std::int64_t>(m_Renderer.Scene().LastTriangles())});
    }
  }
  m_Stats.realSeconds = Seconds(SDL_GetPerformanceCounter() - start);
  if (m_Options.screenshotFile && !stopped) code = WriteScreenshot(world);  // closed early: says so
  // The hooks get the code last and may replace it with their own.
  return hooks.Finish(world, code);
}

}  // namespace Zavrin::Desktop
