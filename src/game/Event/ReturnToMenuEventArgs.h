#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The player asked to leave the game for the menu (result form's return button, queued).
class ReturnToMenuEventArgs final : public Framework::GameEventArgsOf<ReturnToMenuEventArgs> {};

}  // namespace Zavrin
