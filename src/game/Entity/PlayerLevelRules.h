#pragma once

namespace Zavrin {

/// The creature's level rules: the highest level and the wives each level allows.
struct PlayerLevelRules {
  static constexpr int MaxLevel = 99;
  /// The first level that allows a wife; every ten levels allow one more.
  static constexpr int FirstWifeLevel = 10;

  /// Wives a creature of `level` may have taken: one per ten levels from 10 to 99, else none.
  static constexpr int WifeAllowance(int level) {
    return level >= FirstWifeLevel && level <= MaxLevel ? level / 10 : 0;
  }
};

}  // namespace Zavrin
