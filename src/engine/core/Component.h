#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

class Object;
class Transform;
class World;

/// Families of engine component that walks made every frame look for (the UI snapshot, the
/// canvas above a widget). An object keeps the union of its components' families, so such a
/// walk passes over an object without one at once and finds the one it wants without a
/// dynamic_cast. A family's base class names itself as `KindClass` and its bit as `KindBit`.
namespace ComponentKind {
inline constexpr std::uint32_t RectTransform = 1u << 0;
inline constexpr std::uint32_t Canvas = 1u << 1;
inline constexpr std::uint32_t CanvasGroup = 1u << 2;
inline constexpr std::uint32_t Graphic = 1u << 3;
inline constexpr std::uint32_t GraphicRaycaster = 1u << 4;
// The record the entity manager keeps on every shown instance's root, looked up for each
// entity whenever a group's members are walked.
inline constexpr std::uint32_t Entity = 1u << 5;
}  // namespace ComponentKind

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
  /// The ComponentKind bits of this component's families (0: none); fixed per class.
  virtual std::uint32_t Kinds() const { return 0; }

 protected:
  Component() = default;

  /// Right after the component joins its object (the owner is set).
  virtual void OnAdded() {}
  /// When IsActiveAndEnabled() turns true or false (enable flag or hierarchy activity).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Just before the component is destroyed (with its object or on its own).
  virtual void OnDestroy() {}
  /// The object's layer changed (colliders move to their new layer's part of the broadphase).
  virtual void OnLayerChanged() {}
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
