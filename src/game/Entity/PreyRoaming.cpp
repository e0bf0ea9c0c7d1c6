/*
 * Gives roaming creatures a shared way to swim to a point and to notice obstacles; it keeps no
 * state per creature, so callers decide when to ask and where to go next.
 */
#include "game/Entity/PreyRoaming.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/Base/Constant.h"

namespace Zavrin {

void PreyRoaming::SwimTo(Engine::Object& creature, const Engine::Vec3& target) {
  Engine::World& world = creature.GetWorld();
  Engine::Transform& transform = creature.GetTransform();
  transform.LookAt(target);
  const int seconds = world.GetRandom().Range(MinSwimSeconds, MaxSwimSecondsExclusive);
  // The time is drawn without regard to distance, so far targets mean faster swims: 104 units in
  // 52 seconds is 2 units a second.
  world.GetTweens().MoveLocal(transform, target, static_cast<float>(seconds));
}

bool PreyRoaming::TouchesObstacle(Engine::PhysicsWorld& physics, const Engine::Object& creature,
                                  const Engine::SphereCollider* sphere, Engine::QueryHint* hint) {
  if (sphere == nullptr) return false;
  // Built on the first call and shared by all creatures afterwards.
  static const std::uint32_t mask =
      Engine::Layers::GetMask({Constant::Layer::BuildingLayerName, Constant::Layer::CollectionItemLayerName});
  const Engine::Vec3 center = creature.GetTransform().GetPosition() + sphere->GetCenter();
  return physics.CheckSphere(center, sphere->GetRadius(), mask, Engine::QueryTriggers::Include, hint);
}

}  // namespace Zavrin
