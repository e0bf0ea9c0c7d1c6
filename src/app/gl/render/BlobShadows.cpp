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
// Above the surface the ray hits, so the disc does not fight for depth with what is drawn
// there: streets and their paint lie flat up to 0.07 over the ground, without colliders.
constexpr float Lift = 0.1f;
// A disc seen from this close to edge-on is lifted straight up instead (see Lifted).
constexpr float MinSlope = 0.05f;
// The plane mesh is 10 units across.
constexpr float PlaneSize = 10.0f;
/// Where the disc over `point` (on a surface facing `normal`) goes: Lift above the surface,
/// moved along the camera's line of sight through the point, so it covers the same pixels.
Engine::Vec3 Lifted(const Engine::Camera& camera, const Engine::Vec3& eye, const Engine::Vec3& point,
                    const Engine::Vec3& normal) {
  const Engine::Vec3 toEye = camera.IsOrthographic() ? -camera.GetTransform().Forward() : eye - point;
  const float length = glm::length(toEye);
  const float slope = length > 1e-6f ? glm::dot(toEye, normal) / length : 0.0f;
  if (slope < MinSlope) return point + normal * Lift;
  return point + toEye * (Lift / (slope * length));
}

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
    const Engine::Vec3 position = Lifted(camera, eye, hit.point, hit.normal);
    const Engine::Mat4 model = glm::translate(Engine::Mat4(1.0f), position) *
                               glm::mat4_cast(Engine::Quat(Engine::Vec3Up, hit.normal)) *
                               glm::scale(Engine::Mat4(1.0f), Engine::Vec3(diameter / PlaneSize));
    batches.Add("plane", &look, model, glm::length(position - eye));
  }
}

}  // namespace Zavrin::Gl::BlobShadows
