#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Framework {

class EntityGroup;
class EntityLogic;
class EntityManager;

/// The entity manager's record of one instance, kept as a component on the instance's root
/// object: it lives and dies with the object. A pooled instance keeps its record and its
/// logic; each show gives it a new id.
class Entity : public Engine::Component {
 public:
  using KindClass = Entity;
  static constexpr std::uint32_t KindBit = Engine::ComponentKind::Entity;
  std::uint32_t Kinds() const override { return KindBit; }
  std::string_view TypeName() const override { return "Entity"; }

  /// The id of the current (or last) show.
  int GetId() const { return m_Id; }
  /// Path of the template asset the instance was built from.
  const std::string& GetEntityAssetName() const { return *m_AssetName; }
  /// Name the logic class was registered under ("Player").
  const std::string& GetLogicTypeName() const { return *m_LogicTypeName; }
  EntityGroup& GetEntityGroup() const { return *m_Group; }
  EntityLogic& GetLogic() const { return *m_Logic; }
  /// Grows with every show of this instance; tells a stale request from the current show.
  std::uint64_t GetSerialId() const { return m_SerialId; }

  /// Shown and not yet hidden.
  bool IsAvailable() const { return m_Available; }
  /// The entity this one is attached to, or nullptr.
  Entity* GetParentEntity() const { return m_Parent; }
  const std::vector<Entity*>& GetChildEntities() const { return m_Children; }

 protected:
  void OnDestroy() override;

 private:
  friend class EntityManager;
  friend class EntityGroup;

  EntityManager* m_Manager = nullptr;  // null once the manager let go of the instance
  EntityGroup* m_Group = nullptr;
  EntityLogic* m_Logic = nullptr;
  const std::string* m_AssetName = nullptr;      // interned by the manager
  const std::string* m_LogicTypeName = nullptr;  // owned by the logic registry
  int m_Id = 0;
  std::uint64_t m_SerialId = 0;
  bool m_Available = false;
  Entity* m_Parent = nullptr;
  std::vector<Entity*> m_Children;
  double m_HiddenSince = 0.0;      // manager real time of the last hide (pool expiry)
  std::size_t m_ShownSlot = 0;     // index in the group's shown list while available
  std::size_t m_InstanceSlot = 0;  // index in the group's instance list
};

}  // namespace Framework
