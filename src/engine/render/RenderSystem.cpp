/*
 * Keeps the screen's safe area, advances particle clocks and hands the world to a drawing backend.
 * The two collect methods query the world afresh on each call and return raw pointers, so they
 * pick and order what to draw but draw nothing themselves. Without a backend, rendering does
 * nothing while the rest still works.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace Engine {

void RenderSystem::SetSafeInsets(float left, float bottom, float right, float top) {
  const auto inset = [](float value) { return value > 0.0f ? value : 0.0f; };  // NaN counts as none
  m_SafeInsets = Vec4(inset(left), inset(bottom), inset(right), inset(top));
}

Rect RenderSystem::GetSafeArea() const {
  const Vec2 min(m_SafeInsets.x, m_SafeInsets.y);
  const Vec2 size = m_ScreenSize - min - Vec2(m_SafeInsets.z, m_SafeInsets.w);
  // Oversized insets give an empty rectangle on the screen: width 100 with insets 120 and 10
  // yields x 100, width 0.
  return Rect{glm::min(min, m_ScreenSize), glm::max(size, Vec2(0.0f))};
}

void RenderSystem::Render() {
  if (m_Backend != nullptr) m_Backend->Render(m_World);
}

std::vector<Camera*> RenderSystem::CollectCameras() const {
  std::vector<Camera*> cameras = m_World.FindComponents<Camera>();
  std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
  // Texture cameras come first even at a higher depth, so screen cameras can show this frame's
  // image. The stable sort keeps equal depths in the order the world returned them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->GetTargetTexture() != nullptr;
    const bool bTexture = b->GetTargetTexture() != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->GetDepth() < b->GetDepth();
  });
  return cameras;
}

std::vector<Renderer*> RenderSystem::CollectRenderers(const Camera& camera) const {
  std::vector<Renderer*> renderers = m_World.FindComponents<Renderer>();
  std::erase_if(renderers, [&](const Renderer* renderer) {
    return !renderer->IsActiveAndEnabled() || !camera.DrawsLayer(renderer->GetObject().GetLayer());
  });
  return renderers;
}

std::shared_ptr<RenderTexture> RenderSystem::CreateRenderTexture(int width, int height) {
  if (width < 1 || height < 1) {
    Log(LogLevel::Warning, "Render texture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels made 1 x 1 at least.");
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  // Materials refer to textures by name, so the counter gives each one made here a different
  // number.
  return std::make_shared<RenderTexture>("RenderTexture" + std::to_string(++m_RenderTextureCount), width,
                                         height);
}

void RenderSystem::Update(float dt) {
  m_Particles.ForEach([dt](ParticleSystem& particles, std::size_t) {
    // A disabled or inactive system's clock stands still.
    if (particles.IsActiveAndEnabled()) particles.Simulate(dt);
  });
}

}  // namespace Engine
