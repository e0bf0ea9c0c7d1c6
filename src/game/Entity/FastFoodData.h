#pragma once

#include "game/Entity/EntityData.h"

namespace Zavrin {

/// A food entity and what eating it gives.
class FastFoodData final : public EntityData {
 public:
  FastFoodData(int entityId, int typeId, int addSp, int addExp)
      : EntityData(entityId, typeId), AddSp(addSp), AddExp(addExp) {}

  int AddSp;
  int AddExp;
};

}  // namespace Zavrin
