/*
 * Plays simulated ads over a small game world and checks what is on screen, when rewards are paid
 * and which objects are left afterwards. A test makes a request through the layer's Call; the
 * layer hands its screen to the overlay through a callback, and a later Frame moves the countdown,
 * reports rewards and ends the world's frame. Object and canvas counts are compared after a Frame,
 * because objects given up during it are gone only then. Table-driven tests build a fresh bed for
 * each case, so no ad or payout carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "framework/localization/LocalizationManager.h"
#include "game/Platform/SimulatedAdOverlay.h"
#include "game/Platform/SimulatedNativeLayer.h"
#include "support/ShippedFormTexts.h"

namespace MyGameNameSpace {
namespace {

using Framework::Language;
using Kind = SimulatedAdScreen::Kind;

/// A world with a clickable full-screen image below, and the simulated layer drawing into an
/// overlay on it, in Chinese unless told. The layer is updated by hand; the world steps only
/// to end its frames.
struct Bed {
  explicit Bed(double delay, Language language = Language::ChineseSimplified)
      : layer({[this](std::string_view key) {
                 paid.emplace_back(key);
                 // Noted inside the callback, since after Frame returns there is no telling
                 // whether the screen closed before or after the payout.
                 shownAtPayout.push_back(overlay.IsShown());
               },
               {},
               [this](const SimulatedAdScreen& screen) { overlay.Show(screen); }},
              delay) {
    // The overlay was constructed with this manager while it was still unfilled; the texts have to
    // be in before a test makes its first request.
    Testing::LoadShippedFormTexts(texts, language);  // the overlay's texts as the game reads them
    world.GetSystem<Engine::UISystem>();
    Engine::Object& below = world.CreateObject("Game UI");
    below.AddComponent<Engine::Canvas>();
    Engine::Object& button = world.CreateObject("Button", &below);
    button.AddComponent<Engine::Image>().GetRectTransform().StretchOverParent();
    step();
    // Taken after a step, with the game's canvas and button in place and no ad requested, so a
    // later equal count means the overlay left nothing behind.
    baseObjects = world.ObjectCount();
  }
  // One frame of `seconds`: the layer pays out as the game's ad component would, then the
  // world's frame ends (destruction requested during it happens there).
  void Frame(float seconds) {
    layer.Update(seconds);
    step();
  }
  // The step is fixed whatever Frame was given: the ad countdown follows the seconds passed to the
  // layer, not the world's clock.
  void step() { world.Step(1.0f / 60.0f); }
  std::size_t Canvases() const { return world.FindComponents<Engine::Canvas>(true).size(); }

  // Members are built in this order: the overlay needs the world and the texts before it. The
  // layer comes last, so it is destroyed first, while everything its callbacks touch still exists.
  Engine::World world;
  std::vector<std::string> paid;
  std::vector<bool> shownAtPayout;
  Framework::LocalizationManager texts;
  SimulatedAdOverlay overlay{world, texts};
  SimulatedNativeLayer layer;
  std::size_t baseObjects = 0;
};

TEST(SimulatedAdOverlayTests, AVideosCountdownRunsInRealSecondsAndClosesBeforeItsReward) {
  Bed bed(3.0);
  bed.layer.Call("ShowRewardedVideoAd", {std::string("10002")});
  ASSERT_TRUE(bed.overlay.IsShown());
  EXPECT_EQ(bed.overlay.Message(), "视频播放中…\n还剩 3 秒");
  const struct {
    float seconds;
    const char* message;
  } countdown[] = {
      {0.5f, "视频播放中…\n还剩 3 秒"}, {0.6f, "视频播放中…\n还剩 2 秒"}, {1.0f, "视频播放中…\n还剩 1 秒"}};
  // Seconds left are rounded up: 3.0 - 0.5 = 2.5 reads 3, then 1.9 reads 2 and 0.9 reads 1. The
  // next full second passes zero and pays.
  for (const auto& step : countdown) {
    bed.Frame(step.seconds);
    EXPECT_EQ(bed.overlay.Message(), step.message) << "after " << step.seconds << " more seconds";
  }
  EXPECT_TRUE(bed.paid.empty());
  bed.Frame(1.0f);
  // Comparing the whole list also rules out a second payout.
  EXPECT_EQ(bed.paid, std::vector<std::string>{"10002"});
  EXPECT_EQ(bed.shownAtPayout, std::vector<bool>{false}) << "the video is gone when its reward arrives";
  EXPECT_FALSE(bed.overlay.IsShown());
  EXPECT_EQ(bed.world.ObjectCount(), bed.baseObjects);
}

TEST(SimulatedAdOverlayTests, TheCountdownIsWrittenInTheDisplayLanguage) {
  const struct {
    Language language;
    const char* folder;
    const char* video;         // with 2 seconds left
    const char* interstitial;  // with 1 second left
  } cases[] = {
      {Language::ChineseSimplified, "ChineseSimplified", "视频播放中…\n还剩 2 秒", "广告\n1 秒后自动关闭"},
      {Language::ChineseTraditional, "ChineseTraditional", "影片播放中…\n還剩 2 秒", "廣告\n1 秒後自動關閉"},
      {Language::English, "English", "Video playing…\n2 s left", "Advertisement\nCloses in 1 s"},
      {Language::Korean, "Korean", "동영상 재생 중…\n2초 남음", "광고\n1초 후 자동으로 닫힘"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Bed bed(2.0, c.language);
    bed.layer.Call("ShowRewardedVideoAd", {std::string("10001")});
    EXPECT_EQ(bed.overlay.Message(), c.video);
    // Ends the video exactly, so that the interstitial's text is not hidden behind it.
    bed.Frame(2.0f);
    bed.layer.Call("ShowInterstitialAd", {});
    while (bed.layer.Screen().secondsLeft > 1.0) bed.Frame(0.1f);
    EXPECT_EQ(bed.overlay.Message(), c.interstitial);
  }
}

// A phone's full-screen video or interstitial takes every touch: no pointer reaches the forms
// beneath until it closes.
TEST(SimulatedAdOverlayTests, TheOverlayDrawsAboveTheFormsAndTakesEveryPointerWhileItShows) {
  for (const char* method : {"ShowRewardedVideoAd", "ShowInterstitialAd"}) {
    SCOPED_TRACE(method);
    Bed bed(2.0);
    bed.layer.Call(method, {std::string("10001")});
    const std::vector<Engine::UiDrawItem> items = bed.world.GetSystem<Engine::UISystem>().CollectDrawItems();
    ASSERT_FALSE(items.empty());
    const Engine::Object* root = bed.overlay.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(items.back().graphic->GetObject().GetTransform().IsChildOf(root->GetTransform()))
        << "drawn last, over everything";
    EXPECT_EQ(items.back().sortingOrder, SimulatedAdOverlay::SortingOrder);
    const Engine::Vec2 middle(320.0f, 240.0f);
    const Engine::Graphic* hit = bed.world.GetSystem<Engine::UISystem>().Raycast(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->GetObject().GetTransform().IsChildOf(root->GetTransform()))
        << hit->GetObject().GetName();

    // 200 frames are about 3.3 s, well past the two-second delay; the cap turns an overlay that
    // never closes into a failure rather than a hang.
    for (int frame = 0; frame < 200 && bed.overlay.IsShown(); ++frame) bed.Frame(1.0f / 60.0f);
    ASSERT_FALSE(bed.overlay.IsShown());
    // Asked again because the earlier hit pointed into the overlay, whose objects are gone by now.
    hit = bed.world.GetSystem<Engine::UISystem>().Raycast(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetObject().GetName(), "Button")
        << "once it has closed, the game below takes clicks again";
  }
}

TEST(SimulatedAdOverlayTests, AnInterstitialClosesByItself) {
  const struct {
    double delay;
    float firstFrame;  // seconds of the frame after the request
    bool openAfterFirst;
  } cases[] = {
      {1.5, 1.0f, true},   // the window: about a second and a half
      {1.5, 1.6f, false},  //
      {0.0, 0.0f, false},  // headless: gone at the next update
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", first frame " << c.firstFrame);
    Bed bed(c.delay);
    bed.layer.Call("ShowInterstitialAd", {});
    // Holds for a delay of zero too: the request shows the screen at once, and only an update can
    // close it.
    ASSERT_TRUE(bed.overlay.IsShown());
    EXPECT_EQ(bed.layer.Screen().kind, Kind::Interstitial);
    bed.Frame(c.firstFrame);
    EXPECT_EQ(bed.overlay.IsShown(), c.openAfterFirst);
    // In the first row this brings the total to 2.0 s and closes the ad; in the others it checks
    // that a further frame brings nothing back.
    bed.Frame(1.0f);
    EXPECT_FALSE(bed.overlay.IsShown());
    EXPECT_EQ(bed.Canvases(), 1u) << "only the game's own canvas is left";
    EXPECT_EQ(bed.world.ObjectCount(), bed.baseObjects);
  }
}

TEST(SimulatedAdOverlayTests, AVideoCoversAnInterstitialAndTheInterstitialShowsOnAfterIt) {
  Bed bed(1.0);
  bed.layer.Call("ShowInterstitialAd", {});
  bed.Frame(0.25f);
  bed.layer.Call("ShowRewardedVideoAd", {std::string("9003")});
  EXPECT_EQ(bed.layer.Screen().kind, Kind::RewardedVideo);
  // The video counts its own full second from its request, whatever the interstitial has used up.
  EXPECT_EQ(bed.overlay.Message(), "视频播放中…\n还剩 1 秒");
  bed.Frame(1.0f);
  EXPECT_EQ(bed.paid, std::vector<std::string>{"9003"});
  // Counted from its request, the interstitial is still up after 1.25 s, longer than the bed's
  // one-second delay, and is gone by 1.75 s.
  ASSERT_TRUE(bed.overlay.IsShown()) << "a quarter of a second of the interstitial is left";
  EXPECT_EQ(bed.overlay.Message(), "广告\n1 秒后自动关闭");
  bed.Frame(0.5f);
  EXPECT_FALSE(bed.overlay.IsShown());
}

TEST(SimulatedAdOverlayTests, ManyVideosInARowLeaveNoCanvasBehind) {
  // At 0.05 s a video outlasts the frame in which the next is requested, so videos overlap. One
  // after another, 300 would take 15 s, but the loops run only 7 s: all are paid only if their
  // times run side by side.
  for (double delay : {0.0, 0.05}) {
    SCOPED_TRACE(delay);
    Bed bed(delay);
    for (int i = 0; i < 300; ++i) {
      bed.layer.Call("ShowRewardedVideoAd", {std::string("10001")});
      if (i % 3 == 0) bed.layer.Call("ShowInterstitialAd", {});
      bed.Frame(1.0f / 60.0f);
    }
    for (int i = 0; i < 120; ++i) bed.Frame(1.0f / 60.0f);  // the last interstitial closes
    EXPECT_EQ(bed.paid.size(), 300u);
    EXPECT_FALSE(bed.overlay.IsShown());
    EXPECT_EQ(bed.Canvases(), 1u);
    EXPECT_EQ(bed.world.ObjectCount(), bed.baseObjects);
  }
}

TEST(SimulatedAdOverlayTests, AnOverlayDestroyedFromOutsideIsBuiltAgain) {
  Bed bed(2.0);
  bed.layer.Call("ShowRewardedVideoAd", {std::string("10001")});
  ASSERT_NE(bed.overlay.Root(), nullptr);
  bed.world.Destroy(*bed.overlay.Root());  // e.g. a scene unload that took every root
  bed.Frame(0.5f);
  ASSERT_TRUE(bed.overlay.IsShown());
  // The time left is kept by the layer, not by the destroyed objects: 2.0 - 0.5 = 1.5, which reads
  // 2.
  EXPECT_EQ(bed.overlay.Message(), "视频播放中…\n还剩 2 秒");
  // The game's canvas and one rebuilt overlay; three would mean that the destroyed one lingered or
  // that two were built.
  EXPECT_EQ(bed.Canvases(), 2u);
}

}  // namespace
}  // namespace MyGameNameSpace
