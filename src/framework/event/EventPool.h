#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "framework/base/Module.h"
#include "framework/event/EventHandler.h"
#include "framework/event/GameEventArgs.h"
#include "framework/event/ReferencePool.h"

namespace Framework {

/// Subscriptions by event id and delivery of pooled records to them.
///
/// - FireNow delivers before it returns; Fire queues the record for the next Update. An event
///   fired while a dispatch runs (queued or from a handler) waits for the next Update.
/// - Handlers of an id run in subscription order. A handler unsubscribed during a dispatch is
///   not called afterwards, not even for the event being delivered; one subscribed during a
///   dispatch starts with the next event.
/// - After delivery the record goes back to the reference pool (Clear is called), so a handler
///   never keeps one. Records come from Acquire<T>().
/// - Steady state allocates nothing: the queues and handler lists keep their capacity.
class EventPool : public Module {
 public:
  EventPool() = default;

  int Priority() const override { return ModulePriority::Event; }
  std::string_view Name() const override { return "Event"; }
  /// Delivers every event queued before this call, in firing order.
  void Update(float dt, float realDt) override;
  /// Releases queued records undelivered and drops every subscription.
  void Shutdown() override;

  /// False (with a warning) when the handler is already subscribed to the id.
  bool Subscribe(int id, const EventHandler& handler);
  /// False (with a warning) when the handler is not subscribed to the id.
  bool Unsubscribe(int id, const EventHandler& handler);
  bool Check(int id, const EventHandler& handler) const;
  /// Live handlers of the id.
  std::size_t Count(int id) const;

  template <class C, class A>
  bool Subscribe(int id, C* object, void (C::*method)(const void*, A)) {
    return Subscribe(id, EventHandler::Bind(object, method));
  }
  template <class C, class A>
  bool Unsubscribe(int id, C* object, void (C::*method)(const void*, A)) {
    return Unsubscribe(id, EventHandler::Bind(object, method));
  }
  template <class C, class A>
  bool Check(int id, C* object, void (C::*method)(const void*, A)) const {
    return Check(id, EventHandler::Bind(object, method));
  }

  /// Receives events that have no handler of their own; unbound (the default) for none.
  void SetDefaultHandler(const EventHandler& handler) { m_DefaultHandler = handler; }

  /// A record to fill and fire; the pool takes it back after delivery.
  template <class T>
  T* Acquire() {
    return m_References.Acquire<T>();
  }
  ReferencePool& References() { return m_References; }

  /// Queues the record for the next Update. `sender` is only passed on to the handlers.
  void Fire(const void* sender, GameEventArgs* args);
  /// Delivers the record to the handlers now, then releases it.
  void FireNow(const void* sender, GameEventArgs* args);
  /// Events waiting for the next Update.
  std::size_t QueuedCount() const { return m_Queue.size(); }

 private:
  struct HandlerList {
    std::vector<EventHandler> handlers;  // unbound entries were unsubscribed mid-dispatch
    bool hasHoles = false;
  };
  struct QueuedEvent {
    const void* sender;
    GameEventArgs* args;
  };

  void Deliver(const void* sender, GameEventArgs& args);
  void DeliverAndRelease(const void* sender, GameEventArgs& args);
  void RemoveHoles();
  const EventHandler* FindLive(int id, const EventHandler& handler) const;

  ReferencePool m_References;  // first: outlives the records the queues point to
  std::unordered_map<int, HandlerList> m_Handlers;
  std::vector<HandlerList*> m_ListsWithHoles;
  std::vector<QueuedEvent> m_Queue;
  std::vector<QueuedEvent> m_Dispatching;
  EventHandler m_DefaultHandler;
  int m_DispatchDepth = 0;
  bool m_ShutDown = false;  // handlers dropped: late unsubscribes (objects torn down after) are quiet
};

}  // namespace Framework
