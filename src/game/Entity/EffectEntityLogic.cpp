#include "game/Entity/EffectEntityLogic.h"

namespace Zavrin {

void EffectEntityLogic::OnShow(const std::any& userData) {
  NormalEntityLogic::OnShow(userData);
  lifeTimer = 0.0f;
  isHide = false;
}

void EffectEntityLogic::OnUpdate(float dt, float realDt) {
  NormalEntityLogic::OnUpdate(dt, realDt);
  if (isHide) return;
  // Tested before adding, so the effect goes at the first update whose gathered time
  // already reaches its life time.
  if (lifeTimer >= SurvivalTime) {
    isHide = true;
    HideEntitySafe();
    return;
  }
  lifeTimer += dt;
}

}  // namespace Zavrin
