/*
 * Gives a timed effect its life time and world position from its record; without a record, the
 * life time it already had stays in force.
 */
#include "game/Entity/HitEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/log/Log.h"

namespace Zavrin {

void HitEffect::OnShow(const std::any& userData) {
  EffectEntityLogic::OnShow(userData);
  effectData = DataFrom<EffectData>(userData);
  if (effectData == nullptr) {
    Framework::Log::Warning("特效数据不存在.");
    return;
  }
  SurvivalTime = effectData->SurvivalTime;
  GetObject().GetTransform().SetPosition(effectData->Position);
}

}  // namespace Zavrin
