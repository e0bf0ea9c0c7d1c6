#include "engine/render/MiniMap.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Engine {

MiniMap::~MiniMap() { Unlink(); }

void MiniMap::OnDestroy() { Unlink(); }

void MiniMap::Unlink() {
  if (m_Link != nullptr) m_Link->m_Map = nullptr;
  m_Link = nullptr;
}

void MiniMap::SetTarget(Object* target) {
  if (m_Link != nullptr && target == &m_Link->GetObject()) return;
  if (m_Link != nullptr) {
    MiniMapTargetLink* old = m_Link;
    Unlink();
    old->GetObject().RemoveComponent(*old);
  }
  if (target == nullptr) return;
  // Reuse a link a destroyed map left behind, so that maps made again and again for the
  // same target do not pile links up on it.
  for (MiniMapTargetLink* link : target->GetComponents<MiniMapTargetLink>()) {
    if (link->m_Map == nullptr) {
      m_Link = link;
      break;
    }
  }
  if (m_Link == nullptr) m_Link = &target->AddComponent<MiniMapTargetLink>();
  m_Link->m_Map = this;
}

Object* MiniMap::GetTarget() const {
  if (m_Link == nullptr || m_Link->GetObject().IsDestroyRequested()) return nullptr;
  return &m_Link->GetObject();
}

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

void MiniMapTargetLink::OnDestroy() {
  if (m_Map != nullptr) m_Map->m_Link = nullptr;
  m_Map = nullptr;
}

}  // namespace Engine
