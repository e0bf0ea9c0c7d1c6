/*
 * Checks that PlatformComponent copies its platform type from the ad component and its game count
 * from the settings, and that AdComponent logs its build flags. Both read their sources when
 * initialized, so the tests set the values first and call Initialize or Init afterwards.
 */
#include <gtest/gtest.h>

#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/PlatformComponent.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

TEST(PlatformComponentTests, InitializeTakesThePlatformFromTheAdComponentAndTheStoredGameCount) {
  Testing::GameTestHost game;
  GameEntry::Ad().m_CurrentPlatformType = MyGameNameSpace::AppPlatform::Ios;
  GameEntry::Setting().SetInt("Setting.GameCount", 17);
  Framework::TestLogSink log;
  PlatformComponent& platform = GameEntry::Platform();
  platform.Initialize();
  EXPECT_EQ(platform.CurrentPlatformType, MyGameNameSpace::AppPlatform::Ios);
  EXPECT_EQ(platform.GameCount, 17);
  EXPECT_TRUE(platform.IsAllowReLife);
  EXPECT_FALSE(platform.IsAllowAddTime);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "当前运行平台是：Ios"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "当前游戏次数是：17"));

  // Both flags are turned to the opposite of their starting values, so the reset has to write each
  // one to pass.
  platform.IsAllowReLife = false;
  platform.IsAllowAddTime = true;
  platform.ResetCurrentGameState();
  EXPECT_TRUE(platform.IsAllowReLife);
  EXPECT_FALSE(platform.IsAllowAddTime);
}

TEST(PlatformComponentTests, AdInitLogsTheBuildFlagsByName) {
  Testing::GameTestHost game;
  MyGameNameSpace::AdComponent& ad = GameEntry::Ad();
  ad.m_IsWhitePackage = true;
  ad.m_CurrentGamePlatformType = MyGameNameSpace::GamePlatform::W4399;
  Framework::TestLogSink log;
  ad.Init();
  EXPECT_TRUE(ad.IsInitialized());
  // The test sets only the first and last of these values; the other two lines show what the
  // component holds without being told. Enumerations appear by name, not by number.
  for (const char* line :
       {"白包：True", "模拟发送奖励：False", "当前游戏发布平台：Android", "当前游戏运营平台：W4399"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  }
}

}  // namespace
}  // namespace Zavrin
