#pragma once

#include <string_view>

namespace Engine {

class Object;
class Transform;
class World;

/// Something attached to an object: a collider, a renderer, a behaviour. Owned by its
/// object and destroyed with it. Components that take part in a frame (behaviours,
/// colliders, animators) register themselves with the world in OnAdded.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *m_Object; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  /// A switched-off component keeps its data but takes no part in the frame.
  bool IsEnabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Type name for messages ("SphereCollider"); overridden where it helps diagnostics.
  virtual std::string_view TypeName() const { return "Component"; }

 protected:
  Component() = default;

  /// Right after the component joins its object (the owner is set).
  virtual void OnAdded() {}
  /// When IsActiveAndEnabled() turns true or false (enable flag or hierarchy activity).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Just before the component is destroyed (with its object or on its own).
  virtual void OnDestroy() {}
  /// Engine bookkeeping when IsActiveAndEnabled() flips, before the user hooks. Modules
  /// (behaviours, colliders) override it and call the base, which runs OnEnable/OnDisable.
  virtual void OnLiveChanged(bool live) {
    if (live) {
      OnEnable();
    } else {
      OnDisable();
    }
  }

 private:
  friend class Object;
  void UpdateLiveState();

  Object* m_Object = nullptr;
  bool m_Enabled = true;
  bool m_Live = false;  // last state reported through OnEnable/OnDisable
};

}  // namespace Engine
