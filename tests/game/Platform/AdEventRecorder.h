/*
 * Lets a test read reward events as plain texts: one handler is subscribed to four event types and
 * notes a text and the sender for each event it gets. Both the constructor and the destructor use
 * the event pool, so a recorder has to be created after the host and destroyed before it. Events
 * are queued, so the lists grow only when the game is stepped.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/event/EventPool.h"
#include "game/Base/GameEntry.h"
#include "game/Event/Ad/AdPlayerEatingEventArgs.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/Ad/AdUnlockLevelEventArgs.h"
#include "game/Event/AddExpEventArgs.h"

namespace Testing {

/// Records the reward events the bridge fires, as short texts in arrival order:
/// "unlock 9003", "exp 100", "relife", "addexp". Subscribed while alive.
class AdEventRecorder {
 public:
  AdEventRecorder() {
    auto& events = Zavrin::GameEntry::Event();
    events.Subscribe(GameMain::Scripts::Event::Ad::AdUnlockLevelEventArgs::EventId, this,
                     &AdEventRecorder::OnEvent);
    events.Subscribe(GameMain::Scripts::Event::Ad::AdPlayerEatingEventArgs::EventId, this,
                     &AdEventRecorder::OnEvent);
    events.Subscribe(GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs::EventId, this,
                     &AdEventRecorder::OnEvent);
    events.Subscribe(Zavrin::AddExpEventArgs::EventId, this, &AdEventRecorder::OnEvent);
  }
  // Mirrors the constructor id by id. A subscription left out here would leave the pool calling a
  // destroyed object.
  ~AdEventRecorder() {
    auto& events = Zavrin::GameEntry::Event();
    events.Unsubscribe(GameMain::Scripts::Event::Ad::AdUnlockLevelEventArgs::EventId, this,
                       &AdEventRecorder::OnEvent);
    events.Unsubscribe(GameMain::Scripts::Event::Ad::AdPlayerEatingEventArgs::EventId, this,
                       &AdEventRecorder::OnEvent);
    events.Unsubscribe(GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs::EventId, this,
                       &AdEventRecorder::OnEvent);
    events.Unsubscribe(Zavrin::AddExpEventArgs::EventId, this, &AdEventRecorder::OnEvent);
  }
  // The pool knows a recorder by its address. A copy would never have been subscribed, yet its
  // destructor would unsubscribe it.
  AdEventRecorder(const AdEventRecorder&) = delete;
  AdEventRecorder& operator=(const AdEventRecorder&) = delete;

  const std::vector<std::string>& Seen() const { return m_Seen; }
  const std::vector<const void*>& Senders() const { return m_Senders; }

 private:
  // Each event adds one entry to both lists, so the same index in each belongs to the same event.
  void OnEvent(const void* sender, const Framework::GameEventArgs& e) {
    m_Senders.push_back(sender);
    if (const auto* unlock = dynamic_cast<const GameMain::Scripts::Event::Ad::AdUnlockLevelEventArgs*>(&e)) {
      m_Seen.push_back("unlock " + unlock->level);
    } else if (const auto* eating =
                   dynamic_cast<const GameMain::Scripts::Event::Ad::AdPlayerEatingEventArgs*>(&e)) {
      m_Seen.push_back("exp " + std::to_string(eating->AddExp));
    } else if (dynamic_cast<const GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs*>(&e) != nullptr) {
      m_Seen.push_back("relife");
    } else {
      // Reached without a check of its own, as AddExpEventArgs is the only subscribed type left. A
      // fifth subscription needs its own branch above, or it would be recorded as "addexp".
      m_Seen.push_back("addexp");
    }
  }

  std::vector<std::string> m_Seen;
  std::vector<const void*> m_Senders;
};

}  // namespace Testing
