/*
 * Checks how the event pool delivers, queues and recycles event records. Listeners append to one
 * shared log, so a comparison of that vector proves both who heard an event and in what order. A
 * record is acquired from the pool, filled, and handed over by Fire, which waits for Update, or by
 * FireNow, which delivers at once; after delivery the pool clears it and takes it back. The
 * parameterized suite changes subscriptions in the middle of a dispatch and checks from which
 * event each change counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

class PingEventArgs : public GameEventArgsOf<PingEventArgs> {
 public:
  // Only counts and leaves value alone, so a test can tell how often the pool cleared a record.
  void Clear() override { ++clears; }
  int value = 0;
  int clears = 0;
};
class PongEventArgs : public GameEventArgsOf<PongEventArgs> {};
class ThirdEventArgs : public GameEventArgsOf<ThirdEventArgs> {};

// A subscriber that writes "<name>:<value>" for every Ping it sees and can be told to act on
// the pool from inside its handler.
class Listener {
 public:
  // The log is kept by reference and must outlive the listener.
  Listener(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}

  void OnPing(const void* sender, const GameEventArgs& e) {
    lastSender = sender;
    const auto* ping = dynamic_cast<const PingEventArgs*>(&e);
    m_Log.push_back(m_Name + ":" + (ping != nullptr ? std::to_string(ping->value) : "?"));
    // Runs after the line is logged, so whatever the action triggers shows up behind this
    // listener's own entry.
    if (action) action();
  }
  void OnOther(const void*, const GameEventArgs&) { m_Log.push_back(m_Name + ":other"); }
  // Takes the args by pointer instead of by reference, to cover the other handler signature the
  // pool accepts.
  void OnMaybe(const void*, const GameEventArgs* e) {
    m_Log.push_back(m_Name + (e != nullptr ? ":ptr" : ":null"));
  }

  std::function<void()> action;
  const void* lastSender = nullptr;

 private:
  std::string m_Name;
  std::vector<std::string>& m_Log;
};

// A free function has no object to carry a log, so it reaches the fixture's log through this
// pointer, which is valid only between SetUp and TearDown.
std::vector<std::string>* g_FreeLog = nullptr;
void FreeHandler(const void*, const GameEventArgs&) { g_FreeLog->push_back("free"); }

class EventPoolTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Turns a failed engine assert into an exception, so that misuse can be checked with
    // EXPECT_THROW.
    Engine::SetAssertHandler([](std::string_view expression, std::string_view, std::string_view, int) {
      throw std::logic_error(std::string(expression));
    });
    g_FreeLog = &log;
  }
  void TearDown() override {
    // The handler is process-wide, so the throwing one is taken out again before other tests run.
    Engine::SetAssertHandler({});
    g_FreeLog = nullptr;
  }

  // Sets value on each acquire because a recycled record still holds its old one. The record has
  // to be fired afterwards to get back to the pool.
  PingEventArgs* Ping(int value) {
    PingEventArgs* e = events.Acquire<PingEventArgs>();
    e->value = value;
    return e;
  }
  // Subscribes in the order a, b, c, which the expected logs rely on; d stays out for the tests
  // that add it later.
  void SubscribeAll() {
    for (Listener* l : {&a, &b, &c}) events.Subscribe(PingEventArgs::EventId, l, &Listener::OnPing);
  }

  // Declared before the listeners, since they bind a reference to it when they are constructed.
  std::vector<std::string> log;
  EventPool events;
  Listener a{"a", log}, b{"b", log}, c{"c", log}, d{"d", log};
  // Only its address matters, as the sender's identity.
  const int sender = 0;
};

TEST(EventId, DistinctPerTypeStableAndMatchesTheRecord) {
  const std::vector<int> ids{PingEventArgs::EventId, PongEventArgs::EventId, ThirdEventArgs::EventId};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_NE(ids[i], 0);
    for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
  }
  EXPECT_EQ(EventIdOf<PingEventArgs>(), PingEventArgs::EventId);
  EXPECT_EQ(PongEventArgs().Id(), PongEventArgs::EventId);
  // The temporary lives as long as this reference, so Id() is called on a live object through the
  // base type.
  const GameEventArgs& asBase = PingEventArgs();
  EXPECT_EQ(asBase.Id(), PingEventArgs::EventId);
}

TEST_F(EventPoolTest, FireNowDeliversBeforeReturningInSubscriptionOrder) {
  // Subscribed as b, a, c so that the result cannot be mistaken for an order by name or by
  // position in the fixture.
  events.Subscribe(PingEventArgs::EventId, &b, &Listener::OnPing);
  events.Subscribe(PingEventArgs::EventId, &a, &Listener::OnPing);
  events.Subscribe(PingEventArgs::EventId, &c, &Listener::OnPing);
  // A subscription to another id must add nothing to the log when a Ping is fired.
  events.Subscribe(PongEventArgs::EventId, &a, &Listener::OnOther);

  events.FireNow(&sender, Ping(7));
  EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
  EXPECT_EQ(a.lastSender, &sender);
}

TEST_F(EventPoolTest, FireWaitsForTheNextUpdateAndKeepsFiringOrder) {
  SubscribeAll();
  events.Fire(&sender, Ping(1));
  events.Fire(&sender, Ping(2));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(events.QueuedCount(), 2u);

  // One update drains the queue event by event: all three handlers hear 1 before the first of them
  // hears 2.
  events.Update(0.02f, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "b:2", "c:2"}));
  EXPECT_EQ(events.QueuedCount(), 0u);
  log.clear();
  // A second update proves that delivered events left the queue and are not sent again.
  events.Update(0.02f, 0.02f);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventPoolTest, RecordsGoBackToThePoolClearedAfterEitherWayOfFiring) {
  SubscribeAll();
  PingEventArgs* now = Ping(3);
  events.FireNow(&sender, now);
  // The record is back in the pool here but still allocated, so it can be read through the old
  // pointer.
  EXPECT_EQ(now->clears, 1);
  EXPECT_EQ(events.References().Info<PingEventArgs>().usingCount, 0u);

  PingEventArgs* queued = Ping(4);
  EXPECT_EQ(queued, now);       // the same record comes back
  EXPECT_EQ(queued->value, 4);  // filled by the sender again
  events.Fire(&sender, queued);
  // A queued record counts as in use until Update has delivered it.
  EXPECT_EQ(events.References().Info<PingEventArgs>().usingCount, 1u);
  events.Update(0, 0);
  EXPECT_EQ(queued->clears, 2);
  const ReferencePoolInfo info = events.References().Info<PingEventArgs>();
  EXPECT_EQ(info.usingCount, 0u);
  // One allocation served both rounds, which shows that the second acquire reused the record.
  EXPECT_EQ(info.addCount, 1u);

  // Delivered to nobody: still released.
  events.FireNow(&sender, events.Acquire<PongEventArgs>());
  EXPECT_EQ(events.References().Info<PongEventArgs>().usingCount, 0u);
}

TEST_F(EventPoolTest, HandlersCompareByObjectAndMethod) {
  EXPECT_TRUE(events.Subscribe(PingEventArgs::EventId, &a, &Listener::OnPing));
  TestLogSink sink;
  // A duplicate is refused with a warning, so the handler would not be called twice for one event.
  EXPECT_FALSE(events.Subscribe(PingEventArgs::EventId, &a, &Listener::OnPing));
  EXPECT_TRUE(sink.Contains(
      LogLevel::Warning,
      Text::Format("Event handler is already subscribed to event id '{0}'.", PingEventArgs::EventId)));

  EXPECT_TRUE(events.Check(PingEventArgs::EventId, &a, &Listener::OnPing));
  EXPECT_FALSE(events.Check(PingEventArgs::EventId, &b, &Listener::OnPing));      // other object
  EXPECT_FALSE(events.Check(PingEventArgs::EventId, &a, &Listener::OnOther));     // other method
  EXPECT_FALSE(events.Check(PongEventArgs::EventId, &a, &Listener::OnPing));      // other id
  EXPECT_TRUE(events.Subscribe(PingEventArgs::EventId, &a, &Listener::OnOther));  // same object, other method
  EXPECT_EQ(events.Count(PingEventArgs::EventId), 2u);

  EXPECT_TRUE(events.Unsubscribe(PingEventArgs::EventId, &a, &Listener::OnPing));
  EXPECT_FALSE(events.Check(PingEventArgs::EventId, &a, &Listener::OnPing));
  EXPECT_FALSE(events.Unsubscribe(PingEventArgs::EventId, &a, &Listener::OnPing));
  EXPECT_TRUE(sink.Contains(
      LogLevel::Warning,
      Text::Format("Event handler is not subscribed to event id '{0}'.", PingEventArgs::EventId)));
  events.FireNow(&sender, Ping(5));
  // OnPing is gone but OnOther on the same object remains, so removing one method leaves the other
  // subscribed.
  EXPECT_EQ(log, (std::vector<std::string>{"a:other"}));
}

TEST_F(EventPoolTest, FreeFunctionsAndPointerParametersAreHandlersToo) {
  const EventHandler free = EventHandler::Function(&FreeHandler);
  events.Subscribe(PingEventArgs::EventId, free);
  events.Subscribe(PingEventArgs::EventId, &a, &Listener::OnMaybe);
  // A handler built anew from the same function equals the subscribed one, so callers need not
  // keep the original to check or remove it.
  EXPECT_TRUE(events.Check(PingEventArgs::EventId, EventHandler::Function(&FreeHandler)));
  events.FireNow(&sender, Ping(1));
  EXPECT_EQ(log, (std::vector<std::string>{"free", "a:ptr"}));
  EXPECT_TRUE(events.Unsubscribe(PingEventArgs::EventId, free));
}

// Each row: what the first handler ("a") does to the pool while the first of two queued events
// is being delivered, and who then hears each event ("d" starts unsubscribed).
struct DuringDispatchCase {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture and reach the fixture through t.
  void (*act)(EventPoolTest& t);
  std::vector<std::string> expected;
};

class EventPoolDuringDispatch : public EventPoolTest,
                                public ::testing::WithParamInterface<DuringDispatchCase> {};

TEST_P(EventPoolDuringDispatch, ChangesApplyFromTheRightMoment) {
  SubscribeAll();
  // The action would run again for event 2 and for a nested Ping. The flag limits it to one run,
  // and without it the FireNow case would recurse without end.
  bool acted = false;
  a.action = [&] {
    if (acted) return;
    acted = true;
    GetParam().act(*this);
  };
  events.Fire(&sender, Ping(1));
  events.Fire(&sender, Ping(2));
  events.Update(0, 0);
  EXPECT_EQ(log, GetParam().expected);
  // Whatever the handler changed, both queued records and a nested one must be back in the pool.
  EXPECT_EQ(events.References().Info<PingEventArgs>().usingCount, 0u);
}

// Removal counts at once: c, dropped while a handles event 1, hears neither event. Addition counts
// from the next event: d misses 1 but hears 2, although 2 was queued before d subscribed. A nested
// FireNow runs to its end inside a, so the 9s come before b and c get event 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventPoolDuringDispatch,
    ::testing::Values(
        DuringDispatchCase{
            "UnsubscribeLaterHandler",
            [](EventPoolTest& t) { t.events.Unsubscribe(PingEventArgs::EventId, &t.c, &Listener::OnPing); },
            {"a:1", "b:1", "a:2", "b:2"}},
        DuringDispatchCase{
            "UnsubscribeItself",
            [](EventPoolTest& t) { t.events.Unsubscribe(PingEventArgs::EventId, &t.a, &Listener::OnPing); },
            {"a:1", "b:1", "c:1", "b:2", "c:2"}},
        DuringDispatchCase{
            "SubscribeNewHandler",
            [](EventPoolTest& t) { t.events.Subscribe(PingEventArgs::EventId, &t.d, &Listener::OnPing); },
            {"a:1", "b:1", "c:1", "a:2", "b:2", "c:2", "d:2"}},
        DuringDispatchCase{"ResubscribeMovesToTheEndWithoutASecondCall",
                           [](EventPoolTest& t) {
                             // Unsubscribing gives up b's place between a and c. The new
                             // subscription goes to the end and starts with the next event, so b
                             // misses 1 and hears 2 after c.
                             t.events.Unsubscribe(PingEventArgs::EventId, &t.b, &Listener::OnPing);
                             t.events.Subscribe(PingEventArgs::EventId, &t.b, &Listener::OnPing);
                           },
                           {"a:1", "c:1", "a:2", "c:2", "b:2"}},
        DuringDispatchCase{"FireNowIsDeliveredInsideTheHandler",
                           [](EventPoolTest& t) { t.events.FireNow(nullptr, t.Ping(9)); },
                           {"a:1", "a:9", "b:9", "c:9", "b:1", "c:1", "a:2", "b:2", "c:2"}}),
    [](const ::testing::TestParamInfo<DuringDispatchCase>& info) { return std::string(info.param.name); });

TEST_F(EventPoolTest, EventFiredDuringDispatchArrivesInTheFollowingUpdate) {
  SubscribeAll();
  bool fired = false;
  c.action = [&] {
    // Fires from the last handler of the running dispatch. The new event must wait for another
    // Update, otherwise a handler that fires each time could keep one Update going forever.
    if (!fired) events.Fire(&sender, Ping(2));
    fired = true;
  };
  events.Fire(&sender, Ping(1));
  events.Update(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
  EXPECT_EQ(events.QueuedCount(), 1u);
  events.Update(0, 0);
  EXPECT_EQ(log.back(), "c:2");
}

TEST_F(EventPoolTest, UnsubscribedHolesAreClosedAfterTheDispatch) {
  SubscribeAll();
  a.action = [&] {
    events.Unsubscribe(PingEventArgs::EventId, &b, &Listener::OnPing);
    a.action = nullptr;
  };
  events.FireNow(&sender, Ping(1));
  // The count already leaves out the handler removed during the dispatch.
  EXPECT_EQ(events.Count(PingEventArgs::EventId), 2u);
  EXPECT_FALSE(events.Check(PingEventArgs::EventId, &b, &Listener::OnPing));
  // After compaction, subscription order still holds for the ones left and new ones.
  events.Subscribe(PingEventArgs::EventId, &b, &Listener::OnPing);
  log.clear();
  events.FireNow(&sender, Ping(2));
  EXPECT_EQ(log, (std::vector<std::string>{"a:2", "c:2", "b:2"}));
}

TEST_F(EventPoolTest, DefaultHandlerHearsOnlyEventsWithoutHandlers) {
  Listener fallback{"default", log};
  events.SetDefaultHandler(EventHandler::Bind(&fallback, &Listener::OnOther));
  events.Subscribe(PingEventArgs::EventId, &a, &Listener::OnPing);
  events.FireNow(&sender, Ping(1));
  events.FireNow(&sender, events.Acquire<PongEventArgs>());
  // With its last handler gone, Ping counts as unhandled and goes to the default handler, just as
  // Pong did.
  events.Unsubscribe(PingEventArgs::EventId, &a, &Listener::OnPing);
  events.FireNow(&sender, Ping(2));
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "default:other", "default:other"}));
}

TEST_F(EventPoolTest, ShutdownReleasesUndeliveredRecordsAndDropsSubscriptions) {
  SubscribeAll();
  events.Fire(&sender, Ping(1));
  // The queued Ping never reaches a handler, yet its record must be released, and the later Update
  // must find nothing to deliver.
  events.Shutdown();
  EXPECT_EQ(events.References().Info<PingEventArgs>().usingCount, 0u);
  EXPECT_EQ(events.Count(PingEventArgs::EventId), 0u);
  events.Update(0, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventPoolTest, FiringWithoutARecordOrTwiceIsABug) {
  EXPECT_THROW(events.Fire(&sender, nullptr), std::logic_error);
  EXPECT_THROW(events.FireNow(&sender, nullptr), std::logic_error);
  PingEventArgs* e = Ping(1);
  events.FireNow(&sender, e);
  // FireNow gave the record back, so the sender no longer owns e and may not fire it a second
  // time.
  EXPECT_THROW(events.FireNow(&sender, e), std::logic_error);  // already back in the pool
}

}  // namespace
}  // namespace Framework
