/*
 * Checks the helper that turns a text and a display time into a tooltip event. A tip goes into the
 * event queue and reaches subscribers on the next step of the game; an empty text queues nothing,
 * and without a running game the tip is dropped with a warning. The receiver subscribes for as
 * long as it lives, so each test creates it after the game host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Event/ShowTooltipEventArgs.h"
#include "game/Event/UiToolTipUtility.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

// Stands in for the HUD: records every tooltip it is handed.
struct TooltipReceiver {
  // Holds its own copy of the text, as the event record is reused after delivery.
  struct Shown {
    const void* sender;
    std::string text;
    float seconds;
  };
  std::vector<Shown> shown;

  TooltipReceiver() {
    GameEntry::Event().Subscribe(ShowTooltipEventArgs::EventId, this, &TooltipReceiver::On);
  }
  // Runs while the game still exists, since locals are destroyed in reverse order. Without it the
  // event system would keep a pointer to a dead receiver.
  ~TooltipReceiver() {
    GameEntry::Event().Unsubscribe(ShowTooltipEventArgs::EventId, this, &TooltipReceiver::On);
  }
  void On(const void* sender, const Framework::GameEventArgs& e) {
    const auto& tip = static_cast<const ShowTooltipEventArgs&>(e);
    shown.push_back({sender, tip.Tooltip, tip.ActiveTime});
  }
};

TEST(UiToolTipUtilityTests, TipIsQueuedWithItsSenderTextAndTimeAndArrivesOnTheNextDispatch) {
  Testing::GameTestHost game;
  TooltipReceiver hud;
  // Only its address matters, as a sender that can be recognised on arrival.
  const int sender = 0;
  UiToolTipUtility::ShowTooltip(&sender, "体力不足", 5.0f);
  EXPECT_TRUE(hud.shown.empty()) << "queued, not delivered inside the call";
  EXPECT_EQ(GameEntry::Event().QueuedCount(), 1u);

  game.Step();
  ASSERT_EQ(hud.shown.size(), 1u);
  EXPECT_EQ(hud.shown[0].sender, &sender);
  EXPECT_EQ(hud.shown[0].text, "体力不足");
  EXPECT_FLOAT_EQ(hud.shown[0].seconds, 5.0f);
}

TEST(UiToolTipUtilityTests, EmptyTextSendsNothing) {
  Testing::GameTestHost game;
  TooltipReceiver hud;
  UiToolTipUtility::ShowTooltip(nullptr, "", 5.0f);
  UiToolTipUtility::ShowTooltip(nullptr, std::string(), 5.0f);
  EXPECT_EQ(GameEntry::Event().QueuedCount(), 0u);
  // Steps twice so that a tip delivered late would be caught too.
  game.Step(2);
  EXPECT_TRUE(hud.shown.empty());
}

// The empty call comes between two real ones and must leave no trace: two tips arrive, and the
// second has its own text and its 3 seconds, not the 2 of the skipped call.
TEST(UiToolTipUtilityTests, ATipAfterAnEmptyOneStillCarriesItsOwnText) {
  Testing::GameTestHost game;
  TooltipReceiver hud;
  UiToolTipUtility::ShowTooltip(nullptr, "first", 1.0f);
  game.Step();
  UiToolTipUtility::ShowTooltip(nullptr, "", 2.0f);
  UiToolTipUtility::ShowTooltip(nullptr, "second", 3.0f);
  game.Step();
  ASSERT_EQ(hud.shown.size(), 2u);
  EXPECT_EQ(hud.shown[1].text, "second");
  EXPECT_FLOAT_EQ(hud.shown[1].seconds, 3.0f);
}

// No host is created here, and the first check makes sure that none is left over from another
// test.
TEST(UiToolTipUtilityTests, WithoutARunningGameTheTipIsDroppedWithAWarning) {
  ASSERT_FALSE(GameEntry::IsReady());
  Framework::TestLogSink log;
  UiToolTipUtility::ShowTooltip(nullptr, "tip", 5.0f);
  EXPECT_TRUE(
      log.Contains(Framework::LogLevel::Warning, "Can not show tooltip 'tip': the game is not running."));
}

}  // namespace
}  // namespace Zavrin
