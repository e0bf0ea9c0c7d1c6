#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Framework {

/// Maps class names ("Player", "MenuForm") to the code that adds that logic component to an
/// instance's root object. Entities and UI forms name their logic by text (a show request, a
/// layout field), so the game registers each logic class once under its name.
template <class Base>
class LogicClassRegistry {
 public:
  /// Adds a new logic component to `root` and returns it; the object owns it.
  using Factory = std::function<Base&(Engine::Object& root)>;

  /// A later registration under the same name replaces the earlier one.
  template <class T>
  void Register(std::string className) {
    static_assert(std::is_base_of_v<Base, T>, "logic classes derive from the registry's base");
    m_Factories[std::move(className)] = [](Engine::Object& root) -> Base& { return root.AddComponent<T>(); };
  }
  void Register(std::string className, Factory factory) {
    m_Factories[std::move(className)] = std::move(factory);
  }

  /// The factory of a class, or nullptr when none is registered under that name.
  const Factory* Find(std::string_view className) const {
    auto it = m_Factories.find(className);
    return it == m_Factories.end() ? nullptr : &it->second;
  }
  /// The registry's own copy of the name (stable while the registry lives), or nullptr.
  const std::string* FindName(std::string_view className) const {
    auto it = m_Factories.find(className);
    return it == m_Factories.end() ? nullptr : &it->first;
  }
  bool Contains(std::string_view className) const { return Find(className) != nullptr; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Factory, Hash, std::equal_to<>> m_Factories;
};

}  // namespace Framework
