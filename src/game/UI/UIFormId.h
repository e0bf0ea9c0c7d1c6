#pragma once

namespace Zavrin {

/// The game's forms; each value is the Id of a DRUIForm row, which names the form's layout,
/// its UI group and how it opens.
enum class UIFormId {
  Undefined = 0,
  MenuForm = 1,
  LevelForm = 2,
  LoadForm = 3,
  GameForm = 4,
  ResultForm = 5,
  TipsForm = 6,
  TipsSmallForm = 7,
};

}  // namespace Zavrin
