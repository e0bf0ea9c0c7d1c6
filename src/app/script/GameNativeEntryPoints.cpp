/*
 * Binds entry point names to handlers that pass the script's argument on to the game's receiver or
 * native helper. The handlers capture nothing and find their target at each call, so they can be
 * registered before the game is ready.
 */
#include "app/script/GameNativeEntryPoints.h"

#include <string>

#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Platform/NativeMsgReceiver.h"

namespace Zavrin::App {

namespace {

// IsReady is tested first, so World() is not reached before the game is ready. A null result has
// already been logged here, which is why the handlers just skip their call.
AndroidAdHelper* Helper(std::string_view entryPoint) {
  AndroidAdHelper* helper =
      GameEntry::IsReady() ? GameEntry::World().FindComponent<AndroidAdHelper>(true) : nullptr;
  if (helper == nullptr) {
    Framework::Log::Error("Native entry point '{0}': the game has no AndroidAdHelper.", entryPoint);
  }
  return helper;
}

}  // namespace

void RegisterGameNativeEntryPoints(NativeEntryPoints& natives) {
  natives.Register("MsgProcess", [](std::string_view key) {
    MyGameNameSpace::NativeMsgReceiver* receiver =
        GameEntry::IsReady() ? GameEntry::Ad().GetNativeMsgReceiver() : nullptr;
    if (receiver == nullptr) {
      Framework::Log::Error("Native entry point 'MsgProcess': the game has no NativeMsgReceiver.");
      return;
    }
    receiver->MsgProcess(key);
  });
  natives.Register("UnlockSkin", [](std::string_view skinId) {
    if (AndroidAdHelper* helper = Helper("UnlockSkin")) helper->UnlockSkin(skinId);
  });
  // Handlers share one signature, so this one and Relife receive an argument and drop it.
  natives.Register("AddExp", [](std::string_view) {
    if (AndroidAdHelper* helper = Helper("AddExp")) helper->AddExp();
  });
  natives.Register("Relife", [](std::string_view) {
    if (AndroidAdHelper* helper = Helper("Relife")) helper->Relife();
  });
}

}  // namespace Zavrin::App
