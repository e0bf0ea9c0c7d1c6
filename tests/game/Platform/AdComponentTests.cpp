/*
 * Drives the ad component against two native layers: a scripted one, which records calls and can
 * be told what to answer or to fail, and the simulated one, which the component uses when it is
 * given none. A request goes from the component to the layer, and a reward comes back as a queued
 * event, so tests step the game before they read the recorder. Quitting shows either as a recorded
 * native call or as a quit request on the application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdEventRecorder.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Platform/NativeMsgReceiver.h"
#include "game/Platform/SimulatedNativeLayer.h"
#include "game/support/GameTestHost.h"
#include "game/support/ScriptedNativeLayer.h"

namespace MyGameNameSpace {
namespace {

using Framework::Language;
using Framework::LogLevel;
using Zavrin::GameEntry;

// The entry's ad component, initialised over a scripted native layer.
struct Bed {
  // The flag and the layer are set before Init, so the component never starts on its default
  // simulated layer.
  explicit Bed(bool simulatedRewards = false) {
    ad.m_SimulatedRewards = simulatedRewards;
    ad.SetNativeLayer(native);
    ad.Init();
  }
  // Declared first because members are initialised in order: the host has to be up before the
  // reference below is bound to its ad component. For the same reason it is destroyed last.
  Testing::GameTestHost game;
  AdComponent& ad = GameEntry::Ad();
  std::shared_ptr<Testing::ScriptedNativeLayer> native = std::make_shared<Testing::ScriptedNativeLayer>();
};

TEST(AdComponentTests, InitPutsTheReceiverAndTheNativeHelperOnTheFrameworkRootOnce) {
  Testing::GameTestHost game;
  Framework::TestLogSink log;
  AdComponent& ad = GameEntry::Ad();
  ad.Init();
  ASSERT_NE(ad.CurrentGamePlatform(), nullptr);
  NativeMsgReceiver* receiver = ad.GetNativeMsgReceiver();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(&receiver->GetObject(), &game.EntryObject());
  EXPECT_NE(game.EntryObject().GetComponent<AndroidAdHelper>(), nullptr);
  EXPECT_NE(dynamic_cast<SimulatedNativeLayer*>(ad.NativeLayer()), nullptr) << "the default answer";

  // The second Init must notice the receiver that is already there: the counts stay at 1 and the
  // pointer handed out before remains valid.
  ad.Init();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "已有NativeMsgReceiver,无需再次添加."));
  EXPECT_EQ(game.World().FindComponents<NativeMsgReceiver>(true).size(), 1u);
  EXPECT_EQ(game.World().FindComponents<AndroidAdHelper>(true).size(), 1u);
  EXPECT_EQ(ad.GetNativeMsgReceiver(), receiver);
}

TEST(AdComponentTests, TheReceiverIsFoundAgainWhenTheStoredOneHasGone) {
  Bed bed;
  NativeMsgReceiver* first = bed.ad.GetNativeMsgReceiver();
  ASSERT_NE(first, nullptr);
  auto& placed = bed.game.World().CreateObject("PlacedReceiver");
  // The replacement sits on another object than the entry and is added before the first is
  // removed. The component must therefore drop its stored pointer and search the world, not just
  // the framework root.
  auto& second = placed.AddComponent<NativeMsgReceiver>();
  bed.game.EntryObject().RemoveComponent(*first);
  bed.game.Step();
  EXPECT_EQ(bed.ad.GetNativeMsgReceiver(), &second);
}

TEST(AdComponentTests, IosHasNoPlatformObjectSoRequestsAreRefusedAndTheGameClosesItself) {
  Testing::GameTestHost game;
  AdComponent& ad = GameEntry::Ad();
  // Chosen before Init, which for this type leaves the component without a platform object.
  ad.m_CurrentPlatformType = AppPlatform::Ios;
  auto native = std::make_shared<Testing::ScriptedNativeLayer>();
  ad.SetNativeLayer(native);
  ad.Init();
  EXPECT_EQ(ad.CurrentGamePlatform(), nullptr);
  EXPECT_FALSE(ad.ShowRewardedVideoAd({"10001"}));
  EXPECT_FALSE(ad.ShowInterstitialAd({}));
  EXPECT_TRUE(ad.AllowVeltaQuit());
  EXPECT_FALSE(ad.Quit());
  // Without a platform object nothing may reach the native layer, yet the two counters below still
  // go up: they count requests, not shown ads.
  EXPECT_TRUE(native->Calls().empty());
  EXPECT_EQ(ad.RewardedVideoRequests(), 1);
  EXPECT_EQ(ad.InterstitialRequests(), 1);
}

TEST(AdComponentTests, SimulatedRewardsPayOutEvenWhenTheNativeCallFails) {
  Bed bed(/*simulatedRewards=*/true);
  bed.native->FailEveryCall("no ad service");
  Testing::AdEventRecorder events;
  Framework::TestLogSink log;
  // The result reports the native call and not the reward: it is false here, although the
  // simulated reward for key 10001 still arrives as 100 experience one frame later.
  EXPECT_FALSE(bed.ad.ShowRewardedVideoAd({"10001"}));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "调用Android层参数为【10001;】的方法【ShowRewardedVideoAd】时发生错误：no ad service"));
  bed.game.Step();
  EXPECT_EQ(events.Seen(), std::vector<std::string>{"exp 100"});
  EXPECT_EQ(bed.ad.LastRewardKey(), "10001");
}

