#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {
class SphereCollider;
}

namespace Zavrin {

/// The whale that roams the play scene high above the streets. Not an entity and not prey:
/// it only drifts between random points of the spawn areas. Needs a SphereCollider on its
/// object for its obstacle test.
class Sperm_Whale final : public Engine::Behaviour {
 public:
  static constexpr float PatrolCd = 6.0f;
  static constexpr float SwimHeight = 12.0f;

  std::string_view TypeName() const override { return "Sperm_Whale"; }

  void Start() override;
  void Update() override;

  /// The whale touches a building or an item.
  bool IsGrounded() const;
  float PatrolTimer() const { return _patrolTimer; }

 private:
  Engine::SphereCollider* _sphereCollider = nullptr;
  float _patrolTimer = 0.0f;
};

}  // namespace Zavrin
