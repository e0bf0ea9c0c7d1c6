/*
 * Calls the game's native entry points by name and checks what arrives in the game, then checks
 * how the delay of an ad is chosen. RegisterGameNativeEntryPoints fills a NativeEntryPoints table,
 * and its entries pass the call on to bridge objects that exist once the ad component is
 * initialised. The effects are read from event counts, a setting and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "app/script/GameNativeEntryPoints.h"
#include "app/script/NativeEntryPoints.h"
#include "engine/core/World.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/AddExpEventArgs.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/support/GameTestHost.h"

namespace Zavrin::App {
namespace {

using Framework::LogLevel;

// Counts the events a native entry point ends in.
struct Seen {
  int relifes = 0;
  int addExps = 0;
  void Relife(const void*, const Framework::GameEventArgs&) { ++relifes; }
  void AddExp(const void*, const Framework::GameEventArgs&) { ++addExps; }
};

TEST(GameNativeEntryPoints, EachEntryPointReachesTheGamesBridgeObjects) {
  Testing::GameTestHost game;
  // Must come before the calls: the entries find their receiver and helper only after this.
  GameEntry::Ad().Init();
  NativeEntryPoints natives;
  RegisterGameNativeEntryPoints(natives);
  EXPECT_EQ(natives.Names(), (std::vector<std::string>{"AddExp", "MsgProcess", "Relife", "UnlockSkin"}));

  Seen seen;
  using GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs;
  GameEntry::Event().Subscribe(AdPlayerRelifeEventArgs::EventId, &seen, &Seen::Relife);
  GameEntry::Event().Subscribe(AddExpEventArgs::EventId, &seen, &Seen::AddExp);
  // The main procedure is static state that could be left from another test. Clearing it makes the
  // warning about the failed revival certain.
  AndroidAdHelper::SetProcedureMain(nullptr);
  Framework::TestLogSink log;

  EXPECT_TRUE(natives.Call("MsgProcess", "10002"));
  EXPECT_TRUE(natives.Call("AddExp", ""));
  EXPECT_TRUE(natives.Call("UnlockSkin", "9005"));
  EXPECT_TRUE(natives.Call("Relife", ""));
  // The counts are read only after a step, so that events waiting in the queue have been
  // delivered.
  game.Step();
  EXPECT_EQ(seen.relifes, 1);
  EXPECT_EQ(seen.addExps, 1);
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.SkinId9005", false));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "复活失败")) << "no main procedure in this game";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // The subscriptions point at seen, which is destroyed before game, so they have to end here.
  GameEntry::Event().Unsubscribe(AdPlayerRelifeEventArgs::EventId, &seen, &Seen::Relife);
  GameEntry::Event().Unsubscribe(AddExpEventArgs::EventId, &seen, &Seen::AddExp);
}

TEST(GameNativeEntryPoints, WithoutTheBridgeObjectsACallIsAnErrorLine) {
  Testing::GameTestHost game;  // the ad component never initialised: no receiver, no helper
  NativeEntryPoints natives;
  RegisterGameNativeEntryPoints(natives);
  Framework::TestLogSink log;
  // True only means that an entry of this name was found and called; that it could do nothing
  // shows in the log alone.
  EXPECT_TRUE(natives.Call("MsgProcess", "10001"));
  EXPECT_TRUE(natives.Call("Relife", ""));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Native entry point 'MsgProcess': the game has no NativeMsgReceiver."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Native entry point 'Relife': the game has no AndroidAdHelper."));
}

TEST(AdDelayOption, TheWindowWaitsABitHeadlessRunsNotAndTheOptionDecides) {
  struct Case {
    std::vector<std::string> args;
    bool window;
    double seconds;
  };
  // Without the option the window decides between the default delay and none. With it the window
  // no longer matters: 0 holds in a window and 2.5 without one.
  const Case cases[] = {
      {{}, true, WindowAdDelaySeconds},
      {{}, false, 0.0},
      {{"--ad-delay", "0"}, true, 0.0},
      {{"--ad-delay", "2.5"}, false, 2.5},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_DOUBLE_EQ(AdDelaySeconds(parsed.options, c.window), c.seconds);
  }
  // "inf" and "nan" can be read as floating-point numbers, so they need a refusal of their own.
  // The empty value is refused here as a bad number, unlike a missing one below.
  for (const char* bad : {"-1", "soon", "inf", "nan", ""}) {
    SCOPED_TRACE(bad);
    const ParseResult parsed = ParseCommandLine({"--ad-delay", bad});
    EXPECT_EQ(parsed.error,
              "Option --ad-delay needs a number of seconds (0 or more), not '" + std::string(bad) + "'.");
  }
  EXPECT_EQ(ParseCommandLine({"--ad-delay"}).error, "Option --ad-delay needs a value.");
}

}  // namespace
}  // namespace Zavrin::App
