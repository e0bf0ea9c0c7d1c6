#pragma once

#include <vector>

#include "framework/event/EventHandler.h"
#include "framework/event/EventPool.h"

namespace Framework {

/// A fixed set of handlers an owner subscribes and drops together (a procedure on enter and
/// leave, an entity on show and hide), named once so that the two lists can not drift apart.
///
///   m_Events.Add(LoadSceneSuccessEventArgs::EventId, this, &ProcedureChangeScene::OnLoadSceneSuccess)
///           .Add(LoadSceneFailureEventArgs::EventId, this, &ProcedureChangeScene::OnLoadSceneFailure);
///   m_Events.SubscribeAll(events);    // on enter
///   m_Events.UnsubscribeAll(events);  // on leave
class EventSubscriptions {
 public:
  template <class C, class A>
  EventSubscriptions& Add(int id, C* object, void (C::*method)(const void*, A)) {
    m_Entries.push_back({id, EventHandler::Bind(object, method)});
    return *this;
  }

  /// In the order added; the event pool warns about a handler subscribed twice.
  void SubscribeAll(EventPool& events) const {
    for (const Entry& entry : m_Entries) events.Subscribe(entry.id, entry.handler);
  }
  void UnsubscribeAll(EventPool& events) const {
    for (const Entry& entry : m_Entries) events.Unsubscribe(entry.id, entry.handler);
  }
  std::size_t Count() const { return m_Entries.size(); }

 private:
  struct Entry {
    int id;
    EventHandler handler;
  };
  std::vector<Entry> m_Entries;
};

}  // namespace Framework
