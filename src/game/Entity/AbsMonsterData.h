#pragma once

#include <string>

#include "game/Entity/TargetableObjectData.h"

namespace Zavrin {

/// What every monster kind carries: its stats and its patrol and chase distances.
class AbsMonsterData : public TargetableObjectData {
 public:
  using TargetableObjectData::TargetableObjectData;

  int MaxHP() const override { return m_MaxHp; }
  void SetMaxHP(int maxHp) override { m_MaxHp = maxHp; }

  std::string Name;
  /// First wait between strikes and the upper end of the later ones (seconds).
  float AttackCd = 0.0f;
  /// Half the side of the square around the home point it wanders in.
  float ActiveRange = 0.0f;
  /// Distance to the player under which it stops and strikes.
  float AttackDistance = 0.0f;
  /// Distance to the wander target under which a new target is drawn.
  float PatrolMinDeviation = 0.0f;
  /// Distance to the player under which it chases.
  float ViewableRange = 0.0f;
  std::string HeadName;
  bool IsNeedTooltip = false;

 private:
  int m_MaxHp = 0;
};

}  // namespace Zavrin
