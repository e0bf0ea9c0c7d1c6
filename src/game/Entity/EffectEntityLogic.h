#pragma once

#include "game/Entity/NormalEntityLogic.h"

namespace Zavrin {

/// A visual effect that hides itself after its life time of game time.
class EffectEntityLogic : public NormalEntityLogic {
 public:
  std::string_view TypeName() const override { return "EffectEntityLogic"; }

  void OnShow(const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;

  float LifeTimer() const { return lifeTimer; }
  bool IsHide() const { return isHide; }

 protected:
  float lifeTimer = 0.0f;
  /// Life time in seconds; set by the subclass when shown.
  float SurvivalTime = 0.0f;
  bool isHide = false;
};

}  // namespace Zavrin
