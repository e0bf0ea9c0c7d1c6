/*
 * Turns named animation events into virtual calls, so a derived class changes a reaction by
 * overriding its hook. Both pushes act on a body found through the model's parent: one applies a
 * force at once, the other sets the velocity over several fixed steps.
 */
#include "game/Entity/AbsMonsterAnimation.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Zavrin {

namespace {
/// How fast the slide of AddForceOverTime runs through its easing, per game second.
constexpr float SlideSpeed = 8.0f;
}  // namespace

bool AbsMonsterAnimation::OnMessage(std::string_view method, std::optional<float> argument) {
  if (method == "Attack") {
    Attack();
  } else if (method == "AttackPlayer") {
    AttackPlayer();
  } else if (method == "PlaySFX") {
    PlaySFX();
  } else if (method == "Check4Hit") {
    Check4Hit();
  } else if (method == "Death") {
    Death();
  } else if (method == "Shoot") {
    Shoot();
  } else if (method == "AddForce") {
    AddForce(argument.value_or(0.0f));
  } else {
    return Engine::Behaviour::OnMessage(method, argument);
  }
  return true;
}

// Overriding AttackPlayer therefore serves both attack events.
void AbsMonsterAnimation::Attack() { AttackPlayer(); }

void AbsMonsterAnimation::AddForce(float force) {
  const Engine::Transform& model = GetObject().GetTransform();
  const Engine::Transform* root = model.GetParent();
  if (root == nullptr) return;
  auto* body = root->GetObject().GetComponent<Engine::Rigidbody>();
  if (body == nullptr) return;
  // Backward and upward, not normalised: a push at 45 degrees up and back.
  const Engine::Vec3 direction = -model.Forward() + model.Up();
  // The direction is about 1.41 long, so a force of 10 pushes with about 14.1.
  body->AddForce(direction * force);
}

Engine::Routine AbsMonsterAnimation::AddForceOverTime(float force) {
  const Engine::Transform* root = GetObject().GetTransform().GetParent();
  if (root == nullptr) co_return;
  // The body may be destroyed while the routine waits, hence a reference that is tested again
  // after every step.
  Engine::ComponentRef<Engine::Rigidbody> body(root->GetObject().GetComponentInChildren<Engine::Rigidbody>());
  if (!body) co_return;
  const Engine::Vec3 direction = -Engine::Normalized(root->Forward());
  for (float t = 0.0f; t < 1.0f; t += Engine::Time::FixedDeltaTime * SlideSpeed) {
    co_await Engine::FixedStep{};
    if (!body) co_return;
    const float eased = std::sin(t * Engine::Pi / 2.0f);
    // Replaces the whole velocity, vertical part included. It starts at the full force and falls
    // to about 0.29 of it at t = 0.5.
    body->SetVelocity(direction * (force + (0.0f - force) * eased));
  }
}

}  // namespace Zavrin
