#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A box around the collider's centre, turned with the object.
class BoxCollider : public Collider {
 public:
  std::string_view TypeName() const override { return "BoxCollider"; }
  /// Full local size on each axis.
  const Vec3& GetSize() const { return m_Size; }
  void SetSize(const Vec3& size);

 protected:
  WorldShape ComputeWorldShape() const override;

 private:
  Vec3 m_Size{1.0f};
};

}  // namespace Engine
