#pragma once

#include "engine/core/Math.h"

namespace Zavrin {

/// What an entity is shown with: handed to the entity manager as the show's user data and
/// kept by the entity while it is shown. The caller builds it with an id from
/// EntityExtension::GenerateSerialId and the DREntity row that names the asset.
class EntityData {
 public:
  EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
  virtual ~EntityData() = default;

  int Id() const { return m_Id; }
  /// The DREntity row naming the entity's asset.
  int TypeId() const { return m_TypeId; }

  /// Start position (local to the entity group), the origin unless set.
  Engine::Vec3 Position{0.0f};
  /// Start rotation, identity unless set.
  Engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

 private:
  int m_Id;
  int m_TypeId;
};

}  // namespace Zavrin
