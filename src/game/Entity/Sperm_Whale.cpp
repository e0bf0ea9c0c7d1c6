/*
 * Sends the whale on a new swim whenever its patrol clock runs out or it touches an obstacle,
 * leaving the movement and the contact test to PreyRoaming.
 */
#include "game/Entity/Sperm_Whale.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/PreyRoaming.h"

namespace Zavrin {

// Without a collider IsGrounded stays false and the clock alone starts swims.
void Sperm_Whale::Start() { _sphereCollider = GetObject().GetComponent<Engine::SphereCollider>(); }

void Sperm_Whale::Update() {
  _patrolTimer += GetWorld().GetTime().deltaTime;
  // The contact test runs only while the clock is short of PatrolCd; once a swim is due, the
  // physics query is skipped.
  if (_patrolTimer < PatrolCd && !IsGrounded()) return;
  const Engine::Vec3 target =
      BornPointUtility::GetPositionFromBornPoints(SwimHeight, Engine::Vec3(0.0f, SwimHeight, 0.0f));
  PreyRoaming::SwimTo(GetObject(), target);
  _patrolTimer -= PatrolCd;
}

bool Sperm_Whale::IsGrounded() const {
  return _sphereCollider != nullptr &&
         PreyRoaming::TouchesObstacle(GetWorld().GetSystem<Engine::PhysicsWorld>(), GetObject(),
                                      _sphereCollider);
}

}  // namespace Zavrin
