#pragma once

#include "game/Entity/Hunting.h"

namespace Zavrin {

/// Tougher prey: eaten by its fifth blow. The blow count is set once per logic object, so a
/// reused instance keeps what its earlier life spent.
class HuntingM final : public Hunting {
 public:
  static constexpr int BlowsNeeded = 5;

  std::string_view TypeName() const override { return "HuntingM"; }

  void OnShow(const std::any& userData) override;
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) override;

 private:
  int _HPMAX = BlowsNeeded;
};

}  // namespace Zavrin
