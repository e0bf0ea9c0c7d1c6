#pragma once

#include "game/Entity/TargetableObjectData.h"

namespace Zavrin {

/// Prey: hit points stay 0 and nothing reads them; a hit removes prey at once.
class HuntingData final : public TargetableObjectData {
 public:
  using TargetableObjectData::TargetableObjectData;

  int MaxHP() const override { return m_MaxHp; }
  void SetMaxHP(int maxHp) override { m_MaxHp = maxHp; }

 private:
  int m_MaxHp = 0;
};

}  // namespace Zavrin
