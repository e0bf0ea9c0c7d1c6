/*
 * Drives PlatformAndroid against a scripted native layer that records calls and plays back set
 * answers or failures. Each operation forwards its arguments to a native method. A failure becomes
 * a logged warning and a result of false or 0, not an exception. Quit builds on AllowVeltaQuit:
 * the answer decides between the game's own quit callback and the native Quit method.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/log/Log.h"
#include "game/Platform/PlatformAndroid.h"
#include "game/support/ScriptedNativeLayer.h"

namespace MyGameNameSpace {
namespace {

using Framework::LogLevel;

// Members are initialized in declaration order, so `native` has to stand before `platform`, which
// is built from it. The quit callback holds `this`, so a Bed must not be copied or moved.
struct Bed {
  std::shared_ptr<Testing::ScriptedNativeLayer> native = std::make_shared<Testing::ScriptedNativeLayer>();
  int quits = 0;
  PlatformAndroid platform{native, [this] { ++quits; }};
};

TEST(PlatformAndroidTests, ArgumentsReadInLogsAsTextsEachEndedBySemicolon) {
  EXPECT_EQ(PlatformAndroid::GetArgsStr({}), "空");
  EXPECT_EQ(PlatformAndroid::GetArgsStr({std::string("10002")}), "10002;");
  // The number is written as text, and the empty string still gets its semicolon, hence the two at
  // the end. Only a list without arguments reads as 空.
  EXPECT_EQ(PlatformAndroid::GetArgsStr({std::string("a"), 14, std::string()}), "a;14;;");
}

TEST(PlatformAndroidTests, EachOperationCallsItsNativeMethodWithTheArgumentsGiven) {
  Bed bed;
  EXPECT_TRUE(bed.platform.ShowRewardedVideoAd({std::string("10001")}));
  EXPECT_TRUE(bed.platform.ShowInterstitialAd({}));
  const auto& calls = bed.native->Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "ShowRewardedVideoAd");
  EXPECT_EQ(calls[0].args, NativeArgs{std::string("10001")});
  EXPECT_EQ(calls[1].method, "ShowInterstitialAd");
  EXPECT_TRUE(calls[1].args.empty());
}

TEST(PlatformAndroidTests, AFailingNativeCallIsLoggedWithItsArgumentsAndReportedAsFalseOrZero) {
  Bed bed;
  bed.native->Fail("ShowRewardedVideoAd", "no ad loaded");
  bed.native->Fail("ShowInterstitialAd", "activity gone");
  Framework::TestLogSink log;
  EXPECT_FALSE(bed.platform.ShowRewardedVideoAd({std::string("10002")}));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "调用Android层参数为【10002;】的方法【ShowRewardedVideoAd】时发生错误：no ad loaded"));
  EXPECT_FALSE(bed.platform.ShowInterstitialAd({}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "调用Android层参数为【空】的方法【ShowInterstitialAd】时发生错误：activity gone"));

  bed.native->Answer("Custom", 7);
  EXPECT_EQ(bed.platform.CallInt("Custom"), 7);
  // The scripted failure takes precedence over the answer 7 set before, and the caller gets 0
  // instead of the earlier value.
  bed.native->Fail("Custom", "boom");
  EXPECT_EQ(bed.platform.CallInt("Custom"), 0);
}

TEST(PlatformAndroidTests, WithoutANativeLayerEveryCallFailsWithAWarning) {
  // Both the native layer and the quit callback are left empty. The call must still end in the
  // usual warning with its arguments, with the missing layer given as the reason.
  PlatformAndroid platform(nullptr, {});
  Framework::TestLogSink log;
  EXPECT_FALSE(platform.ShowRewardedVideoAd({std::string("10001")}));
  EXPECT_TRUE(log.Contains(
      LogLevel::Warning,
      "调用Android层参数为【10001;】的方法【ShowRewardedVideoAd】时发生错误：no native layer is attached"));
}

TEST(PlatformAndroidTests, TheGameMayCloseItselfExactlyWhenTheNativeSideAnswersZero) {
  // `answer` is what the native side is scripted to return, while `line` holds the value the
  // platform saw. They differ in the last row, where 5 is never delivered and 0 is logged.
  struct Case {
    const char* what;
    int answer;
    bool fails;
    bool allowed;
    const char* line;
  };
  const Case cases[] = {
      {"answer 0", 0, false, true, "允许Velta退出？：True，返回值为：0"},
      {"answer 1", 1, false, false, "允许Velta退出？：False，返回值为：1"},
      {"answer -3", -3, false, false, "允许Velta退出？：False，返回值为：-3"},
      // A failed call reads as 0, as every failed typed call does.
      {"failing call", 5, true, true, "允许Velta退出？：True，返回值为：0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bed bed;
    bed.native->Answer("AllowVeltaQuit", c.answer);
    if (c.fails) bed.native->Fail("AllowVeltaQuit");
    Framework::TestLogSink log;
    EXPECT_EQ(bed.platform.AllowVeltaQuit(), c.allowed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
  }
}

TEST(PlatformAndroidTests, QuitClosesTheGameWhenAllowedElseAsksTheNativeSideWithTheLanguageNumber) {
  // `args` goes into Quit and `nativeArgs` is what must reach the native side. The text "28"
  // arrives as the number 28, while "Korean" cannot be read as a number and is dropped, leaving a
  // call without arguments.
  struct Case {
    const char* what;
    int allowAnswer;
    NativeArgs args;
    int quitsExpected;
    bool nativeQuit;
    NativeArgs nativeArgs;
  };
  const Case cases[] = {
      {"allowed", 0, {14}, 1, false, {}},           {"English", 1, {14}, 0, true, {14}},
      {"Chinese simplified", 1, {8}, 0, true, {8}}, {"number as text", 1, {std::string("28")}, 0, true, {28}},
      {"no argument", 1, {}, 0, true, {}},          {"no number", 1, {std::string("Korean")}, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bed bed;
    bed.native->Answer("AllowVeltaQuit", c.allowAnswer);
    // Quit reports true on both routes, so the callback count and the recorded calls are what tell
    // them apart.
    EXPECT_TRUE(bed.platform.Quit(c.args));
    EXPECT_EQ(bed.quits, c.quitsExpected);
    const auto quits = bed.native->CallsOf("Quit");
    // The size is asserted before `quits[0]` is read, so a missing call ends the case instead of
    // indexing an empty list.
    ASSERT_EQ(quits.size(), c.nativeQuit ? 1u : 0u);
    if (c.nativeQuit) {
      EXPECT_EQ(quits[0].args, c.nativeArgs);
    }
  }
}

TEST(PlatformAndroidTests, AFailingNativeQuitIsReportedAsFalse) {
  Bed bed;
  bed.native->Answer("AllowVeltaQuit", 1);
  bed.native->Fail("Quit", "refused");
  Framework::TestLogSink log;
  EXPECT_FALSE(bed.platform.Quit({14}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【14;】的方法【Quit】时发生错误：refused"));
  // A refused native quit does not fall back to closing the game through the callback.
  EXPECT_EQ(bed.quits, 0);
}

}  // namespace
}  // namespace MyGameNameSpace
