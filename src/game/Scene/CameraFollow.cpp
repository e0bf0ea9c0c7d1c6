/*
 * Each LateUpdate finds the target, eases a place behind it, shortens the line from the look point
 * to that place where buildings block it, and puts the camera there. The eased place and the share
 * of the line in use are kept apart, so a wall does not disturb the easing. A change of target
 * clears m_Snapped, which makes the next frame with a target jump into place instead of gliding.
 */
#include "game/Scene/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/datanode/DataNode.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityManager.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {

// A fixed target that goes away is not replaced by the player; only a call with nullptr returns to
// the lookup in ResolveTarget.
void CameraFollow::SetTarget(Engine::Object* target) {
  m_Target = Engine::ObjectRef(target);
  m_HasFixedTarget = target != nullptr;
  m_TargetEntityId = 0;
  m_Snapped = false;
}

Engine::Vec3 CameraFollow::PlaceBehind(const Engine::Vec3& position, const Engine::Vec3& forward,
                                       float distance, float height) {
  Engine::Vec3 flat(forward.x, 0.0f, forward.z);
  const float length = glm::length(flat);
  // Scaling to length 1 keeps the distance the same when the target pitches: forward (0, 0.8, 0.6)
  // and (0, 0, 1) both give (0, 5, -9) for a target at the origin with distance 9 and height 5.
  flat = length > 1e-4f ? flat / length : Engine::Vec3Forward;
  return position - flat * distance + Engine::Vec3(0.0f, height, 0.0f);
}

Engine::Object* CameraFollow::ResolveTarget() {
  if (m_HasFixedTarget || !GameEntry::IsReady()) return m_Target.Get();
  // A restart shows a new creature under a new id; the old one may linger pooled and inactive.
  const Framework::DataNode* node = GameEntry::DataNode().GetNode("PlayerId");
  // A missing node counts as id 0, which means no player.
  const int playerId = node != nullptr ? node->GetData<int>() : 0;
  // Looks the entity up again when the id changes or the object held is gone, not on every frame.
  if (playerId != m_TargetEntityId || !m_Target.IsAlive()) {
    m_Target.Reset();
    m_TargetEntityId = playerId;
    m_Snapped = false;
    if (Framework::Entity* entity = playerId != 0 ? GameEntry::Entity().GetEntity(playerId) : nullptr) {
      m_Target = Engine::ObjectRef(&entity->GetObject());
    } else {
      m_TargetEntityId = 0;  // not shown yet: look again next frame
    }
  }
  return m_Target.Get();
}

void CameraFollow::LateUpdate() {
  Engine::Object* target = ResolveTarget();
  if (target == nullptr) return;

  const Engine::Transform& followed = target->GetTransform();
  const Engine::Vec3 targetPosition = followed.GetPosition();
  const Engine::Vec3 wanted = PlaceBehind(targetPosition, followed.Forward(), m_Distance, m_Height);

  Engine::Transform& self = GetObject().GetTransform();
  const Engine::Vec3 pivot = targetPosition + Engine::Vec3(0.0f, m_LookHeight, 0.0f);
  const float dt = GetWorld().GetTime().deltaTime;
  if (m_Snapped && m_Smoothing > 0.0f) {
    // The exponential makes the easing independent of the frame rate: with smoothing 4, a quarter
    // second leaves e^-1, about 37%, of the gap, in one step or in many.
    m_Place = wanted + (m_Place - wanted) * std::exp(-m_Smoothing * dt);
  } else {
    m_Place = wanted;
  }
  const Engine::Vec3 offset = m_Place - pivot;
  const float length = glm::length(offset);
  const float free = length > 1e-4f ? FreeDistance(pivot, m_Place) / length : 1.0f;
  // In at once (the creature must not be hidden), out again gently.
  if (!m_Snapped || free < m_Clearance) {
    m_Clearance = free;
  } else {
    // From 0.4 with a free share of 1 and a step of 0.1 s this gives 1 - 0.6 * 0.74, about 0.56.
    // The result never passes the free share, so gliding out does not overshoot the wall.
    m_Clearance = free + (m_Clearance - free) * std::exp(-ClearanceRecovery * dt);
  }
  m_Snapped = true;
  const Engine::Vec3 place = pivot + offset * m_Clearance;
  self.SetPosition(place);
  self.LookAt(pivot);
}

float CameraFollow::FreeDistance(const Engine::Vec3& pivot, const Engine::Vec3& place) const {
  const Engine::Vec3 offset = place - pivot;
  const float length = glm::length(offset);
  auto* physics = GetWorld().FindSystem<Engine::PhysicsWorld>();
  if (physics == nullptr || length < 1e-4f) return length;
  static const std::uint32_t buildings = Engine::Layers::GetMask({Constant::Layer::BuildingLayerName});
  const Engine::Vec3 direction = offset / length;
  Engine::Vec3 side = glm::cross(Engine::Vec3(0.0f, 1.0f, 0.0f), direction);
  const float sideLength = glm::length(side);
  // With the camera straight above or below the look point the cross product vanishes, so the X
  // axis stands in.
  side = sideLength > 1e-4f ? side / sideLength : Engine::Vec3(1.0f, 0.0f, 0.0f);
  // The line itself and two beside it, from the look point toward the camera's two edges.
  float free = length;
  for (const float across : {0.0f, -ProbeRadius, ProbeRadius}) {
    const Engine::Vec3 towards = offset + side * across;
    const float reach = glm::length(towards);
    Engine::RaycastHit hit;
    // The side rays are slightly longer than the camera's line, so a hit is scaled back: with
    // length 10 and reach 10.018, a hit at 5.009 becomes 5.0, less the margin 4.7. A wall nearer
    // than the margin gives 0, and the shortest result of the three rays wins.
    if (physics->Raycast(pivot, towards / reach, reach, buildings, &hit, Engine::QueryTriggers::Ignore)) {
      // In front of the wall, along the camera's own line.
      free = std::min(free, std::max(hit.distance * (length / reach) - WallMargin, 0.0f));
    }
  }
  return free;
}

bool CameraFollow::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"distance", "height", "lookHeight", "smoothing"})) return false;
  constexpr float Open = std::numeric_limits<float>::max();
  float distance = 0.0f, height = 0.0f, lookHeight = 0.0f, smoothing = 0.0f;
  // Distance and smoothing may not be negative, while both heights may. All fields are read before
  // the component is added, so a rejected template leaves the object without one.
  if (!Rules::ReadFloat(fields, "distance", DefaultDistance, 0.0f, Open, distance) ||
      !Rules::ReadFloat(fields, "height", DefaultHeight, -Open, Open, height) ||
      !Rules::ReadFloat(fields, "lookHeight", DefaultLookHeight, -Open, Open, lookHeight) ||
      !Rules::ReadFloat(fields, "smoothing", DefaultSmoothing, 0.0f, Open, smoothing)) {
    return false;
  }
  auto& follow = object.AddComponent<CameraFollow>();
  follow.SetDistance(distance);
  follow.SetHeight(height);
  follow.SetLookHeight(lookHeight);
  follow.SetSmoothing(smoothing);
  Rules::ApplyEnabled(follow, fields);
  return true;
}

}  // namespace Zavrin
