#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace Zavrin::Gl {

class GlyphRasterizer;

/// The GL texture for a texture name: a camera's render texture or a texture asset; 0 for none.
using TextureLookup = std::function<unsigned(std::string_view name)>;
/// Whether a GL texture has mipmaps (texture assets do, cameras' pictures and texts do not).
using MipmapLookup = std::function<bool(unsigned texture)>;

/// Draws the world's UI (what Engine::UISystem::CollectDrawItems lists, back to front) over
/// the 3D frame, in the GL context that is current. It sets the state it draws with and
/// leaves what SceneRenderer leaves for it: blending, depth test, culling and scissor off,
/// depth writes on, texture unit 0 active, no program, vertex array or texture bound.
class UiRenderer {
 public:
  /// `glyphs` draws the texts and must outlive this; without one texts show as outlines.
  explicit UiRenderer(GlyphRasterizer* glyphs);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Once the GL context exists. False with the reason when the renderer can not draw at all.
  bool Initialize(std::string* error);
  /// screenWidth, screenHeight: the drawable's size in pixels. Pictures `mipmapped` names
  /// are sampled from their nearest mipmap level (see UiRenderer.cpp); without it, as their
  /// textures say.
  void Draw(Engine::World& world, int screenWidth, int screenHeight, const TextureLookup& textures,
            const MipmapLookup& mipmapped = {});
  /// Draw calls the last Draw issued.
  int LastDrawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace Zavrin::Gl
