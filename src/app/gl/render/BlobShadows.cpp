#include "app/gl/render/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "app/gl/render/DrawBatches.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShadowProjector.h"

namespace Zavrin::Gl::BlobShadows {

namespace {
// Above the surface, so the disc does not fight with it for depth.
constexpr float Lift = 0.03f;
// The plane mesh is 10 units across.
constexpr float PlaneSize = 10.0f;
}  // namespace

void Pixels(unsigned char* rgba) {
  for (int y = 0; y < TextureSize; ++y) {
    for (int x = 0; x < TextureSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / TextureSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / TextureSize * 2.0f - 1.0f;
      const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      unsigned char* px = rgba + (static_cast<std::size_t>(y) * TextureSize + x) * 4;
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<unsigned char>(std::lround(255.0f * edge * edge * (3.0f - 2.0f * edge)));
    }
  }
}

void Add(Engine::World& world, const Engine::Camera& camera, const Engine::Vec3& eye, DrawBatches& batches) {
  Engine::PhysicsWorld* physics = world.FindSystem<Engine::PhysicsWorld>();
  if (physics == nullptr) return;
  Engine::Material look;
  look.SetTransparent(true);
  look.mainTexture = std::string(TextureName);
  for (const Engine::ShadowProjector* shadow : world.FindComponents<Engine::ShadowProjector>()) {
    if (!shadow->IsActiveAndEnabled() || !camera.Draws(shadow->GetObject())) continue;
    const Engine::Transform& transform = shadow->GetTransform();
    const Engine::Vec3 origin = transform.GetPosition();
    Engine::RaycastHit hit;
    if (!physics->Raycast(origin, Engine::Vec3(0.0f, -1.0f, 0.0f), shadow->GetFarDistance(),
                          ~shadow->GetIgnoreLayers(), &hit, Engine::QueryTriggers::Ignore)) {
      continue;
    }
    const Engine::Vec3 scale = transform.GetLossyScale();
    const float diameter =
        shadow->GetSize() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float fade =
        shadow->GetFarDistance() > 0.0f ? 1.0f - hit.distance / shadow->GetFarDistance() : 0.0f;
    if (diameter <= 0.0f || fade <= 0.0f) continue;
    look.color = Engine::Vec4(0.0f, 0.0f, 0.0f, shadow->GetOpacity() * fade);
    // The plane faces +Y; turn it to the surface's normal.
    const Engine::Vec3 position = hit.point + hit.normal * Lift;
    const Engine::Mat4 model = glm::translate(Engine::Mat4(1.0f), position) *
                               glm::mat4_cast(Engine::Quat(Engine::Vec3Up, hit.normal)) *
                               glm::scale(Engine::Mat4(1.0f), Engine::Vec3(diameter / PlaneSize));
    batches.Add("plane", &look, model, glm::length(position - eye));
  }
}

}  // namespace Zavrin::Gl::BlobShadows
