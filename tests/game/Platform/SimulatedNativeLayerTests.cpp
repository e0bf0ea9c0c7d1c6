/*
 * Tests the simulated native layer on its own, without a screen callback. A video request only
 * queues its key; Update counts the delay down and hands due keys to the reward callback in the
 * order asked. Other methods are answered within Call itself, and an unknown name gives an error
 * result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/log/Log.h"
#include "game/Platform/SimulatedNativeLayer.h"

namespace MyGameNameSpace {
namespace {

using Framework::LogLevel;

// `paid` and `quits` are declared before `layer`, whose callbacks write to them through `this`.
struct Bed {
  explicit Bed(double delay)
      : layer({[this](std::string_view key) { paid.emplace_back(key); }, [this] { ++quits; }, {}}, delay) {}
  std::vector<std::string> paid;
  int quits = 0;
  SimulatedNativeLayer layer;
};

TEST(SimulatedNativeLayerTests, AVideoPaysOutItsKeyOnceItsRealSecondsHavePassed) {
  Bed bed(1.5);
  ASSERT_TRUE(bed.layer.Call("ShowRewardedVideoAd", {std::string("10002")}).Ok());
  EXPECT_TRUE(bed.paid.empty()) << "never inside the request";
  bed.layer.Update(1.0f);
  EXPECT_TRUE(bed.paid.empty());
  EXPECT_EQ(bed.layer.PendingRewards(), 1u);
  // The total is now 1.6 s, past the delay of 1.5. The long update after it finds nothing pending,
  // because a paid reward leaves the queue.
  bed.layer.Update(0.6f);
  EXPECT_EQ(bed.paid, std::vector<std::string>{"10002"});
  bed.layer.Update(5.0f);
  EXPECT_EQ(bed.paid.size(), 1u) << "paid once";
}

TEST(SimulatedNativeLayerTests, WithoutDelayRewardsArriveOnTheNextUpdateInTheOrderAsked) {
  Bed bed(0.0);
  bed.layer.Call("ShowRewardedVideoAd", {std::string("9003")});
  bed.layer.Call("ShowRewardedVideoAd", {});
  bed.layer.Call("ShowRewardedVideoAd", {std::string("10001")});
  EXPECT_TRUE(bed.paid.empty());
  // Even zero seconds count as an update, so rewards without a delay become due here. A request
  // without arguments is paid too, with an empty key in its place in the order.
  bed.layer.Update(0.0f);
  EXPECT_EQ(bed.paid, (std::vector<std::string>{"9003", "", "10001"}));
}

TEST(SimulatedNativeLayerTests, ARewardThatAsksForTheNextVideoGetsItLater) {
  std::vector<std::string> paid;
  // The reward callback is built before the layer exists, so it reaches the layer through this
  // pointer, which has to be set before the first Update.
  SimulatedNativeLayer* self = nullptr;
  SimulatedNativeLayer layer({[&](std::string_view key) {
                                paid.emplace_back(key);
                                if (key == "9002") self->Call("ShowRewardedVideoAd", {std::string("9003")});
                              },
                              {},
                              {}},
                             0.5);
  self = &layer;
  layer.Call("ShowRewardedVideoAd", {std::string("9002")});
  // The callback calls back into the layer while Update is paying out. The new request must not
  // disturb that pass or be paid in it; its own 0.5 s run from here and end with the next update.
  layer.Update(0.5f);
  EXPECT_EQ(paid, std::vector<std::string>{"9002"});
  layer.Update(0.5f);
  EXPECT_EQ(paid, (std::vector<std::string>{"9002", "9003"}));
}

TEST(SimulatedNativeLayerTests, InterstitialsAreLoggedTheGameMayCloseItselfAndQuitCloses) {
  Bed bed(0.0);
  Framework::TestLogSink log;
  EXPECT_TRUE(bed.layer.Call("ShowInterstitialAd", {}).Ok());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Simulated interstitial advertisement shown."));
  const NativeResult allow = bed.layer.Call("AllowVeltaQuit", {});
  ASSERT_TRUE(allow.Ok());
  // An answer of 0 permits the game to close itself. Asking does not close anything, so the quit
  // count stays 0 until Quit is called.
  EXPECT_EQ(allow.value, 0);
  EXPECT_EQ(bed.quits, 0);
  EXPECT_TRUE(bed.layer.Call("Quit", {14}).Ok());
  EXPECT_EQ(bed.quits, 1);
}

TEST(SimulatedNativeLayerTests, AnUnknownMethodIsAnErrorNamingIt) {
  Bed bed(0.0);
  const NativeResult result = bed.layer.Call("OpenStore", {});
  // The error is optional and is read through `*` below, so the test stops here if the call
  // unexpectedly succeeded.
  ASSERT_FALSE(result.Ok());
  EXPECT_EQ(*result.error, "the activity has no method 'OpenStore'");
}

// An infinite delay would never run out, and NaN fails every ordered comparison, so a plain check
// for negative values would let it through. All three become 0, which pays on the next update.
TEST(SimulatedNativeLayerTests, ANegativeOrNonFiniteDelayCountsAsNone) {
  for (double delay :
       {-2.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(delay);
    Bed bed(delay);
    EXPECT_EQ(bed.layer.RewardDelaySeconds(), 0.0);
  }
}

}  // namespace
}  // namespace MyGameNameSpace
