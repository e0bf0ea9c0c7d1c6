#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Object;
}

namespace Framework {

class Entity;

/// How a group keeps hidden instances for reuse.
struct EntityGroupSettings {
  float instanceAutoReleaseInterval = 60.0f;  // real seconds between two release passes
  int instanceCapacity = 16;                  // hidden instances kept beyond expiry
  float instanceExpireTime = 60.0f;           // real seconds a hidden instance waits before release
  int instancePriority = 0;                   // kept for the game's set-up; not used for ordering
};

/// A named set of entities ("Player", "Monster") with one root object and a pool of hidden
/// instances per asset. Owned by the entity manager; shown entities keep their show order.
class EntityGroup {
 public:
  EntityGroup(std::string name, const EntityGroupSettings& settings, Engine::Object& root);
  EntityGroup(const EntityGroup&) = delete;
  EntityGroup& operator=(const EntityGroup&) = delete;

  const std::string& GetName() const { return m_Name; }
  const EntityGroupSettings& GetSettings() const { return m_Settings; }
  /// Parent of every instance of the group that is not attached to another entity.
  Engine::Object& GetRoot() const { return *m_Root; }

  /// Shown entities.
  std::size_t EntityCount() const { return m_ShownCount; }
  /// Shown entities in show order.
  std::vector<Entity*> GetAllEntities() const;
  /// Built instances, shown and hidden.
  std::size_t InstanceCount() const { return m_Instances.size(); }
  /// Hidden instances waiting for reuse.
  std::size_t PooledCount() const;

 private:
  friend class EntityManager;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void AddInstance(Entity& entity);
  void RemoveInstance(Entity& entity);
  void AddShown(Entity& entity);
  void RemoveShown(Entity& entity);
  /// A hidden instance of the asset built with the logic class, taken out of the pool; or nullptr.
  Entity* TakePooled(std::string_view assetName, const std::string* logicTypeName);
  void Pool(Entity& entity);
  void Unpool(Entity& entity);
  /// Takes out of the pool the instances a release pass lets go: expired ones and the oldest
  /// beyond the capacity (all of them with `all`).
  std::vector<Entity*> TakeReleasable(double now, bool all);
  template <class F>
  void ForEachShown(F&& visit) const {
    for (Entity* e : m_Shown) {
      if (e != nullptr) visit(*e);
    }
  }

  std::string m_Name;
  EntityGroupSettings m_Settings;
  Engine::Object* m_Root;
  std::vector<Entity*> m_Instances;
  std::vector<Entity*> m_Shown;  // null slots are left by hides and compacted when they dominate
  std::size_t m_ShownCount = 0;
  std::unordered_map<std::string, std::vector<Entity*>, Hash, std::equal_to<>> m_Pooled;  // by asset
  float m_ReleaseTimer = 0.0f;
};

}  // namespace Framework
