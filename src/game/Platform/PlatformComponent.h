#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/Platform/AppPlatform.h"

namespace Zavrin {

/// Where the build runs and a few per-game flags; initialised once the preload is done.
class PlatformComponent : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "PlatformComponent"; }

  MyGameNameSpace::AppPlatform CurrentPlatformType = MyGameNameSpace::AppPlatform::Pc;
  int GameCount = 0;
  bool IsAllowReLife = false;
  bool IsAllowAddTime = false;

  /// Copies the platform from the ad component and reads the stored game count.
  void Initialize();
  /// Every game mode calls this when it starts a game.
  void ResetCurrentGameState();
  bool IsInitialized() const { return m_Initialized; }

 private:
  bool m_Initialized = false;
};

}  // namespace Zavrin
