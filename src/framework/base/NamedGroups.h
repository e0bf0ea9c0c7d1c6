#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Framework {

/// The groups of a manager (entity groups, UI groups), owned, in the order they were added, and
/// found by name. `Group` has GetName().
template <class Group>
class NamedGroups {
 public:
  Group& Add(std::unique_ptr<Group> group) { return *m_Groups.emplace_back(std::move(group)); }

  /// nullptr when no group has this name.
  Group* Find(std::string_view name) const {
    for (const auto& group : m_Groups) {
      if (group->GetName() == name) return group.get();
    }
    return nullptr;
  }

  std::vector<Group*> All() const {
    std::vector<Group*> groups;
    groups.reserve(m_Groups.size());
    for (const auto& group : m_Groups) groups.push_back(group.get());
    return groups;
  }

  std::size_t Count() const { return m_Groups.size(); }
  Group& operator[](std::size_t index) const { return *m_Groups[index]; }

  auto begin() const { return m_Groups.begin(); }
  auto end() const { return m_Groups.end(); }

 private:
  std::vector<std::unique_ptr<Group>> m_Groups;
};

}  // namespace Framework
