#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <ostream>
#include <string>
#include <string_view>

namespace Testing {

/// The two OpenGLs the shared drawing runs on: the window's, and the browser's WebGL2 (which
/// is OpenGL ES 3.0), here through the desktop driver's ES support. Drawing tests run in both.
enum class GlFlavour { Core33, Es30 };

inline std::ostream& operator<<(std::ostream& out, GlFlavour flavour) {
  return out << (flavour == GlFlavour::Core33 ? "Core33" : "Es30");
}

/// A hidden window with a current OpenGL context (3.3 core or ES 3.0), for tests that draw
/// offscreen. Close it (or let it go) after the GL objects made in it.
class GlTestContext {
 public:
  GlTestContext() = default;
  ~GlTestContext() { Close(); }
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  /// False with SDL's reason in `error`.
  bool Open(const char* title, std::string* error, GlFlavour flavour = GlFlavour::Core33) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error);
    m_Video = true;
    const bool es = flavour == GlFlavour::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    m_Window = SDL_CreateWindow(title, 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_Window == nullptr) return Fail(error);
    m_Context = SDL_GL_CreateContext(m_Window);
    if (m_Context == nullptr) return Fail(error);
    // A driver may hand out another kind than asked for; the test would then prove nothing.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr || (std::string_view(version).starts_with("OpenGL ES") != es)) {
      if (error != nullptr)
        *error = std::string("the driver gave another OpenGL: ") + (version ? version : "none");
      Close();
      return false;
    }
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
