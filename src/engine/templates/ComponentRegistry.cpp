/*
 * Stores component factories by type name and looks them up for the template code.
 */
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <utility>

namespace Engine {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  // A repeated name overwrites the earlier factory.
  m_Factories[std::move(typeName)] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = m_Factories.find(typeName);
  // Points into the map; stays valid when other types are added.
  return it == m_Factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(m_Factories.size());
  for (const auto& [name, factory] : m_Factories) names.push_back(name);
  // The hash map has no useful order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace Engine
