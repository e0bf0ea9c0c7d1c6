#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/base/LogicClassRegistry.h"
#include "framework/base/Module.h"
#include "framework/base/NamedGroups.h"
#include "framework/base/RequestQueue.h"
#include "framework/base/TemplateInstantiator.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"

namespace Engine {
class Object;
class World;
}  // namespace Engine

namespace Framework {

class AssetReader;
class EventPool;

/// What a finished show reports: the entity (already shown) and how long it took.
struct ShowEntitySuccessInfo {
  Entity* entity = nullptr;
  float duration = 0.0f;  // real seconds from the request to the show
  std::any userData;
};

/// What a failed show reports; nothing was shown.
struct ShowEntityFailureInfo {
  int entityId = 0;
  std::string entityAssetName;
  std::string entityGroupName;
  std::string errorMessage;
  std::any userData;
};

/// Shows and hides the game's entities. A show request returns at once; the instance
/// appears in the manager's update of a later frame, built from its template (or taken from
/// its group's pool), and the show-success or show-failure report follows: to the handlers set
/// here, then, with an event pool, as ShowEntitySuccessEventArgs or ShowEntityFailureEventArgs
/// (FireNow, while the entity is shown). Hides requested while the manager walks its entities
/// take effect at the end of that update. Once the pools are warm, a show and a hide allocate
/// nothing.
class EntityManager : public Module {
 public:
  using LogicRegistry = LogicClassRegistry<EntityLogic>;
  using Instantiator = TemplateInstantiator;

  /// The world, the reader and the event pool (nullptr: no events) must outlive the manager.
  EntityManager(Engine::World& world, AssetReader& reader, EventPool* events = nullptr);
  ~EntityManager() override;
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

  int Priority() const override { return ModulePriority::Entity; }
  std::string_view Name() const override { return "Entity"; }
  void Update(float dt, float realDt) override;
  /// Hides every entity (isShutdown true), cancels the loads and destroys every instance.
  void Shutdown() override;

  void SetInstantiator(Instantiator instantiator) { m_Instantiator = std::move(instantiator); }
  LogicRegistry& GetLogicRegistry() { return m_Logics; }
  template <class T>
  void RegisterLogic(std::string className) {
    m_Logics.Register<T>(std::move(className));
  }
  /// Called after each show, in completion order (before the event of the show is fired).
  /// A failure that reaches neither a handler nor a subscriber is logged as a warning.
  void SetShowEntitySuccessHandler(std::function<void(const ShowEntitySuccessInfo&)> handler) {
    m_OnSuccess = std::move(handler);
  }
  void SetShowEntityFailureHandler(std::function<void(const ShowEntityFailureInfo&)> handler) {
    m_OnFailure = std::move(handler);
  }

  // Groups -------------------------------------------------------------------------------
  /// False (and an error logged) when the name is taken.
  bool AddEntityGroup(std::string_view name, const EntityGroupSettings& settings = {});
  bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
  EntityGroup* GetEntityGroup(std::string_view name) const;
  std::size_t EntityGroupCount() const { return m_Groups.Count(); }
  /// Every group, in the order they were added.
  std::vector<EntityGroup*> GetAllEntityGroups() const;

  // Showing and hiding -----------------------------------------------------------------
  /// Requests a show. Higher priority completes first among the requests of one frame. A
  /// duplicate id (shown or loading) is an error and requests nothing.
  void ShowEntity(int entityId, std::string_view logicTypeName, std::string_view entityAssetName,
                  std::string_view entityGroupName, int priority = 0, std::any userData = {});
  /// The same at priority 0 with a user data that is not a number (a data record, a pointer):
  /// ShowEntity(id, "Player", asset, "Player", data). A number there is the priority.
  template <class T>
  requires(!std::is_arithmetic_v<std::remove_cvref_t<T>> &&
           !std::is_enum_v<std::remove_cvref_t<T>>) void ShowEntity(int entityId,
                                                                    std::string_view logicTypeName,
                                                                    std::string_view entityAssetName,
                                                                    std::string_view entityGroupName,
                                                                    T&& userData) {
    ShowEntity(entityId, logicTypeName, entityAssetName, entityGroupName, 0,
               std::any(std::forward<T>(userData)));
  }
  /// Hides a shown entity or cancels a loading one; an unknown id is logged as an error.
  void HideEntity(int entityId, const std::any& userData = {});
  void HideEntity(Entity& entity, const std::any& userData = {});
  void HideAllLoadedEntities(const std::any& userData = {});
  void HideAllLoadingEntities();

