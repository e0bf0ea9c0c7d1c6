#pragma once

#include "app/gl/render/SceneRenderer.h"
#include "engine/render/RenderBackend.h"

namespace Zavrin::Gl {

class UiRenderer;

/// The world's render backend in the window: the 3D scene, then the UI over it.
class FrameRenderer final : public Engine::RenderBackend {
 public:
  /// `ui` may be nullptr (no UI could be drawn). Both must outlive this.
  FrameRenderer(SceneRenderer& scene, UiRenderer* ui) : m_Scene(scene), m_Ui(ui) {}

  /// The drawable's size, before each frame.
  void SetScreenSize(int width, int height) {
    m_Width = width;
    m_Height = height;
  }
  void Render(Engine::World& world) override;

  /// Draw calls of the last frame: the scene's and the UI's.
  int SceneDrawCalls() const { return m_Scene.LastDrawCalls(); }
  int UiDrawCalls() const;
  const SceneRenderer& Scene() const { return m_Scene; }

 private:
  SceneRenderer& m_Scene;
  UiRenderer* m_Ui;
  int m_Width = 1;
  int m_Height = 1;
};

}  // namespace Zavrin::Gl
