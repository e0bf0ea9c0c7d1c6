#include "game/Entity/MonsterMap.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Zavrin {

void MonsterMap::Awake() {
  Engine::Transform& self = GetObject().GetTransform();
  // The owner is remembered here because the marker's parent is cleared while it sits on the rim.
  _parent = Engine::ObjectRef(self.GetParent() != nullptr ? &self.GetParent()->GetObject() : nullptr);
  m_HadOwner = _parent.IsAlive();
  m_LocalRotation = self.GetLocalRotation();
  m_LocalScale = self.GetLocalScale();
  _maxDis = _maxDis / 5.0f;
}

void MonsterMap::Start() {
  FindCamera();
  _targetPosition.y = GetObject().GetTransform().GetPosition().y;
}

void MonsterMap::OnEnable() {
  // A pooled monster shown in a later game finds that game's minimap camera.
  const Engine::Object* camera = _target.Get();
  if (camera == nullptr || !camera->IsActiveInHierarchy()) FindCamera();
}

void MonsterMap::FindCamera() {
  // Spaces out the tag searches: LateUpdate counts this down while no active camera is known.
  m_FramesToCameraSearch = CameraSearchFrames;
  _target = Engine::ObjectRef(GetObject().GetWorld().FindWithTag(MiniMapCameraTag));
}

void MonsterMap::LateUpdate() {
  Engine::Transform& self = GetObject().GetTransform();
  const Engine::Object* owner = _parent.Get();
  if (owner == nullptr) {
    // A marker left at the scene root by an owner that has gone would stay on the minimap.
    if (m_HadOwner && self.GetParent() == nullptr) GetObject().GetWorld().Destroy(GetObject());
    return;
  }
  const Engine::Object* camera = _target.Get();
  if (camera == nullptr || !camera->IsActiveInHierarchy()) {
    // Without a camera there is no range to keep to: the marker stays on its owner.
    Reset();
    if (--m_FramesToCameraSearch > 0) return;
    FindCamera();
    camera = _target.Get();
    if (camera == nullptr) return;
  }
  _targetPosition = camera->GetTransform().GetPosition();
  // The minimap looks straight down from high above the creature: what counts is the distance
  // on the map, across the ground. Measured through the camera's height, every monster would
  // lie out of range and sit on the rim.
  const Engine::Vec3 ownerPosition = owner->GetTransform().GetPosition();
  const Engine::Vec2 toOwner(ownerPosition.x - _targetPosition.x, ownerPosition.z - _targetPosition.z);
  const float distance = glm::length(toOwner);
  if (distance > _maxDis) {
    if (self.GetParent() != nullptr) self.SetParent(nullptr, true);
    const Engine::Vec2 rim =
        Engine::Vec2(_targetPosition.x, _targetPosition.z) + toOwner * (_maxDis / distance);
    self.SetPosition({rim.x, self.GetPosition().y, rim.y});
  } else {
    Reset();
  }
}

void MonsterMap::OnDestroy() {
  if (_parent.IsAlive()) Reset();
}

void MonsterMap::Reset() {
  Engine::Object* owner = _parent.Get();
  if (owner == nullptr) return;
  Engine::Transform& self = GetObject().GetTransform();
  // LateUpdate calls this every frame in range, so the pose is restored only after a real
  // detachment.
  if (self.GetParent() != &owner->GetTransform()) {
    self.SetParent(&owner->GetTransform(), false);
    self.SetLocalRotation(m_LocalRotation);
    self.SetLocalScale(m_LocalScale);
  }
  if (self.GetLocalPosition() != Engine::Vec3(0.0f)) self.SetLocalPosition(Engine::Vec3(0.0f));
}

}  // namespace Zavrin
