#pragma once

namespace Zavrin {

/// The data-table rows and entity types the code itself names. Each range is the rows the game
/// draws from or shows one by one; the data check at the end of the preload asks the same rows
/// of the shipped tables, so a range changes here and nowhere else.
namespace DataIds {

/// Ids first..last, both included.
struct IdRange {
  int first;
  int last;
  /// One past the last: the exclusive upper bound of a random draw over the range.
  constexpr int End() const { return last + 1; }
  constexpr int Count() const { return last - first + 1; }
};

/// The player's row (Player table) and entity type.
inline constexpr int Player = 1;
/// The minimap camera's entity type.
inline constexpr int MapCamera = 4;
/// The hit effect's row (Effect table) and entity type.
inline constexpr int HitEffect = 24;
/// The wife's entity type.
inline constexpr int Wife = 1101;
/// Monsters the game spawns (Monster table rows and entity types).
inline constexpr IdRange Monsters{10003, 10005};
/// Collection items the game spawns.
inline constexpr IdRange Collections{13001, 13015};
/// Prey the game spawns.
inline constexpr IdRange Huntings{14001, 14006};
/// The player's stats, one row per level 1..99 (PlayerInfo table).
inline constexpr IdRange PlayerInfos{10001, 10099};
/// The level form's entries (Level table), each also a skin: 9001 is the first and always open.
inline constexpr IdRange Levels{9001, 9006};

}  // namespace DataIds

}  // namespace Zavrin
