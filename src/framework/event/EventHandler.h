#pragma once

#include <cstring>
#include <type_traits>

#include "engine/core/Assert.h"
#include "framework/event/GameEventArgs.h"

namespace Framework {

/// One subscriber of an event id: a method bound to its object, or a free function. Two
/// handlers are equal when they call the same method on the same object (or the same
/// function), so unsubscribing takes the same arguments as subscribing.
///
/// The sender is `const void*`: the identity of whoever fired (a procedure, a form, an entity),
/// to compare with a known object; a handler that needs more knows the sender's type.
/// The record parameter is `const GameEventArgs&`, or `const GameEventArgs*` for handlers that
/// are also called by hand without a record.
class EventHandler {
 public:
  EventHandler() = default;

  template <class C, class A>
  static EventHandler Bind(C* object, void (C::*method)(const void*, A)) {
    CheckRecordParameter<A>();
    ENGINE_ASSERT(object != nullptr && method != nullptr, "an event handler needs an object and a method");
    EventHandler handler;
    handler.m_Object = object;
    handler.m_Thunk = [](const EventHandler& self, const void* sender, const GameEventArgs& args) {
      (static_cast<C*>(self.m_Object)->*self.Target<decltype(method)>())(sender, Pass<A>(args));
    };
    handler.Store(method);
    return handler;
  }

  template <class A>
  static EventHandler Function(void (*function)(const void*, A)) {
    CheckRecordParameter<A>();
    ENGINE_ASSERT(function != nullptr, "an event handler needs a function");
    EventHandler handler;
    handler.m_Thunk = [](const EventHandler& self, const void* sender, const GameEventArgs& args) {
      self.Target<decltype(function)>()(sender, Pass<A>(args));
    };
    handler.Store(function);
    return handler;
  }

  void operator()(const void* sender, const GameEventArgs& args) const { m_Thunk(*this, sender, args); }
  /// False for a default-constructed handler.
  bool IsBound() const { return m_Thunk != nullptr; }
  bool operator==(const EventHandler& other) const {
    return m_Object == other.m_Object && m_Thunk == other.m_Thunk &&
           std::memcmp(m_Target, other.m_Target, sizeof m_Target) == 0;
  }

 private:
  using Thunk = void (*)(const EventHandler&, const void*, const GameEventArgs&);

  template <class A>
  static void CheckRecordParameter() {
    static_assert(std::is_same_v<A, const GameEventArgs&> || std::is_same_v<A, const GameEventArgs*>,
                  "event handlers take (const void* sender, const GameEventArgs& or const GameEventArgs*)");
  }
  template <class A>
  static A Pass(const GameEventArgs& args) {
    if constexpr (std::is_pointer_v<A>) {
      return &args;
    } else {
      return args;
    }
  }
  // Method pointers cannot be cast to data pointers; their bytes are kept instead, which also
  // makes equal bindings compare equal.
  template <class M>
  void Store(M target) {
    static_assert(sizeof(M) <= sizeof m_Target && std::is_trivially_copyable_v<M>);
    std::memcpy(m_Target, &target, sizeof(M));
  }
  template <class M>
  M Target() const {
    M target;
    std::memcpy(&target, m_Target, sizeof(M));
    return target;
  }

  void* m_Object = nullptr;
  Thunk m_Thunk = nullptr;
  unsigned char m_Target[2 * sizeof(void*)] = {};
};

}  // namespace Framework
