/*
 * Decides which levels can be played and maps a stored level to one of them.
 */
#include "game/Entity/PlayerLevelRules.h"

#include <algorithm>

#include "game/DataTable/DRPlayerInfo.h"
#include "game/DataTable/DataTableUtility.h"

namespace Zavrin {

bool PlayerLevelRules::IsPlayable(int level) {
  // The range test runs first, so the sum cannot overflow.
  return level >= 1 && level <= MaxLevel && DataTableUtility::GetData<DRPlayerInfo>(10000 + level) != nullptr;
}

int PlayerLevelRules::PlayableLevel(int stored) {
  if (IsPlayable(stored)) return stored;
  // 150 starts at 99; -5 starts at 1, leaving the upward loop to find a row.
  for (int level = std::clamp(stored, 1, MaxLevel); level >= 1; --level) {
    if (IsPlayable(level)) return level;
  }
  for (int level = 1; level <= MaxLevel; ++level) {
    if (IsPlayable(level)) return level;
  }
  return 1;
}

}  // namespace Zavrin
