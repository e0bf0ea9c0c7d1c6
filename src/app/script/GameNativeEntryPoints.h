#pragma once

#include "app/script/NativeEntryPoints.h"

namespace Zavrin::App {

/// Fills `natives` with the entry points through which the phone's native layer calls the
/// game, so a script can play that side: "MsgProcess <key>" (a reward message to the receiver),
/// "UnlockSkin <id>", "AddExp" and "Relife" (the native helper). Each looks its object up when
/// called; when the game has none, that is an error line and nothing else happens.
void RegisterGameNativeEntryPoints(NativeEntryPoints& natives);

}  // namespace Zavrin::App
