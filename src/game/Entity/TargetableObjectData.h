#pragma once

#include "game/Base/CampType.h"
#include "game/Entity/EntityData.h"

namespace Zavrin {

/// The record of an entity that can be hit (player, monsters, prey).
class TargetableObjectData : public EntityData {
 public:
  TargetableObjectData(int entityId, int typeId, CampType camp)
      : EntityData(entityId, typeId), m_Camp(camp) {}

  /// Hit points as shown: the stored value clamped at 0.
  int HP() const { return m_HP > 0 ? m_HP : 0; }
  /// Stores the value unchanged; it may go negative (IsDead reads the stored value).
  void SetHP(int hp) { m_HP = hp; }
  /// The stored value, negative after an overkill.
  int StoredHP() const { return m_HP; }

  CampType Camp() const { return m_Camp; }

  virtual int MaxHP() const = 0;
  virtual void SetMaxHP(int maxHp) = 0;
  /// HP / MaxHP, 0 when MaxHP is not positive.
  float HPRatio() const {
    return MaxHP() > 0 ? static_cast<float>(HP()) / static_cast<float>(MaxHP()) : 0.0f;
  }

  float MoveSpeed = 0.0f;
  int AttackPower = 0;
  int Defense = 0;

 private:
  int m_HP = 0;
  CampType m_Camp;
};

}  // namespace Zavrin
