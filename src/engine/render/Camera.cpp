/*
 * Converts points between world, viewport and screen space and builds the matrices a renderer
 * needs. The conversions meet in the viewport's 0..1 range: GetHalfExtent gives the view's size at
 * a depth and GetPixelSize the pixels it fills, so going there and back agrees only with the same
 * screen size. The camera's position and rotation count, its transform's scale does not.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
// Keeps points in the camera's plane from dividing by zero.
constexpr float MinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind: -1e-9 becomes -1e-6, while 0
// becomes +1e-6.
float SafeDepth(float z) { return std::abs(z) < MinDepth ? (z < 0.0f ? -MinDepth : MinDepth) : z; }
}  // namespace

Camera* Camera::GetMain(const World& world) {
  for (const Object* object : world.ObjectsWithTag(MainCameraTag)) {
    Camera* found = nullptr;
    // The callback returns false once it has a camera, so the first enabled one is kept; an object
    // with only disabled cameras is passed over for the next tagged one.
    object->ForEachComponent<Camera>([&](Camera& camera) {
      if (camera.IsActiveAndEnabled()) found = &camera;
      return found == nullptr;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

bool Camera::DrawsLayer(int layer) const {
  // The range test comes first because shifting by a negative count is undefined. A mask of 5
  // (bits 0 and 2) draws layer 2 but not layer 1.
  return layer >= 0 && layer < Layers::Count && ((m_CullingMask >> layer) & 1u) != 0;
}

bool Camera::Draws(const Object& object) const {
  return object.IsActiveInHierarchy() && DrawsLayer(object.GetLayer());
}

Vec2 Camera::GetTargetSize(const Vec2& screenSize) const {
  return m_TargetTexture != nullptr ? Vec2(m_TargetTexture->GetWidth(), m_TargetTexture->GetHeight())
                                    : screenSize;
}

Vec2 Camera::GetPixelSize(const Vec2& screenSize) const {
  return GetTargetSize(screenSize) * Vec2(m_Viewport.z, m_Viewport.w);
}

float Camera::GetAspect(const Vec2& screenSize) const {
  const Vec2 size = GetPixelSize(screenSize);
  return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

// An orthographic view is equally large at every depth; a perspective one grows linearly: 60
// degrees at depth 10 gives a half height of tan(30) * 10, about 5.77.
Vec2 Camera::GetHalfExtent(float aspect, float depth) const {
  if (m_Orthographic) return {m_OrthographicSize * aspect, m_OrthographicSize};
  const float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
  return Vec2(tanHalf * aspect, tanHalf) * depth;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, const Vec2& screenSize) const {
  const Transform& t = GetTransform();
  const Vec3 p = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
  // SafeDepth guards only the divisor; the z returned is the real depth. Behind a perspective
  // camera the extent is negative, which mirrors x and y, so they are meaningful only with z > 0.
  Vec2 halfExtent = GetHalfExtent(GetAspect(screenSize), SafeDepth(p.z));
  // A degenerate view (zero field of view or size) maps everything to the centre.
  if (halfExtent.x == 0.0f || halfExtent.y == 0.0f) return {0.5f, 0.5f, p.z};
  return {0.5f + 0.5f * p.x / halfExtent.x, 0.5f + 0.5f * p.y / halfExtent.y, p.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const Vec3 v = WorldToViewportPoint(world, screenSize);
  const Vec2 target = GetTargetSize(screenSize);
  const Vec2 origin = target * Vec2(m_Viewport.x, m_Viewport.y);
  const Vec2 size = GetPixelSize(screenSize);
  return {origin.x + v.x * size.x, origin.y + v.y * size.y, v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const RenderSystem* system = GetWorld().FindSystem<RenderSystem>();
  return WorldToScreenPoint(world,
                            system != nullptr ? system->GetScreenSize() : RenderSystem::DefaultScreenSize);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport, const Vec2& screenSize) const {
  const Vec2 halfExtent = GetHalfExtent(GetAspect(screenSize), viewport.z);
  const Vec3 local{(viewport.x * 2.0f - 1.0f) * halfExtent.x, (viewport.y * 2.0f - 1.0f) * halfExtent.y,
                   viewport.z};
  const Transform& t = GetTransform();
  return t.GetPosition() + t.GetRotation() * local;
}

Vec3 Camera::ScreenToViewport(const Vec3& screen, const Vec2& screenSize) const {
  const Vec2 size = GetPixelSize(screenSize);
  if (size.x <= 0.0f || size.y <= 0.0f) return {0.5f, 0.5f, screen.z};
  // With a viewport rectangle of x 0.5 and width 0.5 on an 800 pixel wide target, origin and size
  // are both 400, so screen x 600 gives 0.5.
  const Vec2 origin = GetTargetSize(screenSize) * Vec2(m_Viewport.x, m_Viewport.y);
  return {(screen.x - origin.x) / size.x, (screen.y - origin.y) / size.y, screen.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const {
  return ViewportToWorldPoint(ScreenToViewport(screen, screenSize), screenSize);
}

ViewRay Camera::ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const {
  const Vec3 viewport = ScreenToViewport({screen, m_Near}, screenSize);
  const Vec3 nearPoint = ViewportToWorldPoint(viewport, screenSize);
  // The same viewport point one unit deeper; the difference gives a direction that fans out in
  // perspective and stays parallel to forward in an orthographic view.
  const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_Near + 1.0f}, screenSize);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Mat4 Camera::GetViewMatrix() const {
  const Transform& t = GetTransform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.GetPosition()) * glm::mat4_cast(t.GetRotation());
  // Our cameras look along +Z; OpenGL's look along -Z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::GetProjectionMatrix(float aspect) const {
  if (m_Orthographic) {
    const float h = m_OrthographicSize;
    return glm::ortho(-h * aspect, h * aspect, -h, h, m_Near, m_Far);
  }
  return glm::perspective(glm::radians(m_FieldOfView), aspect, m_Near, m_Far);
}

}  // namespace Engine
