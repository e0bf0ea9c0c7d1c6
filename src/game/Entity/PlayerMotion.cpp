// The creature's movement: the joystick's speeds, the fly steps, the ground test and the blow.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/ControlInput.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/Base/Constant.h"
#include "game/Entity/AIUtility.h"
#include "game/Entity/Player.h"

namespace Zavrin {

Engine::VirtualJoystick* Player::BoundJoystick() const { return m_Joystick.Get(); }

// Works in two states. Until a stick is bound, each call looks for one by JoystickName and leaves
// quietly when there is none, so a later call can try again. Once bound, a call only adjusts the
// vertical speed to the stamina.
void Player::BindJoystick() {
  // A stick that went away with its form is looked up again, like one never found.
  Engine::VirtualJoystick* joystick = m_Joystick.Get();
  if (m_IsGetJoystick && joystick != nullptr) {
    // Integer division sets the threshold: with a MaxSp of 100 it is 33, so 33 stamina halves the
    // speed and 34 does not.
    if (m_PlayerData->Sp() <= m_PlayerData->MaxSp() / 3)
      joystick->VerticalAxis.speed = m_PlayerData->MoveSpeed * 0.5f;
    return;
  }
  m_IsGetJoystick = false;
  joystick = Engine::ControlInput::FindJoystick(GetObject().GetWorld(), JoystickName);
  if (joystick == nullptr) return;
  joystick->HorizontalAxis.speed = m_PlayerData->RotateSpeed;
  joystick->VerticalAxis.speed = m_PlayerData->MoveSpeed;
  joystick->SetTarget(&GetObject().GetTransform());
  m_Joystick = Engine::ComponentRef<Engine::VirtualJoystick>(joystick);
  // Set last, so the flag stands for a stick that already has its speeds and its target.
  m_IsGetJoystick = true;
}

// Moves by a fixed step per call, not per second: a FlySpeed of 5 gives 0.5 units for each up or
// down event, whatever the frame time.
void Player::InternalClampPlayerPos(bool isUp) {
  if (m_PlayerData == nullptr) return;
  Engine::Transform& transform = GetObject().GetTransform();
  const float step = m_PlayerData->FlySpeed * 0.1f;
  if (isUp) {
    transform.Translate(Engine::Vec3(0.0f, step, 0.0f));
  } else {
    // Standing on a building ends the descent before the clamp, so the height stays exactly as it
    // was.
    if (IsGrounded()) return;
    transform.Translate(Engine::Vec3(0.0f, -step, 0.0f));
  }
  Engine::Vec3 position = transform.GetPosition();
  // Both directions end here, so neither can leave the range. std::clamp requires FlyFloor not to
  // be above Ceiling().
  position.y = std::clamp(position.y, FlyFloor, Ceiling());
  transform.SetPosition(position);
}

// Without a controller the answer is false, and then only FlyFloor stops a descent.
bool Player::IsGrounded() const {
  if (m_CharacterController == nullptr) return false;
  const Engine::Aabb& bounds = m_CharacterController->GetBounds();
  const float radius = m_CharacterController->GetRadius();
  const Engine::Vec3 position = GetObject().GetTransform().GetPosition();
  // Centre of the capsule's lower sphere, lowered by 0.1 so that it reaches just under the body.
  // With y 10, half height 1 and radius 0.5 it lies at 9.4, and the sphere reaches down to 8.9
  // where the body ends at 9.
  const Engine::Vec3 bottom(position.x, position.y - bounds.Extents().y + radius - 0.1f, position.z);
  static const std::uint32_t mask = Engine::Layers::GetMask({Constant::Layer::BuildingLayerName});
  auto& physics = GetObject().GetWorld().GetSystem<Engine::PhysicsWorld>();
  return physics.OverlapCapsule(bounds.Center(), bottom, radius, mask, Engine::QueryTriggers::Include,
                                m_GroundHits) > 0;
}

void Player::AttackedEnemy(float distance, float attackedRadius) {
  // Passes no force type and zero force.
  AIUtility::PlayerAttack(*this, distance, attackedRadius, DamageForceType::None, 0.0f);
}

// Only starts the animation; the damage itself goes through AttackedEnemy.
void Player::OnPlayerAttack1(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  if (m_Animator != nullptr) m_Animator->SetTrigger("Pickup");
}

void Player::OnPlayerUp(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  InternalClampPlayerPos(true);
}

void Player::OnPlayerDown(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  InternalClampPlayerPos(false);
}

}  // namespace Zavrin
