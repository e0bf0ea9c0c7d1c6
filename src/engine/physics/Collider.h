#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

/// Base of every collision shape. A collider takes part in queries and trigger pairs while it is
/// active and enabled; its layer is its object's layer. Its world shape follows the object's
/// transform: position, rotation and lossy scale (radii use the largest absolute scale).
class Collider : public Component {
 public:
  ~Collider() override;
  std::string_view TypeName() const override { return "Collider"; }

  /// A trigger reports overlaps through OnTriggerEnter/OnTriggerExit and blocks nothing.
  bool IsTrigger() const { return m_IsTrigger; }
  void SetTrigger(bool isTrigger);
  /// Offset of the shape in the object's local space (scaled and rotated with it).
  const Vec3& GetCenter() const { return m_Center; }
  void SetCenter(const Vec3& center);
  /// The object's layer, 0..31.
  int GetLayer() const { return GetObject().GetLayer(); }

  /// World-space bounding box of the current shape.
  const Aabb& GetBounds() const {
    GetWorldShape();
    return m_BoundsCache;
  }
  /// The shape in world space, recomputed when the transform or a shape value changed.
  const WorldShape& GetWorldShape() const;
  /// The rigid body on this object or the nearest ancestor, or nullptr.
  Rigidbody* GetAttachedRigidbody() const;
  /// True for the character controller (it moves itself and counts as a body for triggers).
  virtual bool IsController() const { return false; }

 protected:
  Collider() = default;
  void OnLiveChanged(bool live) override;
  void OnLayerChanged() override;
  /// Shape values changed: the cached world shape and the broadphase entry are stale.
  void MarkShapeDirty();
  virtual WorldShape ComputeWorldShape() const = 0;
  /// The physics world moved the object by a pure translation and knows the shape already.
  void AdoptShape(const WorldShape& shape) const;
  /// Largest absolute component of the lossy scale: the factor for radii.
  float RadiusScale() const;

 private:
  friend class PhysicsWorld;
  bool m_IsTrigger = false;
  Vec3 m_Center{0.0f};
  std::int32_t m_ProxyId = -1;  // slot in the physics world while registered
  mutable WorldShape m_Shape;
  mutable Aabb m_BoundsCache;
  mutable std::uint64_t m_ShapeStamp = 0;
  mutable bool m_ShapeDirty = true;
};

}  // namespace Engine
