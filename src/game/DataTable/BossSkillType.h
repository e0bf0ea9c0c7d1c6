/*
 * Defines the kinds of boss skill and the name table that goes with them, which DRBossSkill relies
 * on when it reads its enum cell.
 */
#pragma once

#include <array>
#include <string_view>

#include "game/Base/EnumUtility.h"

namespace Zavrin {

/// What a boss skill does; the numbers are what the BossSkill table's cells hold.
enum class BossSkillType : int {
  None = 0,
  AttackPowerAddPercent50 = 20001,
  Defense = 20002,
  HpAddPercent150 = 20003,
  SpeedPercent120 = 20004,
};

// Pairs each enumerator with its name, so a new one needs an entry here too. Values are not
// positions: 20003 sits at index 3.
template <>
struct EnumInfo<BossSkillType> {
  static constexpr std::string_view TypeName = "BossSkillType";
  static constexpr std::array Entries{
      EnumEntry<BossSkillType>{"None", BossSkillType::None},
      EnumEntry<BossSkillType>{"AttackPowerAddPercent50", BossSkillType::AttackPowerAddPercent50},
      EnumEntry<BossSkillType>{"Defense", BossSkillType::Defense},
      EnumEntry<BossSkillType>{"HpAddPercent150", BossSkillType::HpAddPercent150},
      EnumEntry<BossSkillType>{"SpeedPercent120", BossSkillType::SpeedPercent120},
  };
};

}  // namespace Zavrin