TEST(AdComponentTests, ASimulatedRewardWithoutAKeyIsTheEmptyKeysWarning) {
  Bed bed(/*simulatedRewards=*/true);
  Testing::AdEventRecorder events;
  Framework::TestLogSink log;
  // The native call itself succeeds, so the result is true. The missing key is noticed while the
  // reward is granted, within this call, as the warning is there before any step.
  EXPECT_TRUE(bed.ad.ShowRewardedVideoAd({}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "发放奖励【null or empty】失败."));
  bed.game.Step();
  EXPECT_TRUE(events.Seen().empty());
}

TEST(AdComponentTests, WithoutSimulatedRewardsOnlyTheNativeSidePays) {
  Bed bed;
  Testing::AdEventRecorder events;
  EXPECT_TRUE(bed.ad.ShowRewardedVideoAd({"10002"}));
  // Three frames leave a queued reward ample time to arrive, so an empty list means that none was
  // fired.
  bed.game.Step(3);
  EXPECT_TRUE(events.Seen().empty());
  ASSERT_EQ(bed.native->CallsOf("ShowRewardedVideoAd").size(), 1u);
  EXPECT_EQ(bed.native->CallsOf("ShowRewardedVideoAd")[0].args, NativeArgs{std::string("10002")});
}

TEST(AdComponentTests, QuitAsksWithTheNumberOfTheCurrentLanguageUnlessTheGameMayCloseItself) {
  struct Case {
    Language language;
    // What the native layer answers to AllowVeltaQuit. With 1 the component asks the native side
    // to quit and passes the language number; with 0 it closes the application itself.
    int allowAnswer;
    bool nativeQuit;
    // Compared only when a native quit is expected, so the 0 in the last case is not checked.
    int number;
  };
  const Case cases[] = {
      {Language::English, 1, true, 14},           {Language::ChineseSimplified, 1, true, 8},
      {Language::ChineseTraditional, 1, true, 9}, {Language::Korean, 1, true, 28},
      {Language::English, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    // Built anew for each case, so neither recorded calls nor a quit request carry over to the
    // next.
    Bed bed;
    GameEntry::Localization().SetLanguage(c.language);
    bed.native->Answer("AllowVeltaQuit", c.allowAnswer);
    EXPECT_TRUE(bed.ad.Quit());
    const auto quits = bed.native->CallsOf("Quit");
    ASSERT_EQ(quits.size(), c.nativeQuit ? 1u : 0u);
    if (c.nativeQuit) {
      EXPECT_EQ(quits[0].args, NativeArgs{c.number});
    }
    // Exactly one of the two ways is taken. English with answer 1 gives one Quit call with 14 and
    // no quit request; English with answer 0 gives no call and a quit request.
    EXPECT_EQ(bed.game.World().GetApplication().IsQuitRequested(), !c.nativeQuit);
  }
}

TEST(AdComponentTests, TheSimulatedLayerPaysARevivesRewardAfterItsRealDelayEvenAtTimeScaleZero) {
  Testing::GameTestHost game;
  AdComponent& ad = GameEntry::Ad();
  ad.Init();
  ad.UseSimulatedNativeLayer(0.5);
  Testing::AdEventRecorder events;
  // A delay measured in scaled time would never run out here, so the reward shows that real time
  // is counted.
  game.World().SetTimeScale(0.0f);
  EXPECT_TRUE(ad.ShowRewardedVideoAd({"10002"}));
  game.Step(20);  // a third of a second
  EXPECT_TRUE(events.Seen().empty());
  // Forty frames make two thirds of a second, which is past the delay of 0.5.
  game.Step(20);
  EXPECT_EQ(events.Seen(), std::vector<std::string>{"relife"});
}

TEST(AdComponentTests, TheSimulatedLayerClosesTheGameWhenAskedToQuit) {
  Testing::GameTestHost game;
  AdComponent& ad = GameEntry::Ad();
  ad.Init();
  // No layer was given, so the simulated one answers. It requests the quit on the application,
  // where the scripted layer only records the call.
  EXPECT_TRUE(ad.AllowVeltaQuit());
  EXPECT_TRUE(ad.Quit());
  EXPECT_TRUE(game.World().GetApplication().IsQuitRequested());
}

}  // namespace
}  // namespace MyGameNameSpace
