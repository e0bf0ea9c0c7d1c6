#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The HUD's eat button was pressed; fired at once. Nothing handles it: eating starts by touching food.
class PlayerSkill2EventArgs final : public Framework::GameEventArgsOf<PlayerSkill2EventArgs> {};

}  // namespace Zavrin
