/*
 * Calls AndroidAdHelper's methods directly, on a helper added to a test host, and checks their
 * effects: a pending restart, a queued experience event, or a skin unlock in the settings and the
 * open level form. Outcomes are also read from the log, by level and text. The main procedure is
 * handed over through a static setter and so outlives a single host, which is why tests that set
 * it put null back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdEventRecorder.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/UI/LevelForm.h"
#include "game/UI/SkinItem.h"
#include "game/UI/UITestBed.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace {

using Framework::LogLevel;
using Zavrin::GameEntry;

// The component lives in the host's world, so the reference must not be used after the host is
// gone.
AndroidAdHelper& AddHelper(Testing::GameTestHost& game) {
  return game.World().CreateObject("AndroidAdHelper").AddComponent<AndroidAdHelper>();
}

// Before any main procedure, or with one this framework does not hold, a revive restarts nothing.
TEST(AndroidAdHelperTests, AReviveWithoutTheFrameworksMainProcedureFails) {
  Zavrin::ProcedureMain stale;
  for (Zavrin::ProcedureMain* given : {static_cast<Zavrin::ProcedureMain*>(nullptr), &stale}) {
    SCOPED_TRACE(given == nullptr ? "none" : "one the framework does not hold");
    Testing::GameTestHost game;
    AndroidAdHelper& helper = AddHelper(game);
    AndroidAdHelper::SetProcedureMain(given);
    Framework::TestLogSink log;
    helper.Relife();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "复活失败"));
    // The failure text starts with these same characters, so the log level is what tells a revive
    // from a refused one.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "复活"));
    EXPECT_FALSE(stale.IsRestartPending());
    auto* held = GameEntry::Procedure().GetProcedure<Zavrin::ProcedureMain>();
    ASSERT_NE(held, nullptr);
    // The helper does not fall back to the procedure that the framework does hold.
    EXPECT_FALSE(held->IsRestartPending());
    AndroidAdHelper::SetProcedureMain(nullptr);
  }
}

TEST(AndroidAdHelperTests, AReviveRestartsTheFrameworksMainProcedureAndLiftsAPause) {
  Testing::GameTestHost game;
  AndroidAdHelper& helper = AddHelper(game);
  auto* procedure = GameEntry::Procedure().GetProcedure<Zavrin::ProcedureMain>();
  ASSERT_NE(procedure, nullptr);
  AndroidAdHelper::SetProcedureMain(procedure);
  // Paused first, so that the running state checked below has to come from the revive.
  GameEntry::Base().PauseGame();
  Framework::TestLogSink log;
  helper.Relife();
  EXPECT_TRUE(procedure->IsRestartPending());
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "复活"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  AndroidAdHelper::SetProcedureMain(nullptr);
}

TEST(AndroidAdHelperTests, AddExpQueuesTheLargeExperienceGrant) {
  Testing::GameTestHost game;
  AndroidAdHelper& helper = AddHelper(game);
  Testing::AdEventRecorder events;
  Framework::TestLogSink log;
  helper.AddExp();
  EXPECT_TRUE(events.Seen().empty()) << "queued";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "增加大量经验"));
  game.Step();
  EXPECT_EQ(events.Seen(), std::vector<std::string>{"addexp"});
  EXPECT_EQ(events.Senders(), std::vector<const void*>{&helper});
}

TEST(AndroidAdHelperTests, AnUnlockedSkinIsStoredAndSavedAtOnce) {
  // Declared before the host and therefore destroyed after it, so the folder outlasts the host
  // that keeps its settings there.
  Testing::ScratchFolder folder("unlock-skin");
  Testing::GameTestHost::Options options;
  options.settingsFile = (folder / "settings.json").string();
  Testing::GameTestHost game(options);
  AndroidAdHelper& helper = AddHelper(game);
  Framework::TestLogSink log;
  helper.UnlockSkin("9004");
  // The default of false makes a missing key fail this check too.
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.SkinId9004", false));
  // Written before any frame could save it by itself.
  EXPECT_NE(folder.Read("settings.json").find("Setting.SkinId9004"), std::string::npos);
  // No level form is open or waiting anywhere.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "解锁过程中出现问题：no level form to refresh"));
  // Logged although no form could be refreshed: the unlock does not depend on an open form.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "解锁皮肤"));
}

TEST(AndroidAdHelperTests, AnIdThatIsNoLevelNumberUnlocksNothing) {
  // Letters, a path, a trailing space and a sign are refused. So is 12345678901, which is all
  // digits but exceeds 2147483647, the largest 32-bit signed integer.
  for (const char* id : {"", "90a3", "../9003", "9003 ", "-9003", "12345678901"}) {
    SCOPED_TRACE(id);
    Testing::GameTestHost game;
    AndroidAdHelper& helper = AddHelper(game);
    Framework::TestLogSink log;
    helper.UnlockSkin(id);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skin id '" + std::string(id) +
                                                    "' to unlock is no level number; nothing is unlocked."));
    EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.SkinId" + std::string(id)));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "解锁皮肤"));
  }
}

TEST(AndroidAdHelperTests, AnUnlockRefreshesTheOpenLevelForm) {
  Testing::UITestBed bed;
  const int serialId = *bed.OpenNow(Zavrin::UIFormId::LevelForm);
  auto& form = *bed.Form<Zavrin::LevelForm>(serialId);
  ASSERT_TRUE(form.SkinItems().at(2)->LockGo()->IsActiveSelf());
  AndroidAdHelper& helper = AddHelper(bed.Game());
  Framework::TestLogSink log;
  helper.UnlockSkin("9003");
  // No step lies between the unlock and this check, so the refresh happens within the call, on the
  // form already open. Id 9003 frees item 2, while item 1 stays locked.
  EXPECT_FALSE(form.SkinItems().at(2)->LockGo()->IsActiveSelf());
  EXPECT_TRUE(form.SkinItems().at(1)->LockGo()->IsActiveSelf());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
