#pragma once

#include "game/DataTable/DRMonster.h"
#include "game/Entity/AbsMonsterData.h"

namespace Zavrin {

/// A monster built from its DRMonster row. The position drawn from the row's ranges is only
/// the fallback of the spawn-point choice.
class MonsterData final : public AbsMonsterData {
 public:
  MonsterData(int entityId, const DRMonster& row);
};

}  // namespace Zavrin
