#pragma once

#include <SDL.h>

#include <string>

namespace Testing {

/// A hidden window with a current OpenGL 3.3 core context, for tests that draw offscreen.
/// Close it (or let it go) after the GL objects made in it.
class GlTestContext {
 public:
  GlTestContext() = default;
  ~GlTestContext() { Close(); }
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  /// False with SDL's reason in `error`.
  bool Open(const char* title, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error);
    m_Video = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    m_Window = SDL_CreateWindow(title, 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_Window == nullptr) return Fail(error);
    m_Context = SDL_GL_CreateContext(m_Window);
    if (m_Context == nullptr) return Fail(error);
    return true;
  }
  bool IsOpen() const { return m_Context != nullptr; }
  void Close() {
    if (m_Context != nullptr) SDL_GL_DeleteContext(m_Context);
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    if (m_Video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_Context = nullptr;
    m_Window = nullptr;
    m_Video = false;
  }

 private:
  bool Fail(std::string* error) {
    if (error != nullptr) *error = SDL_GetError();
    Close();
    return false;
  }

  SDL_Window* m_Window = nullptr;
  SDL_GLContext m_Context = nullptr;
  bool m_Video = false;
};

}  // namespace Testing
