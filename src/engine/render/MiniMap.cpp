#include "engine/render/MiniMap.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Engine {

Camera* MiniMap::GetCamera() const { return GetObject().GetComponentInChildren<Camera>(true); }

void MiniMap::LateUpdate() {
  Object* target = GetTarget();
  Camera* camera = GetCamera();
  if (target == nullptr || camera == nullptr) return;
  const Transform& followed = target->GetTransform();
  float yaw = 0.0f;
  if (m_RotateWithTarget) {
    const Vec3 forward = followed.Forward();
    if (std::abs(forward.x) + std::abs(forward.z) > 1e-6f) yaw = std::atan2(forward.x, forward.z) * Rad2Deg;
  }
  // Pitched 90 degrees the camera looks down -Y and its up is the map's top: +Z, then turned.
  camera->GetTransform().SetPositionAndRotation(followed.GetPosition() + Vec3{0.0f, m_Height, 0.0f},
                                                EulerToQuat({90.0f, yaw, 0.0f}));
}

}  // namespace Engine
