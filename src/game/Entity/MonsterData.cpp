/*
 * Copies a table row into the monster's own fields and draws a position from the world's random
 * generator, so the world must exist first.
 */
#include "game/Entity/MonsterData.h"

#include "engine/core/World.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {

MonsterData::MonsterData(int entityId, const DRMonster& row)
    : AbsMonsterData(entityId, row.TypeId(), row.Camp()) {
  SetMaxHP(row.MaxHp());
  SetHP(row.MaxHp());
  Name = row.Name();
  MoveSpeed = row.MoveSpeed();
  AttackPower = row.AttackPower();
  Defense = row.Defense();
  AttackCd = row.AttackCd();
  ActiveRange = row.ActiveRange();
  AttackDistance = row.AttackDistance();
  PatrolMinDeviation = row.PatrolMinDeviation();
  ViewableRange = row.ViewableRange();
  HeadName = row.HeadName();
  Engine::Random& random = GameEntry::World().GetRandom();
  // The ranges are half-widths around zero: a RangeX of 10 draws x between -10 and 10. RangeY is
  // not drawn but used directly as the height.
  const float x = static_cast<float>(random.Range(-row.RangeX(), row.RangeX()));
  const float z = static_cast<float>(random.Range(-row.RangeZ(), row.RangeZ()));
  Position = Engine::Vec3(x, row.RangeY(), z);
}

}  // namespace Zavrin
