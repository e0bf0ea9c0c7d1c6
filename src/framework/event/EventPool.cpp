/*
 * Delivers event records to the handlers subscribed to their id, either at once through FireNow or
 * queued by Fire until the next Update. Both paths end in DeliverAndRelease, which gives the
 * record back after the last handler. Handlers may subscribe, unsubscribe and fire while a
 * delivery runs: m_DispatchDepth counts nested deliveries, and removals leave holes that are
 * closed when the outermost one ends.
 */
#include "framework/event/EventPool.h"

#include <algorithm>

#include "framework/log/Log.h"

namespace Framework {

namespace {
// Counts nested deliveries even when a handler throws (tests turn assertions into throws).
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : m_Depth(depth) { ++m_Depth; }
  ~DepthGuard() { --m_Depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& m_Depth;
};
}  // namespace

// The handler must be bound, since a default one would equal a hole. The pointer is good only
// until the list changes.
const EventHandler* EventPool::FindLive(int id, const EventHandler& handler) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return nullptr;
  const auto& handlers = it->second.handlers;
  auto found = std::find(handlers.begin(), handlers.end(), handler);
  return found == handlers.end() ? nullptr : &*found;
}

bool EventPool::Subscribe(int id, const EventHandler& handler) {
  ENGINE_ASSERT(handler.IsBound(), "Subscribe needs a bound handler");
  if (!handler.IsBound()) return false;
  if (FindLive(id, handler) != nullptr) {
    Log::Warning("Event handler is already subscribed to event id '{0}'.", id);
    return false;
  }
  // Appended, so handlers run in subscription order. One added during a delivery of the same id is
  // first called for the next event.
  m_Handlers[id].handlers.push_back(handler);
  return true;
}

bool EventPool::Unsubscribe(int id, const EventHandler& handler) {
  const EventHandler* found = handler.IsBound() ? FindLive(id, handler) : nullptr;
  // Shutdown has emptied the lists, so an owner that unsubscribes later gets false without a
  // warning.
  if (found == nullptr && m_ShutDown) return false;
  if (found == nullptr) {
    Log::Warning("Event handler is not subscribed to event id '{0}'.", id);
    return false;
  }
  HandlerList& list = m_Handlers.find(id)->second;
  const auto index = static_cast<std::size_t>(found - list.handlers.data());
  // Erasing during a walk would skip a handler: with A, B, C and A removing itself at index 0, B
  // moves to 0 and the loop goes on with C at 1.
  if (m_DispatchDepth == 0) {
    list.handlers.erase(list.handlers.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  // A dispatch may be walking this list: leave a hole and close it once the walk is over.
  list.handlers[index] = EventHandler();
  // The flag lists each handler list once, however many holes it has.
  if (!list.hasHoles) {
    list.hasHoles = true;
    m_ListsWithHoles.push_back(&list);
  }
  return true;
}

bool EventPool::Check(int id, const EventHandler& handler) const {
  return handler.IsBound() && FindLive(id, handler) != nullptr;
}

std::size_t EventPool::Count(int id) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return 0;
  const auto& handlers = it->second.handlers;
  return static_cast<std::size_t>(
      std::count_if(handlers.begin(), handlers.end(), [](const EventHandler& h) { return h.IsBound(); }));
}

void EventPool::Fire(const void* sender, GameEventArgs* args) {
  ENGINE_ASSERT(args != nullptr, "Fire needs a record");
  if (args != nullptr) m_Queue.push_back(QueuedEvent{sender, args});
}

void EventPool::FireNow(const void* sender, GameEventArgs* args) {
  ENGINE_ASSERT(args != nullptr, "FireNow needs a record");
  if (args != nullptr) DeliverAndRelease(sender, *args);
}

void EventPool::Update(float /*dt*/, float /*realDt*/) {
  // Events fired by handlers go into the other vector and wait for the next Update, so handlers
  // that keep firing can not hold this loop forever.
  m_Dispatching.swap(m_Queue);
  for (std::size_t i = 0; i < m_Dispatching.size(); ++i) {
    DeliverAndRelease(m_Dispatching[i].sender, *m_Dispatching[i].args);
  }
  m_Dispatching.clear();
}

void EventPool::DeliverAndRelease(const void* sender, GameEventArgs& args) {
  Deliver(sender, args);
  m_References.Release(&args);
}

void EventPool::Deliver(const void* sender, GameEventArgs& args) {
  std::size_t delivered = 0;
  auto it = m_Handlers.find(args.Id());
  if (it != m_Handlers.end()) {
    // Map nodes stay put when other ids are added, and lists are never erased, so the
    // reference survives handlers that subscribe; entries are copied because the vector may grow.
    HandlerList& list = it->second;
    // Fixed before the loop, so handlers added meanwhile are not reached.
    const std::size_t count = list.handlers.size();
    {
      DepthGuard guard(m_DispatchDepth);
      for (std::size_t i = 0; i < count; ++i) {
        const EventHandler handler = list.handlers[i];
        if (!handler.IsBound()) continue;
        handler(sender, args);
        ++delivered;
      }
    }
    // Checked after the guard has lowered the depth, so only the outermost delivery moves entries.
    if (m_DispatchDepth == 0 && !m_ListsWithHoles.empty()) RemoveHoles();
  }
  // The default handler gets the event when no subscriber was called, which includes a list of
  // nothing but holes.
  if (delivered == 0 && m_DefaultHandler.IsBound()) m_DefaultHandler(sender, args);
}

void EventPool::RemoveHoles() {
  for (HandlerList* list : m_ListsWithHoles) {
    std::erase_if(list->handlers, [](const EventHandler& h) { return !h.IsBound(); });
    list->hasHoles = false;
  }
  m_ListsWithHoles.clear();
}

void EventPool::Shutdown() {
  m_ShutDown = true;
  // Queued events are dropped undelivered, but their records still go back to the reference pool.
  for (const QueuedEvent& queued : m_Queue) m_References.Release(queued.args);
  m_Queue.clear();
  m_Handlers.clear();
  m_ListsWithHoles.clear();
  m_DefaultHandler = EventHandler();
}

}  // namespace Framework
