#pragma once

#include "game/DataTable/DREffect.h"
#include "game/Entity/EntityData.h"

namespace Zavrin {

/// A timed effect; its type id is the DREffect row's id, which is also its DREntity row.
class EffectData final : public EntityData {
 public:
  EffectData(int entityId, const DREffect& row)
      : EntityData(entityId, row.Id()), SurvivalTime(row.SurvivalTime()) {}

  /// Seconds of game time the effect lives.
  float SurvivalTime;
};

}  // namespace Zavrin
