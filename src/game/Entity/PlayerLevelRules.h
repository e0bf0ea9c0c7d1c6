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

  /// A level the tables can play: 1 to MaxLevel with a PlayerInfo row.
  static bool IsPlayable(int level);
  /// `stored` when it is playable; else the nearest playable level below it within 1 to
  /// MaxLevel (a level above the range counts from MaxLevel down), else the lowest playable
  /// one, else 1 (a table without rows plays nothing; the data check at launch says so).
  static int PlayableLevel(int stored);
};

}  // namespace Zavrin
