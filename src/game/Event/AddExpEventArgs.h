#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The native layer granted experience for a watched video (queued); the player applies it.
class AddExpEventArgs final : public Framework::GameEventArgsOf<AddExpEventArgs> {};

}  // namespace Zavrin
