/*
 * Runs both passes at one shared size and lends the UI the scene's textures through two callbacks;
 * a null UI is skipped and counts 0 draw calls.
 */
#include "app/gl/FrameRenderer.h"

#include "app/gl/ui/UiRenderer.h"

namespace Zavrin::Gl {

void FrameRenderer::Render(Engine::World& world) {
  m_Scene.Render(world, m_Width, m_Height);
  if (m_Ui != nullptr) {
    m_Ui->Draw(
        world, m_Width, m_Height, [this](std::string_view name) { return m_Scene.LookupTexture(name); },
        [this](unsigned texture) { return m_Scene.IsMipmapped(texture); });
  }
}

int FrameRenderer::UiDrawCalls() const { return m_Ui != nullptr ? m_Ui->LastDrawCalls() : 0; }

}  // namespace Zavrin::Gl
