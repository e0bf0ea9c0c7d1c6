#include "game/Entity/PlayerSettingRanges.h"

#include <limits>

#include "framework/setting/SettingManager.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/PlayerLevelRules.h"

namespace Zavrin::PlayerSettingRanges {

void Set(Framework::SettingManager& settings) {
  settings.SetIntRange(SettingKeys::PlayerLevel, 1, PlayerLevelRules::MaxLevel);
  // Counts above the allowance are read as the allowance; below zero they mean nothing.
  settings.SetIntRange(SettingKeys::WifeCount, 0, std::numeric_limits<int>::max());
  settings.SetIntRange(SettingKeys::MaxWifeCount, 0, std::numeric_limits<int>::max());
}

}  // namespace Zavrin::PlayerSettingRanges