  bool HasEntity(int entityId) const { return m_Loaded.contains(entityId); }
  bool IsLoadingEntity(int entityId) const { return m_Loading.contains(entityId); }
  Entity* GetEntity(int entityId) const;
  /// Shown entities built from the asset, in group order then show order.
  std::vector<Entity*> GetEntities(std::string_view entityAssetName) const;
  std::vector<Entity*> GetAllLoadedEntities() const;
  std::vector<int> GetAllLoadingEntityIds() const;
  std::size_t EntityCount() const { return m_Loaded.size(); }
  std::size_t LoadingEntityCount() const { return m_Loading.size(); }

  // Attaching ----------------------------------------------------------------------------
  /// Hangs the child's root under the parent's node at `parentTransformPath` ("" the root;
  /// an unknown path falls back to the root with a warning). World position is kept.
  void AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath = {},
                    const std::any& userData = {});
  void DetachEntity(int childEntityId, const std::any& userData = {});
  void DetachChildEntities(int parentEntityId, const std::any& userData = {});

  /// Releases pooled instances as a release pass would, or all of them.
  void ReleaseUnusedInstances(bool releaseAll);

 private:
  friend class Entity;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct ShowRequest {
    int entityId = 0;
    std::uint64_t serial = 0;
    int priority = 0;
    const std::string* logicTypeName = nullptr;  // interned
    const std::string* assetName = nullptr;      // interned
    const std::string* groupName = nullptr;      // interned
    double requestTime = 0.0;
    std::any userData;
  };
  struct DeferredHide {
    int entityId = 0;
    std::uint64_t serial = 0;
    std::any userData;
  };

  using LoadedMap = std::unordered_map<int, Entity*>;
  using LoadingMap = std::unordered_map<int, std::uint64_t>;  // id -> serial of its live request

  const std::string* Intern(std::string_view text);
  void CompleteDueRequests();
  void Complete(ShowRequest& request);
  Entity* BuildInstance(const ShowRequest& request, EntityGroup& group, std::string* error);
  void ShowInstance(Entity& entity, const ShowRequest& request);
  void Fail(ShowRequest& request, std::string message);
  void UpdateEntities(float dt, float realDt);
  void FlushDeferredHides();
  void HideNow(Entity& entity, bool isShutdown, const std::any& userData);
  void Unlink(Entity& child, const std::any& userData);
  void ReleaseInstance(Entity& entity);
  void OnInstanceDestroyed(Entity& entity);

  Engine::World& m_World;
  AssetReader& m_Reader;
  EventPool* m_Events;
  Instantiator m_Instantiator;
  LogicRegistry m_Logics;
  Engine::Object* m_Root = nullptr;
  NamedGroups<EntityGroup> m_Groups;
  std::unordered_set<std::string, Hash, std::equal_to<>> m_Names;
  LoadedMap m_Loaded;
  LoadingMap m_Loading;
  // Map nodes of hidden entities and finished requests, reused by the next ones.
  std::vector<LoadedMap::node_type> m_SpareLoaded;
  std::vector<LoadingMap::node_type> m_SpareLoading;
  RequestQueue<ShowRequest> m_Requests;  // cancelled ones (no longer in m_Loading) are skipped
  std::vector<DeferredHide> m_DeferredHides;
  std::function<void(const ShowEntitySuccessInfo&)> m_OnSuccess;
  std::function<void(const ShowEntityFailureInfo&)> m_OnFailure;
  std::uint64_t m_NextSerial = 1;
  double m_RealTime = 0.0;  // real seconds of manager updates
  bool m_Walking = false;
  bool m_ShuttingDown = false;
};

}  // namespace Framework
