#pragma once

#include <string_view>

namespace Zavrin {

/// What the creature's progress keeps in the persistent settings, and the level rules around it.
struct PlayerSettings {
  static constexpr std::string_view PlayerLevel = "Setting.PlayerLevel";
  static constexpr std::string_view PlayerExp = "Setting.PlayerExp";
  static constexpr std::string_view PlayerSp = "Setting.PlayerSp";
  static constexpr std::string_view WifeCount = "Setting.WifeCount";
  static constexpr std::string_view MaxWifeCount = "Setting.MaxWifeCount";

  static constexpr int MaxLevel = 99;
  /// The first level that allows a wife; every ten levels allow one more.
  static constexpr int FirstWifeLevel = 10;

  /// Wives a creature of `level` may have taken: one per ten levels from 10 to 99, else none.
  static constexpr int WifeAllowance(int level) {
    return level >= FirstWifeLevel && level <= MaxLevel ? level / 10 : 0;
  }
};

}  // namespace Zavrin
