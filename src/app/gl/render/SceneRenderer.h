#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/gl/render/DrawBatches.h"
#include "app/gl/render/MeshCache.h"
#include "app/gl/render/RenderTargets.h"
#include "app/gl/render/ScenePrograms.h"
#include "app/gl/render/TextureAssets.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Zavrin::Gl {

/// Draws the 3D part of a frame: every enabled camera in the render system's order (cameras
/// with a render texture first, into their framebuffers), each clearing its viewport to its
/// background colour and drawing the renderers of its culling mask, lit by the brightest
/// directional light and the ambient light, fogged as the render settings say. Renderers are
/// batched by mesh and texture into instanced draws. Needs a current GL 3.3 context.
class SceneRenderer {
 public:
  explicit SceneRenderer(std::filesystem::path assetRoot);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Once the context exists; false with the reason when the shader does not build.
  bool Initialize(std::string* error);
  /// One frame into the default framebuffer of `screenWidth` x `screenHeight` pixels.
  void Render(Engine::World& world, int screenWidth, int screenHeight);

  /// The GL texture for a name: a render texture a camera has drawn, the blob shadows' own,
  /// else a texture asset.
  unsigned LookupTexture(std::string_view name);
  /// Whether a texture LookupTexture gave has mipmaps: the texture assets and the window panes.
  bool IsMipmapped(unsigned texture) const {
    return texture != 0 && (texture == m_WindowPanes || m_Textures.Owns(texture));
  }

  int LastDrawCalls() const { return m_DrawCalls; }
  /// Renderers drawn and renderers left out as outside their camera's view, last frame.
  std::size_t LastInstances() const { return m_Instances; }
  std::size_t LastCulled() const { return m_Culled; }
  /// Triangles sent to the rasteriser last frame, every instance counted.
  std::size_t LastTriangles() const { return m_Triangles; }

 private:
  void SetSceneUniforms(Engine::World& world);
  /// Black, without depth: what no camera draws over.
  static void ClearScreen(int screenWidth, int screenHeight);
  void DrawCamera(Engine::World& world, Engine::Camera& camera, int screenWidth, int screenHeight);

  ScenePrograms m_Programs;
  SceneUniforms m_Frame;
  std::unique_ptr<MeshCache> m_Meshes;
  RenderTargets m_Targets;
  TextureAssets m_Textures;
  DrawBatches m_Batches;
  unsigned m_SoftShadow = 0;
  unsigned m_WindowPanes = 0;
  int m_DrawCalls = 0;
  std::size_t m_Instances = 0;
  std::size_t m_Culled = 0;
  std::size_t m_Triangles = 0;
};

}  // namespace Zavrin::Gl
