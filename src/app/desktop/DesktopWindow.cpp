/*
 * Owns the SDL window and its OpenGL context, from starting SDL's subsystems to stopping them.
 * Open goes through the steps in a fixed order: subsystems, driver check, GL attributes, window,
 * context, version check, vsync. A failure on the way returns null, and the destructor undoes what
 * had been done. The remaining methods are thin calls on the open window, except Resize, which
 * waits for the result.
 */
#include "app/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Zavrin::Desktop {

namespace {
constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

DesktopWindow::~DesktopWindow() {
  // The context goes before its window. Either may be null here, because Open also destroys
  // windows that it could not finish.
  if (m_Context != nullptr) SDL_GL_DeleteContext(m_Context);
  if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(Subsystems);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, std::string* error) {
  // The reason is copied into a string before the unfinished window is destroyed, so SDL calls
  // made during cleanup can not change it.
  auto fail = [&](const std::string& why) -> std::unique_ptr<DesktopWindow> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  // Checked before the object exists, so its destructor does not stop subsystems that never
  // started.
  if (SDL_InitSubSystem(Subsystems) != 0) return fail(SDL_GetError());
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  // SDL falls back to drivers that draw where nobody sees it; a player without a screen is
  // better served headless. Asking for one by name (SDL_VIDEODRIVER) still gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver != nullptr ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    return fail("only SDL's " + driverName + " video driver is available");
  }
  // Controllers are welcome, not needed: a machine without the subsystem still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  // The attributes have to be set before the window is created, since SDL picks the window's pixel
  // format and the context's version from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  window->m_Window = SDL_CreateWindow("Zavrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->m_Window == nullptr) return fail(std::string("no window: ") + SDL_GetError());
  window->m_Context = SDL_GL_CreateContext(window->m_Window);
  if (window->m_Context == nullptr) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  if (SDL_GL_MakeCurrent(window->m_Window, window->m_Context) != 0) {
    return fail(std::string("the OpenGL context can not be made current: ") + SDL_GetError());
  }
  // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33, and 21 is
  // reported as 2.1. It needs the context to be current.
  if (epoxy_gl_version() < 33) {
    return fail("OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + " is too old (3.3 needed)");
  }
  // SDL returns 0 when the interval was accepted; a refusal is only remembered, and the frame
  // clock then paces the loop.
  window->m_Vsync = SDL_GL_SetSwapInterval(1) == 0;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString may return null, which a std::string can not be built from, so "?" stands in.
  window->m_Description =
      std::string(renderer != nullptr ? renderer : "?") + ", OpenGL " + (version != nullptr ? version : "?");
  return window;
}

void DesktopWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(m_Window, &width, &height);
}

void DesktopWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(m_Window, &width, &height);
}

bool DesktopWindow::Resize(int width, int height) {
  SDL_SetWindowSize(m_Window, width, height);
  // 200 tries with 5 ms between them make up about a second.
  constexpr int Tries = 200;
  for (int i = 0; i < Tries; ++i) {
    // Lets SDL take in the window system's answer without removing events, so the size change
    // stays queued for the next poll.
    SDL_PumpEvents();
    int w = 0;
    int h = 0;
    WindowSize(w, h);
    if (w == width && h == height) return true;
    SDL_Delay(5);
  }
  return false;
}

bool DesktopWindow::SetFullscreen(bool on, std::string* error) {
  if (SDL_SetWindowFullscreen(m_Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  if (error != nullptr) *error = SDL_GetError();
  return false;
}

bool DesktopWindow::IsFullscreen() const {
  // In SDL 2 this flag includes the plain full-screen bit, so either kind of full screen counts.
  return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(m_Window); }

}  // namespace Zavrin::Desktop
