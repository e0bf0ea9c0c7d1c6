/*
 * Holds a camera above a followed object and builds the component from template fields. Target and
 * camera are both looked up again on each LateUpdate, so losing either one leaves the camera where
 * it last stood.
 */
#include "game/Entity/MiniMap.h"

#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Zavrin {

Engine::Camera* MiniMap::GetCamera() const {
  return GetObject().GetComponentInChildren<Engine::Camera>(true);
}

void MiniMap::LateUpdate() {
  Engine::Object* target = GetTarget();
  Engine::Camera* camera = GetCamera();
  if (target == nullptr || camera == nullptr) return;
  const Engine::Transform& followed = target->GetTransform();
  float yaw = 0.0f;
  if (m_RotateWithTarget) {
    const Engine::Vec3 forward = followed.Forward();
    // A target facing straight up or down has no heading on the ground, so yaw stays 0. Otherwise
    // forward (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    if (std::abs(forward.x) + std::abs(forward.z) > 1e-6f)
      yaw = std::atan2(forward.x, forward.z) * Engine::Rad2Deg;
  }
  // Pitched 90 degrees the camera looks down -Y and its up is the map's top: +Z, then turned.
  camera->GetTransform().SetPositionAndRotation(followed.GetPosition() + Engine::Vec3{0.0f, m_Height, 0.0f},
                                                Engine::EulerToQuat({90.0f, yaw, 0.0f}));
}

bool MiniMap::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  // Both checks come before AddComponent, so a refused template adds no MiniMap to the object.
  if (!Rules::CheckKnown(fields, {"height", "rotateWithTarget"})) return false;
  float height = 0.0f;
  if (!Rules::ReadFloat(fields, "height", DefaultHeight, 0.0f, std::numeric_limits<float>::max(), height))
    return false;
  auto& map = object.AddComponent<MiniMap>();
  map.SetHeight(height);
  map.SetRotateWithTarget(fields.Bool("rotateWithTarget", false));
  Rules::ApplyEnabled(map, fields);
  return true;
}

}  // namespace Zavrin
