#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Transform;

/// A reference to an object that knows when the object has gone: Get() is nullptr once the
/// object is destroyed or its destruction has been requested. For what the game keeps across
/// frames (the player a monster chases, a carried item, the renderers a helper switches),
/// where a plain pointer could outlive its object. Copyable; costs one small component on the
/// referenced object, shared by every reference to it.
class ObjectRef {
 public:
  ObjectRef() = default;
  /// nullptr gives an empty reference.
  explicit ObjectRef(Object* object);

  Object* Get() const;
  Transform* GetTransform() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  void Reset() { *this = ObjectRef{}; }

  /// True when this refers to `object` and it is alive.
  bool Is(const Object* object) const { return object != nullptr && Get() == object; }

 private:
  Object* m_Object = nullptr;
  std::shared_ptr<const bool> m_Alive;
};

/// The same for one component: Get() is nullptr once its object is gone (as above) or the
/// component has been removed from it.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(T* component)
      : m_Object(component != nullptr ? &component->GetObject() : nullptr), m_Component(component) {}

  T* Get() const {
    const Object* object = m_Object.Get();
    if (object == nullptr) return nullptr;
    for (const auto& c : object->GetAllComponents()) {
      if (dynamic_cast<T*>(c.get()) == m_Component) return m_Component;
    }
    return nullptr;
  }
  T* operator->() const { return Get(); }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  void Reset() { *this = ComponentRef{}; }

 private:
  ObjectRef m_Object;
  T* m_Component = nullptr;
};

/// The component ObjectRef puts on a referenced object: it marks the object gone when the
/// object's components are destroyed. Not for use on its own.
class ObjectLifeWatch final : public Component {
 public:
  std::string_view TypeName() const override { return "ObjectLifeWatch"; }
  std::shared_ptr<const bool> GetAliveFlag() const { return m_Alive; }

 protected:
  void OnDestroy() override { *m_Alive = false; }

 private:
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Engine
