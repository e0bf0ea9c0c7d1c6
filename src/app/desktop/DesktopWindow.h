#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Zavrin::Desktop {

/// The game's window with its OpenGL 3.3 core context (through libepoxy), vsync on where the
/// driver offers it. SDL's video and game-controller parts live as long as the window.
class DesktopWindow {
 public:
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// A resizable window of width x height pixels with its context current; nullptr with the
  /// reason in `error` when there is no display or no GL 3.3 context.
  static std::unique_ptr<DesktopWindow> Open(int width, int height, std::string* error);

  SDL_Window* Handle() const { return m_Window; }
  /// Pixels of the drawable area (more than the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  /// Window size in the units mouse and touch events use.
  void WindowSize(int& width, int& height) const;
  /// Asks for a window of width x height and waits (a second at most) until the window
  /// system has made it so; false when it did not.
  bool Resize(int width, int height);
  /// Borderless full screen on the window's display (its desktop resolution, no mode change)
  /// or back to the window it was; false with SDL's reason in `error` when refused.
  bool SetFullscreen(bool on, std::string* error);
  bool IsFullscreen() const;
  void Swap();
  bool HasVsync() const { return m_Vsync; }
  /// "Mesa llvmpipe ... , OpenGL 4.5 (Core Profile) Mesa 22.3.6".
  const std::string& Description() const { return m_Description; }

 private:
  DesktopWindow() = default;

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  bool m_Vsync = false;
  std::string m_Description;
};

}  // namespace Zavrin::Desktop
