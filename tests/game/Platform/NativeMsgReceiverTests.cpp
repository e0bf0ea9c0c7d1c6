/*
 * Exercises the table that maps message keys to handlers in NativeMsgReceiver, from registration
 * on activation to removal on destruction. A message passes the static tap first, then its key is
 * looked up and the handler runs. Built-in handlers queue their reward events, so those are seen
 * only after the host has stepped once. Unknown keys give false and a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdEventRecorder.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/Platform/NativeMsgReceiver.h"
#include "game/support/GameTestHost.h"

namespace MyGameNameSpace {
namespace {

using Framework::LogLevel;

// Six level keys followed by the experience and revive keys, which makes the eight that a receiver
// with default settings registers.
const std::vector<std::string> ShippedKeys = {"9001", "9002", "9003",  "9004",
                                              "9005", "9006", "10001", "10002"};

TEST(NativeMsgReceiverTests, RegistersTheLevelKeysThenExperienceThenReviveAndDropsThemWhenDestroyed) {
  Testing::GameTestHost game;
  Framework::TestLogSink log;
  auto& holder = game.World().CreateObject("Receiver");
  auto& receiver = holder.AddComponent<NativeMsgReceiver>();
  EXPECT_EQ(receiver.EventCount(), 8u);
  for (const std::string& key : ShippedKeys) EXPECT_TRUE(receiver.HasEvent(key)) << key;
  EXPECT_FALSE(receiver.HasEvent("9007"));
  EXPECT_FALSE(receiver.HasEvent("9000"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "开始注册Android回调事件"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "注册Android回调事件完成，共注册事件8个."));

  // The object is stepped once after the request to destroy it, and the unregistering message is
  // looked for only after that frame.
  game.World().Destroy(holder);
  game.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "注销Android回调事件"));
}

TEST(NativeMsgReceiverTests, AReceiverPlacedWithAnotherLevelCountRegistersThatMany) {
  Testing::GameTestHost game;
  auto& holder = game.World().CreateObject("Placed");
  // The holder is inactive while the component is added, so registration waits and MaxLevelIndex
  // can still be changed. On an active object the default keys would be registered before the new
  // value was set.
  holder.SetActive(false);
  auto& receiver = holder.AddComponent<NativeMsgReceiver>();
  receiver.MaxLevelIndex = 3;
  holder.SetActive(true);
  // Three level keys, 9001 to 9003, plus 10001 and 10002, which do not depend on MaxLevelIndex.
  EXPECT_EQ(receiver.EventCount(), 5u);
  EXPECT_TRUE(receiver.HasEvent("9003"));
  EXPECT_FALSE(receiver.HasEvent("9004"));
  EXPECT_TRUE(receiver.HasEvent("10001"));
  EXPECT_TRUE(receiver.HasEvent("10002"));
}

TEST(NativeMsgReceiverTests, TheKeyTableRefusesEmptyDuplicateAndAbsentKeys) {
  Testing::GameTestHost game;
  auto& receiver = game.EntryObject().AddComponent<NativeMsgReceiver>();
  auto noop = [](std::string_view) {};
  // The lambdas in the table capture nothing, so they convert to plain function pointers. The
  // receiver and the handler therefore reach them as arguments.
  struct Case {
    const char* what;
    bool result;
    bool (*run)(NativeMsgReceiver&, NativeMsgReceiver::Handler);
  };
  // The rows run in order on one receiver and build on each other: 7777 is added, refused as a
  // duplicate, removed, then refused as absent. Reordering them changes the expected results.
  const Case cases[] = {
      {"add an empty key", false,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler h) { return r.AddEvent("", h); }},
      {"add a key already there", false,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler h) { return r.AddEvent("10002", h); }},
      {"add a new key", true,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler h) { return r.AddEvent("7777", h); }},
      {"add it twice", false,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler h) { return r.AddEvent("7777", h); }},
      {"remove an empty key", false,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler) { return r.RemoveEvent(""); }},
      {"remove an absent key", false,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler) { return r.RemoveEvent("8888"); }},
      {"remove the new key", true,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler) { return r.RemoveEvent("7777"); }},
      {"remove it again", false,
       [](NativeMsgReceiver& r, NativeMsgReceiver::Handler) { return r.RemoveEvent("7777"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(receiver, noop), c.result);
  }
  EXPECT_FALSE(receiver.HasEvent("7777"));
  // The refused calls changed nothing and 7777 came and went, so the count is back at the eight
  // keys registered at the start.
  EXPECT_EQ(receiver.EventCount(), 8u);
}

TEST(NativeMsgReceiverTests, MessagesOfKnownKeysQueueTheirRewardAndOthersOnlyWarn) {
  struct Case {
    const char* key;
    bool result;
    std::vector<std::string> events;  // after the next event update
    const char* warning;              // nullptr: none
  };
  const Case cases[] = {
      {"9001", true, {"unlock 9001"}, nullptr},
      {"9006", true, {"unlock 9006"}, nullptr},
      {"10001", true, {"exp 100"}, nullptr},
      {"10002", true, {"relife"}, nullptr},
      {"9007", false, {}, "发放奖励9007失败."},
      {"10003", false, {}, "发放奖励10003失败."},
      {"", false, {}, "发放奖励【null or empty】失败."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case gets its own host and receiver, so events queued for one key cannot show up under
    // the next.
    Testing::GameTestHost game;
    auto& receiver = game.EntryObject().AddComponent<NativeMsgReceiver>();
    Testing::AdEventRecorder events;
    // The sink is created after the receiver, so the warning count below covers only the message
    // and the step that follows it.
    Framework::TestLogSink log;
    EXPECT_EQ(receiver.MsgProcess(c.key), c.result);
    EXPECT_TRUE(events.Seen().empty()) << "queued, not fired at once";
    game.Step();
    EXPECT_EQ(events.Seen(), c.events);
    // The receiver itself must be the sender of each event. For refused keys nothing was recorded
    // and the loop has no rounds.
    for (const void* sender : events.Senders()) EXPECT_EQ(sender, &receiver);
    if (c.warning != nullptr) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    } else {
      EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
  }
}

TEST(NativeMsgReceiverTests, ALevelUnlockIsLoggedWithItsKey) {
  Testing::GameTestHost game;
  auto& receiver = game.EntryObject().AddComponent<NativeMsgReceiver>();
  Framework::TestLogSink log;
  ASSERT_TRUE(receiver.MsgProcess("9004"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "解锁关卡：9004"));
}

TEST(NativeMsgReceiverTests, AHandlerThatRemovesItsOwnKeyRunsToTheEnd) {
  Testing::GameTestHost game;
  auto& receiver = game.EntryObject().AddComponent<NativeMsgReceiver>();
  std::string seen;
  ASSERT_TRUE(receiver.AddEvent("4242", [&](std::string_view key) {
    // Removing the entry while its handler is running must destroy neither the running function
    // nor the text behind `key`, because both are still used on the next line.
    receiver.RemoveEvent(key);
    seen = std::string(key);
  }));
  EXPECT_TRUE(receiver.MsgProcess("4242"));
  EXPECT_EQ(seen, "4242");
  EXPECT_FALSE(receiver.MsgProcess("4242"));
}

TEST(NativeMsgReceiverTests, ATapSeesEveryMessageFirstAndMayHoldItBack) {
  Testing::GameTestHost game;
  auto& receiver = game.EntryObject().AddComponent<NativeMsgReceiver>();
  int runs = 0;
  ASSERT_TRUE(receiver.AddEvent("4242", [&](std::string_view) { ++runs; }));
  std::vector<std::string> tapped;
  bool admit = true;
  // The tap belongs to the class and not to one receiver, so one left in place would outlive this
  // test, and its references to `tapped` and `admit` would dangle.
  struct TapRemover {
    ~TapRemover() { NativeMsgReceiver::SetTap({}); }  // also when a check above fails
  } remover;
  NativeMsgReceiver::SetTap([&](std::string_view key) {
    tapped.emplace_back(key);
    return admit;
  });

  EXPECT_TRUE(receiver.MsgProcess("4242"));
  EXPECT_EQ(runs, 1) << "an admitted message runs its handler";
  admit = false;
  EXPECT_FALSE(receiver.MsgProcess("4242"));
  EXPECT_EQ(runs, 1) << "a message held back runs nothing";
  // `admit` is still false here, so the handler can only run because this path does not ask the
  // tap.
  EXPECT_TRUE(receiver.DeliverUntapped("4242"));
  EXPECT_EQ(runs, 2) << "the replay's own delivery passes the tap";
  EXPECT_FALSE(receiver.MsgProcess("no-such-key"));
  // Four deliveries were made but three are listed, since DeliverUntapped leaves no trace here.
  // The unknown key is listed too, so the tap is asked even for keys without a handler.
  EXPECT_EQ(tapped, (std::vector<std::string>{"4242", "4242", "no-such-key"}));

  NativeMsgReceiver::SetTap({});
  EXPECT_TRUE(receiver.MsgProcess("4242"));
  EXPECT_EQ(runs, 3) << "without a tap every message goes through";
}

}  // namespace
}  // namespace MyGameNameSpace
