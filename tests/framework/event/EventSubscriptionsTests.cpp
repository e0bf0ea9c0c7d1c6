/*
 * Checks that a set of event subscriptions can be collected once and then applied to a pool or
 * removed from it as a whole. Add only records the id, object and method; handlers are called only
 * after SubscribeAll, and UnsubscribeAll keeps the entries so the set can be applied again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventPool.h"
#include "framework/event/EventSubscriptions.h"

namespace Framework {
namespace {

class OpenedEventArgs : public GameEventArgsOf<OpenedEventArgs> {};
class ClosedEventArgs : public GameEventArgsOf<ClosedEventArgs> {};

struct Owner {
  void OnOpened(const void*, const GameEventArgs&) { seen.push_back("opened"); }
  void OnClosed(const void*, const GameEventArgs&) { seen.push_back("closed"); }
  std::vector<std::string> seen;
};

TEST(EventSubscriptionsTests, SubscribesAndDropsTheWholeSetTogether) {
  EventPool events;
  Owner owner;
  EventSubscriptions set;
  // Add returns the set itself, which allows the chained call.
  set.Add(OpenedEventArgs::EventId, &owner, &Owner::OnOpened)
      .Add(ClosedEventArgs::EventId, &owner, &Owner::OnClosed);
  EXPECT_EQ(set.Count(), 2u);

  set.SubscribeAll(events);
  EXPECT_TRUE(events.Check(OpenedEventArgs::EventId, &owner, &Owner::OnOpened));
  EXPECT_TRUE(events.Check(ClosedEventArgs::EventId, &owner, &Owner::OnClosed));
  // Fired in the opposite order to the Add calls, so the log shows that each method is tied to its
  // own event id.
  events.FireNow(nullptr, events.Acquire<ClosedEventArgs>());
  events.FireNow(nullptr, events.Acquire<OpenedEventArgs>());
  EXPECT_EQ(owner.seen, (std::vector<std::string>{"closed", "opened"}));

  set.UnsubscribeAll(events);
  EXPECT_EQ(events.Count(OpenedEventArgs::EventId), 0u);
  EXPECT_EQ(events.Count(ClosedEventArgs::EventId), 0u);
  // The same set serves the next enter.
  set.SubscribeAll(events);
  EXPECT_EQ(events.Count(OpenedEventArgs::EventId), 1u);
}

}  // namespace
}  // namespace Framework
