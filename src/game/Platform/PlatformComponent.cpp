/*
 * Takes the platform from the ad component and the game count from the settings, then sets the
 * per-game flags to their starting values, so both sources must be ready before Initialize runs.
 */
#include "game/Platform/PlatformComponent.h"

#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Platform/AdComponent.h"

namespace Zavrin {

void PlatformComponent::Initialize() {
  CurrentPlatformType = GameEntry::Ad().m_CurrentPlatformType;
  Framework::Log::Info("当前运行平台是：{0}", MyGameNameSpace::AppPlatformName(CurrentPlatformType));
  GameCount = GameEntry::Setting().GetInt(SettingKeys::GameCount, 0);
  Framework::Log::Info("当前游戏次数是：{0}", GameCount);
  ResetCurrentGameState();
  m_Initialized = true;
}

// Until the first call both flags are false; each reset permits a revive again.
void PlatformComponent::ResetCurrentGameState() {
  IsAllowReLife = true;
  IsAllowAddTime = false;
}

}  // namespace Zavrin
