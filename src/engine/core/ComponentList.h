#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

/// The components of one kind that a system ticks (animators, particle systems). Members
/// join in OnAdded and leave in OnDestroy; leaving during a walk only empties the slot, so
/// a hook that destroys a component mid-walk never invalidates the walk. Members that join
/// during a walk are first visited by the next walk.
template <class T>
class ComponentList {
 public:
  void Add(T& item) { m_Items.push_back(&item); }
  void Remove(const T& item) {
    auto it = std::find(m_Items.begin(), m_Items.end(), &item);
    if (it == m_Items.end()) return;
    *it = nullptr;
    if (m_WalkDepth == 0) Compact();
  }
  /// Calls `visit(item, slot)` for each member; IsLive(slot) tells afterwards whether the
  /// member is still there (a callback it triggered may have removed it).
  template <class F>
  void ForEach(F&& visit) {
    ++m_WalkDepth;
    const std::size_t count = m_Items.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (m_Items[i] != nullptr) visit(*m_Items[i], i);
    }
    if (--m_WalkDepth == 0) Compact();
  }
  bool IsLive(std::size_t slot) const { return slot < m_Items.size() && m_Items[slot] != nullptr; }
  std::size_t Size() const { return m_Items.size(); }

 private:
  void Compact() { std::erase(m_Items, nullptr); }

  std::vector<T*> m_Items;
  int m_WalkDepth = 0;
};

}  // namespace Engine
