#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class RenderTexture;
}

namespace Zavrin::Gl {

/// The framebuffers behind the world's render textures: a colour texture and a depth buffer
/// each, made when a camera first draws into one, remade when its size changes, and deleted
/// once the render texture itself is gone. Needs a current GL context for its whole life.
class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  /// Binds the framebuffer of `texture` for drawing; false (with the default framebuffer
  /// bound) when the driver refuses it.
  bool Bind(const std::shared_ptr<Engine::RenderTexture>& texture);
  /// Whether a camera drawing into `texture` should draw in game frame `frame` (its step
  /// count). Pictures in textures are small parts of the screen, such as the HUD's map, and
  /// are redrawn at most every `FramesApart` frames: 30 times a second, smooth to the eye,
  /// half the work at 60 frames a second; when fewer frames than that are drawn, every one.
  /// Always when the target is new or remade, the frame is the one it was last drawn in (more
  /// cameras into one texture, or the frame drawn again) or the frame count went back.
  bool Redraws(const Engine::RenderTexture& texture, std::int64_t frame);
  static constexpr std::int64_t FramesApart = 2;
  /// The colour texture of the render texture of that name; 0 when no camera has drawn it.
  unsigned ColorTexture(std::string_view name) const;
  /// Frees the targets whose render textures no longer exist.
  void Collect();

 private:
  struct Target {
    std::weak_ptr<Engine::RenderTexture> texture;
    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
    bool complete = false;
    std::int64_t drawnFrame = -1;  // game frame of the last drawing; -1: none yet
  };
  static void Release(Target& target);
  static void Create(Target& target, int width, int height);

  std::map<std::string, Target, std::less<>> m_Targets;
};

}  // namespace Zavrin::Gl
