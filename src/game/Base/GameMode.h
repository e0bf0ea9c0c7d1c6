#pragma once

namespace Zavrin {

/// The kind of game the menu starts; stored in the data node "GameMode".
enum class GameMode {
  Simple = 1,
  Survival = 2,
};

}  // namespace Zavrin
