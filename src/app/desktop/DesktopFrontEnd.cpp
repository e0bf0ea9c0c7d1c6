/*
 * Puts the windowed game together and takes it apart again. Open makes the window and its GL
 * context first, because the renderers that Run creates need that context current. The window and
 * the sound device belong to the front end and outlast a run, while the renderers, the glyph
 * source and the input mapper live only inside one Run call. Prepare passes the window's pixel
 * size to a world before the loop exists.
 */
#include "app/desktop/DesktopFrontEnd.h"

#include <cstdio>

#include <SDL.h>

#include "app/desktop/DesktopRunner.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/audio/MixerAudioBackend.h"
#include "app/desktop/input/InputMapper.h"
#include "app/desktop/ui/UiFont.h"
#include "app/gl/FrameRenderer.h"
#include "app/gl/render/SceneRenderer.h"
#include "app/gl/ui/UiRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "framework/FrameworkHost.h"
#include "framework/resource/ResourceManager.h"

namespace Zavrin::Desktop {

DesktopFrontEnd::DesktopFrontEnd(const App::Options& options) : m_Options(options) {}
DesktopFrontEnd::~DesktopFrontEnd() {
  // Both are let go by hand because members are destroyed only after this body, which would be
  // after SDL_Quit, and the window's destructor still calls SDL.
  m_Window.reset();
  m_Audio.reset();
  // Whatever SDL started on the way (its D-Bus connection among others) ends with it.
  SDL_Quit();
}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const App::Options& options, std::string* error) {
  const App::WindowSize size = options.window.value_or(App::WindowSize{});
  // The constructor is private, so std::make_unique can not reach it.
  std::unique_ptr<DesktopFrontEnd> frontEnd(new DesktopFrontEnd(options));
  frontEnd->m_Window = DesktopWindow::Open(size.width, size.height, error);
  // Returning here destroys the half-built front end, so SDL is shut down again as well; the
  // reason is already in the caller's string.
  if (frontEnd->m_Window == nullptr) return nullptr;
  std::string fullscreenError;
  if (options.fullscreen && !frontEnd->m_Window->SetFullscreen(true, &fullscreenError)) {
    Engine::Log(Engine::LogLevel::Warning,
                "Full screen refused (" + fullscreenError + "): playing in the window.");
  }
  Engine::Log(Engine::LogLevel::Info, "Window " + std::to_string(size.width) + " x " +
                                          std::to_string(size.height) + " on " +
                                          frontEnd->m_Window->Description() +
                                          (frontEnd->m_Window->HasVsync() ? ", vsync on." : ", no vsync."));
  return frontEnd;
}

Framework::AudioBackend* DesktopFrontEnd::OpenAudio() {
  auto audio = std::make_unique<MixerAudioBackend>();
  std::string error;
  if (!audio->Open(&error)) {
    Engine::Log(Engine::LogLevel::Info, "No sound: " + error + ".");
    return nullptr;
  }
  // Only a backend that opened is kept. The caller gets a bare pointer that stays valid as long as
  // this front end holds the backend.
  m_Audio = std::move(audio);
  return m_Audio.get();
}

void DesktopFrontEnd::Prepare(Engine::World& world) const {
  world.GetApplication().SetPlatform(Engine::Application::Platform::LinuxDesktop);
  int width = 0;
  int height = 0;
  m_Window->DrawableSize(width, height);
  // A window without a usable size leaves the world's screen size as it was.
  if (width > 0 && height > 0) {
    world.GetSystem<Engine::RenderSystem>().SetScreenSize(
        Engine::Vec2(static_cast<float>(width), static_cast<float>(height)));
  }
}

int DesktopFrontEnd::Run(Framework::FrameworkHost& framework, App::StepHooks& hooks) {
  Engine::World& world = framework.World();

  Gl::SceneRenderer scene(framework.Resource().AssetRootFolder());
  std::string error;
  if (!scene.Initialize(&error)) {
    std::fprintf(stderr, "zavrin: the 3D renderer can not start: %s\n", error.c_str());
    return 1;
  }
  const std::unique_ptr<TextRasterizer> glyphs = OpenUiFont();
  // The UI renderer takes a bare pointer to the glyph source, which is declared first and
  // therefore destroyed last.
  Gl::UiRenderer ui(glyphs.get());
  const bool uiReady = ui.Initialize(&error);
  if (!uiReady) Engine::Log(Engine::LogLevel::Error, "The UI can not be drawn: " + error);
  // A UI that failed to start is passed on as null and the game runs without it; only a failed
  // scene renderer ends the run.
  Gl::FrameRenderer frame(scene, uiReady ? &ui : nullptr);
  InputMapper input;

  Engine::RenderSystem& render = world.GetSystem<Engine::RenderSystem>();
  render.SetBackend(&frame);
  DesktopRunner runner(m_Options, *m_Window, frame, input);
  const int code = runner.Run(world, hooks);
  // The render system belongs to the world and outlives this call, so it must drop its pointer to
  // the local frame renderer before that is destroyed.
  render.SetBackend(nullptr);

  const DesktopRunner::Stats& stats = runner.GetStats();
  char line[256];
  // A run with no measured time reports 0 frames per second instead of dividing by zero; 600
  // frames in 10 s give 60.0.
  std::snprintf(line, sizeof line,
                "Desktop: %lld frames drawn in %.2f s (%.1f per second); the last one took %d draw calls "
                "(%d scene, %d UI) for %zu renderers in view (%zu outside).",
                static_cast<long long>(stats.framesDrawn), stats.realSeconds,
                stats.realSeconds > 0.0 ? static_cast<double>(stats.framesDrawn) / stats.realSeconds : 0.0,
                stats.sceneDrawCalls + stats.uiDrawCalls, stats.sceneDrawCalls, stats.uiDrawCalls,
                stats.renderersDrawn, stats.renderersCulled);
  Engine::Log(Engine::LogLevel::Info, line);
  if (m_Options.bench) Engine::Log(Engine::LogLevel::Info, runner.GetBench().Report());
  return code;
}

}  // namespace Zavrin::Desktop
