#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A list of callbacks fired together (a button's click, a toggle's change).
/// Listeners run in the order they were added; adding or removing listeners from inside
/// a listener affects the next Invoke, not the current one.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  /// Identifies one added listener for RemoveListener.
  using ListenerId = std::size_t;

  ListenerId AddListener(Listener listener) {
    m_Listeners.push_back(Entry{++m_LastId, std::move(listener)});
    return m_LastId;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(m_Listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { m_Listeners.clear(); }
  std::size_t ListenerCount() const { return m_Listeners.size(); }

  void Invoke(Args... args) const {
    // A copy, so that a listener may change the list (or destroy the owner's listeners).
    const std::vector<Entry> listeners = m_Listeners;
    for (const Entry& entry : listeners) entry.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> m_Listeners;
  ListenerId m_LastId = 0;
};

}  // namespace Engine
