#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

/// A node of the scene: a name, a tag, a layer, an active flag, a transform and components.
/// Objects are created and destroyed through their World, which owns them.
class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& GetWorld() const { return *m_World; }
  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }
  /// Distinct for every object the world ever created; never reused.
  std::uint64_t GetInstanceId() const { return m_InstanceId; }

  const std::string& GetName() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& GetTag() const { return m_Tag; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  /// Layer number 0..31 (see Layers.h for the names).
  int GetLayer() const { return m_Layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool IsActiveSelf() const { return m_ActiveSelf; }
  bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  /// Scene the object belongs to (0: none, such as the entry object); children inherit it.
  std::uint32_t GetSceneHandle() const { return m_SceneHandle; }
  void SetSceneHandle(std::uint32_t handle, bool recursive = true);

  /// True once World::Destroy was called on the object or on an ancestor; the object goes
  /// away at the end of the frame and is no longer found by searches. Re-parenting follows
  /// the tree: an object moved out of a doomed subtree before the end of the frame lives on
  /// (its routines stay stopped), one moved into it goes with it.
  bool IsDestroyRequested() const { return m_DestroyRequested; }
  bool IsDestroyed() const { return m_DestroyRequested; }

  // Components -------------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    T* found = nullptr;
    ForEachComponent<T>([&](T& c) {
      found = &c;
      return false;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&](T& c) {
      found.push_back(&c);
      return true;
    });
    return found;
  }
  /// Calls `visit(T&)` for each component of type T in order, without building a list;
  /// `visit` returns false to stop.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    if constexpr (requires { T::KindBit; }) {
      // A family with its own bit: objects without it have none, and the family's own class
      // needs no cast beyond the static one.
      if ((m_Kinds & T::KindBit) == 0) return;
      for (const auto& c : m_Components) {
        if ((c->Kinds() & T::KindBit) == 0) continue;
        T* typed = nullptr;
        if constexpr (std::is_same_v<typename T::KindClass, T>) {
          typed = static_cast<T*>(c.get());
        } else {
          typed = dynamic_cast<T*>(c.get());
        }
        if (typed != nullptr && !visit(*typed)) return;
      }
    } else {
      for (const auto& c : m_Components) {
        auto* typed = dynamic_cast<T*>(c.get());
        if (typed != nullptr && !visit(*typed)) return;
      }
    }
  }
  /// Whether some component of this object is of the ComponentKind family `kind`.
  bool HasComponentKind(std::uint32_t kind) const { return (m_Kinds & kind) != 0; }
  /// This object first, then its descendants depth-first; inactive ones only on request.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const Object& o) {
      if (found == nullptr) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitSubtree(includeInactive, [&](const Object& o) {
      o.template ForEachComponent<T>([&](T& c) {
        found.push_back(&c);
        return true;
      });
      return true;
    });
    return found;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &m_Transform; t != nullptr; t = t->GetParent()) {
      if (T* c = t->GetObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_Components; }
  /// Destroys one component now (its OnDisable and OnDestroy run first).
  void RemoveComponent(Component& component);

  /// Calls `method` on every enabled behaviour of this object (animation events and the like).
  /// Returns true when at least one behaviour handled it.
  bool SendMessage(std::string_view method, std::optional<float> argument = std::nullopt);

  /// Walks this object and its descendants depth-first; `visit` returns false to stop.
  template <class F>
  void VisitSubtree(bool includeInactive, F&& visit) const {
    VisitImpl(includeInactive, visit);
  }

 private:
  friend class World;
  friend class Transform;
  template <class F>
  bool VisitImpl(bool includeInactive, F& visit) const {
    if (m_DestroyRequested || (!includeInactive && !m_ActiveInHierarchy)) return true;
    if (!visit(*this)) return false;
    for (const Transform* child : m_Transform.GetChildren()) {
      if (!child->GetObject().VisitImpl(includeInactive, visit)) return false;
    }
    return true;
  }
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  void RefreshDoom();
  void DestroyComponents();

  World* m_World;
  Transform m_Transform;
  std::uint64_t m_InstanceId;
  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = true;
  bool m_DestroyRequested = false;  // doomed: by its own request or an ancestor's
  bool m_DestroyCalled = false;     // World::Destroy was called on this very object
  std::uint32_t m_SceneHandle = 0;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::uint32_t m_Kinds = 0;  // union of the components' ComponentKind bits
};

}  // namespace Engine
