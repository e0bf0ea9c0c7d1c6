#include "engine/render/RenderSystem.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

void RenderSystem::Render() {
  if (m_Backend != nullptr) m_Backend->Render(m_World);
}

std::shared_ptr<RenderTexture> RenderSystem::CreateRenderTexture(int width, int height) {
  return std::make_shared<RenderTexture>("RenderTexture" + std::to_string(++m_RenderTextureCount), width, height);
}

void RenderSystem::Update(float dt) {
  m_Particles.ForEach([dt](ParticleSystem& particles, std::size_t) {
    if (particles.IsActiveAndEnabled()) particles.Simulate(dt);
  });
}

}  // namespace Engine
