#pragma once

#include <array>
#include <string_view>

namespace Framework {
class DataTableManager;
}

namespace Zavrin {

/// The game's thirteen tables, in the order the preload asks for them. Each name is also the
/// file name (Assets/GameMain/DataTables/<name>.txt) and, after "Zavrin.DR", the row type.
inline constexpr std::array<std::string_view, 13> GameDataTableNames{
    "Entity", "Music",   "Scene",  "Sound",      "UIForm", "UISound",   "Level",
    "Player", "Monster", "Effect", "PlayerInfo", "Boss",   "BossSkill",
};

/// Registers every row type of the game under its full name ("Zavrin.DREntity" ...), so the
/// preload can load the tables by name.
void RegisterDataRowTypes(Framework::DataTableManager& dataTables);

}  // namespace Zavrin
