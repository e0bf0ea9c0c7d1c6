/*
 * Turns show requests into active entity instances and recycles them through per-group pools. A
 * show is only queued, with its id noted in m_Loading; a later Update completes it, taking a
 * matching hidden instance from the group or building one, and moves the id to m_Loaded. Hiding
 * runs the other way: children first, then the hooks, then back to the pool, from which release
 * passes destroy instances. Request serials tell the current use of an id from an earlier one.
 * While Update runs requests and entity updates, hides are put off until both are done.
 */
#include "framework/entity/EntityManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "framework/base/AssetReader.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"

// Index of this file:
// [SECTION] Groups
// [SECTION] Requests
// [SECTION] The frame
// [SECTION] Hiding
// [SECTION] Lookups
// [SECTION] Attaching
// [SECTION] Instances

namespace Framework {

namespace {

// Puts a map node kept by EraseReusing back to work under a new key, so steady showing and hiding
// needs no new node each time. The key must be absent: with a key already in the map, both
// branches keep the old value and the new one is lost.
template <class Map>
void InsertReusing(Map& map, std::vector<typename Map::node_type>& spare, int key,
                   typename Map::mapped_type value) {
  if (spare.empty()) {
    map.emplace(key, value);
    return;
  }
  typename Map::node_type node = std::move(spare.back());
  spare.pop_back();
  node.key() = key;
  node.mapped() = value;
  map.insert(std::move(node));
}

// `where`: a key or an iterator. False when the key is absent.
template <class Map, class Where>
bool EraseReusing(Map& map, std::vector<typename Map::node_type>& spare, Where where) {
  // extract unlinks the node without freeing it, which is what lets InsertReusing fill it again
  // later.
  typename Map::node_type node = map.extract(where);
  if (node.empty()) return false;
  spare.push_back(std::move(node));
  return true;
}

}  // namespace

EntityManager::EntityManager(Engine::World& world, AssetReader& reader, EventPool* events)
    : m_World(world), m_Reader(reader), m_Events(events), m_Root(&world.CreateObject("Entity Instances")) {}

EntityManager::~EntityManager() {
  // The world may outlive the manager: its instances must not call back into a dead manager.
  for (const auto& group : m_Groups) {
    for (Entity* e : group->m_Instances) e->m_Manager = nullptr;
  }
}

// Requests are dropped before the entities are hidden, and everything is hidden before the
// release, because ReleaseUnusedInstances takes pooled instances only.
void EntityManager::Shutdown() {
  m_ShuttingDown = true;
  HideAllLoadingEntities();
  // The list is a copy, so HideNow may change the groups' shown lists during the loop. The check
  // skips children that went along with their parent.
  for (Entity* e : GetAllLoadedEntities()) {
    if (e->IsAvailable()) HideNow(*e, true, {});
  }
  m_DeferredHides.clear();
  ReleaseUnusedInstances(true);
}

// Gives one lasting pointer per distinct text, so requests and entity records can hold a pointer
// instead of a string copy. Names must therefore stay at a fixed address in m_Names for as long as
// a request or an instance refers to them.
const std::string* EntityManager::Intern(std::string_view text) {
  auto it = m_Names.find(text);
  if (it == m_Names.end()) it = m_Names.emplace(text).first;
  return &*it;
}

// [SECTION] Groups -----------------------------------------------------------------------

bool EntityManager::AddEntityGroup(std::string_view name, const EntityGroupSettings& settings) {
  if (HasEntityGroup(name)) {
    Log::Error("Entity group '{0}' already exists.", name);
    return false;
  }
  Engine::Object& root = m_World.CreateObject("Entity Group - " + std::string(name), m_Root);
  m_Groups.Add(std::make_unique<EntityGroup>(std::string(name), settings, root));
  return true;
}

std::vector<EntityGroup*> EntityManager::GetAllEntityGroups() const { return m_Groups.All(); }

EntityGroup* EntityManager::GetEntityGroup(std::string_view name) const { return m_Groups.Find(name); }

// [SECTION] Requests ---------------------------------------------------------------------

void EntityManager::ShowEntity(int entityId, std::string_view logicTypeName, std::string_view entityAssetName,
                               std::string_view entityGroupName, int priority, std::any userData) {
  if (HasEntity(entityId)) {
    Log::Error("Can not show entity '{0}' ('{1}'): an entity with this id is already shown.", entityId,
               entityAssetName);
    return;
  }
  if (IsLoadingEntity(entityId)) {
    Log::Error("Can not show entity '{0}' ('{1}'): an entity with this id is already loading.", entityId,
               entityAssetName);
    return;
  }
  // The group and logic names are not checked here. A wrong one comes out in Complete, as a
  // failure report rather than an error from this call.
  ShowRequest request;
  request.entityId = entityId;
  request.serial = m_NextSerial++;
  request.priority = priority;
  request.logicTypeName = Intern(logicTypeName);
  request.assetName = Intern(entityAssetName);
  request.groupName = Intern(entityGroupName);
  request.requestTime = m_RealTime;
  request.userData = std::move(userData);
  InsertReusing(m_Loading, m_SpareLoading, entityId, request.serial);
  m_Requests.Push(std::move(request));
}

void EntityManager::CompleteDueRequests() {
  // The larger number goes first: a request of priority 10 is ordered ahead of one of priority 0.
  auto byPriority = [](const ShowRequest& a, const ShowRequest& b) { return a.priority > b.priority; };
  m_Requests.CompleteDue(
      [this](ShowRequest& request) {
        auto live = m_Loading.find(request.entityId);
        // The id alone is not enough: if 7 is shown (serial 5), hidden and shown again (serial 6)
        // before completion, m_Loading maps 7 to 6, so the first request stops here and the second
        // goes on.
        if (live == m_Loading.end() || live->second != request.serial) return;  // cancelled by a hide
        // The id must leave m_Loading before the hooks run. Otherwise a HideEntity from OnShow
        // would take the entity for a loading one, erase that entry and leave the entity shown.
        EraseReusing(m_Loading, m_SpareLoading, live);
        Complete(request);
      },
      byPriority);
}

void EntityManager::Complete(ShowRequest& request) {
  EntityGroup* group = GetEntityGroup(*request.groupName);
  if (group == nullptr) {
    Fail(request, Text::Format("Entity group '{0}' does not exist.", *request.groupName));
    return;
  }
  // FindName gives the registry's own string, while the request still holds the manager's interned
  // copy: equal text at a different address.
  const std::string* logicName = m_Logics.FindName(*request.logicTypeName);
  if (logicName == nullptr) {
    Fail(request, Text::Format("Entity logic class '{0}' is not registered.", *request.logicTypeName));
    return;
  }
  request.logicTypeName = logicName;  // the pool tells logic classes apart by this pointer
  // A pooled instance skips BuildInstance altogether, so its asset is not read again and OnInit
  // does not run a second time.
  Entity* entity = group->TakePooled(*request.assetName, logicName);
  if (entity == nullptr) {
    std::string error;
    entity = BuildInstance(request, *group, &error);
    if (entity == nullptr) {
      Fail(request, std::move(error));
      return;
    }
  }
  ShowInstance(*entity, request);
}

// Reads the asset and builds the object within the current call. Each step that can fail comes
// before the Entity record is added, so a nullptr result, with `error` set, leaves no record in
// the group.
Entity* EntityManager::BuildInstance(const ShowRequest& request, EntityGroup& group, std::string* error) {
  const std::string& asset = *request.assetName;
  if (!m_Instantiator) {
    *error = Text::Format("Can not build entity asset '{0}': no template instantiator is set.", asset);
    return nullptr;
  }
  std::string readError;
  std::optional<std::string> text = m_Reader.ReadText(asset, &readError);
  if (!text) {
    *error = Text::Format("Can not load entity asset '{0}': {1}", asset, readError);
    return nullptr;
  }
  std::string buildError;
  Engine::Object* object = m_Instantiator(asset, *text, group.GetRoot(), &buildError);
  if (object == nullptr) {
    *error = Text::Format("Can not build entity asset '{0}': {1}", asset, buildError);
    return nullptr;
  }
  // Built inactive-free, so Awake runs now; the pool keeps it inactive between shows.
  Entity& entity = object->AddComponent<Entity>();
  entity.m_Manager = this;
  entity.m_Group = &group;
  entity.m_AssetName = request.assetName;
  entity.m_LogicTypeName = request.logicTypeName;
  // Set here as well as in ShowInstance, so that OnInit can already ask for the id.
  entity.m_Id = request.entityId;
  // Find is dereferenced unchecked because Complete has already found this name in the registry.
  // The logic's m_Entity is filled only after the factory returns, so GetEntity works from OnInit
  // on but not while the logic is being created.
  EntityLogic& logic = (*m_Logics.Find(*request.logicTypeName))(*object);
  logic.m_Entity = &entity;
  entity.m_Logic = &logic;
  group.AddInstance(entity);
  logic.OnInit(request.userData);
  return &entity;
}

// Completes all bookkeeping before OnShow, so the hook finds the entity active, available and
// reachable through GetEntity. New and pooled instances both pass through here.
void EntityManager::ShowInstance(Entity& entity, const ShowRequest& request) {
  entity.m_Id = request.entityId;
  entity.m_SerialId = request.serial;
  entity.m_Available = true;
  entity.GetObject().SetActive(true);
  entity.m_Group->AddShown(entity);
  InsertReusing(m_Loaded, m_SpareLoaded, entity.m_Id, &entity);
  entity.m_Logic->OnShow(request.userData);
  // Real time as summed up by Update, not a clock reading: a request made at 10.0 and completed by
  // the Update that moves the time to 10.5 reports 0.5.
  const float duration = static_cast<float>(m_RealTime - request.requestTime);
  if (m_OnSuccess) m_OnSuccess(ShowEntitySuccessInfo{&entity, duration, request.userData});
  // OnShow and the callback run game code that may have ended this show, so availability is
  // checked again. A HideEntity made while m_Walking is set is only queued, and the event still
  // goes out.
  if (m_Events != nullptr && entity.IsAvailable()) {
    auto* args = m_Events->Acquire<ShowEntitySuccessEventArgs>();
    args->Entity = &entity;
    args->EntityLogicTypeName = entity.GetLogicTypeName();
    args->Duration = duration;
    args->UserData = request.userData;
    m_Events->FireNow(this, args);
  }
}

void EntityManager::Fail(ShowRequest& request, std::string message) {
  ShowEntityFailureInfo info{request.entityId, *request.assetName, *request.groupName, std::move(message),
                             std::move(request.userData)};
  // The warning is a fallback for failures nobody listens to; with a callback or an event handler
  // in place, reporting is left to them.
  const bool heard =
      m_OnFailure || (m_Events != nullptr && m_Events->Count(ShowEntityFailureEventArgs::EventId) > 0);
  if (!heard) Log::Warning("Show entity '{0}' failed: {1}", info.entityId, info.errorMessage);
  if (m_OnFailure) m_OnFailure(info);
  if (m_Events != nullptr) {
    auto* args = m_Events->Acquire<ShowEntityFailureEventArgs>();
    args->EntityId = info.entityId;
    args->EntityLogicTypeName = *request.logicTypeName;
    args->EntityAssetName = info.entityAssetName;
    args->EntityGroupName = info.entityGroupName;
    args->ErrorMessage = info.errorMessage;
    args->UserData = info.userData;
    m_Events->FireNow(this, args);
  }
}

// [SECTION] The frame --------------------------------------------------------------------

void EntityManager::Update(float dt, float realDt) {
  // Advanced first, so that show durations and hide times taken during this update already include
  // it.
  m_RealTime += realDt;
  // Hides asked for from here on are queued, because HideNow would change the shown lists while
  // UpdateEntities walks them. Requests are completed before that walk, so an entity gets its
  // first OnUpdate in the frame it is shown.
  m_Walking = true;
  CompleteDueRequests();
  UpdateEntities(dt, realDt);
  m_Walking = false;
  FlushDeferredHides();
  for (const auto& group : m_Groups) {
    group->m_ReleaseTimer += realDt;
    if (group->m_ReleaseTimer < group->GetSettings().instanceAutoReleaseInterval) continue;
    // Restarts from zero and drops the overshoot: with an interval of 60, a timer that reaches
    // 60.5 still waits a full 60 for the next pass. An interval of 0 or less gives a pass on every
    // update.
    group->m_ReleaseTimer = 0.0f;
    for (Entity* e : group->TakeReleasable(m_RealTime, false)) ReleaseInstance(*e);
  }
}

void EntityManager::UpdateEntities(float dt, float realDt) {
  for (const auto& group : m_Groups) {
    group->ForEachShown([&](Entity& e) {
      if (e.IsAvailable()) e.m_Logic->OnUpdate(dt, realDt);
    });
  }
}

void EntityManager::FlushDeferredHides() {
  // A hide hook may ask for more hides; those run in the same flush.
  for (std::size_t i = 0; i < m_DeferredHides.size(); ++i) {
    DeferredHide hide = std::move(m_DeferredHides[i]);
    Entity* entity = GetEntity(hide.entityId);
    // Two hooks may hide the same entity in one frame. The first entry hides it, and the second
    // then finds no entity under the id, or one with another serial, and does nothing.
    if (entity != nullptr && entity->GetSerialId() == hide.serial) HideNow(*entity, false, hide.userData);
  }
  m_DeferredHides.clear();
}

// [SECTION] Hiding -----------------------------------------------------------------------

void EntityManager::HideEntity(int entityId, const std::any& userData) {
  // Cancelling a loading entity runs no hook and reports neither success nor failure; `userData`
  // is not used.
  if (EraseReusing(m_Loading, m_SpareLoading, entityId)) return;  // its request is skipped when due
  Entity* entity = GetEntity(entityId);
  if (entity == nullptr) {
    Log::Error("Can not hide entity '{0}': it is neither shown nor loading.", entityId);
    return;
  }
  if (m_Walking) {
    // The entity stays shown and available until the flush. The serial ties the hide to this show,
    // and the user data is copied because the caller's reference may not last that long.
    m_DeferredHides.push_back(DeferredHide{entityId, entity->GetSerialId(), userData});
    return;
  }
  HideNow(*entity, false, userData);
}

// Goes through the id, so a hide during Update is deferred here too. The entity should be a shown
// one: a pooled instance still carries the id of its last show, which another entity may be using
// by now.
void EntityManager::HideEntity(Entity& entity, const std::any& userData) {
  HideEntity(entity.GetId(), userData);
}

void EntityManager::HideAllLoadedEntities(const std::any& userData) {
  for (Entity* e : GetAllLoadedEntities()) {
    // Hiding a parent hides its children first, so some are gone by their turn.
    if (e->IsAvailable()) HideEntity(e->GetId(), userData);
  }
}

void EntityManager::HideAllLoadingEntities() {
  while (!m_Loading.empty()) EraseReusing(m_Loading, m_SpareLoading, m_Loading.begin());
  // Without their m_Loading entries these requests would be skipped when due anyway; clearing them
  // drops them right away.
  m_Requests.ClearWaiting();
}

void EntityManager::HideNow(Entity& entity, bool isShutdown, const std::any& userData) {
  // Children go first, while they are still attached, so their hooks see the parent shown.
  while (!entity.m_Children.empty()) {
    // The nested HideNow unlinks the child from this entity, which shortens the list and lets the
    // loop end. A child that is no longer available is not hidden again, so it has to be popped by
    // hand.
    Entity* child = entity.m_Children.back();
    if (child->IsAvailable()) {
      HideNow(*child, isShutdown, userData);
    } else {
      entity.m_Children.pop_back();
    }
  }
  if (entity.m_Parent != nullptr) Unlink(entity, userData);
  // The id is freed before OnHide, so the hook can already request a new show under the same id,
  // and GetEntity no longer finds this one.
  EraseReusing(m_Loaded, m_SpareLoaded, entity.m_Id);
  entity.m_Group->RemoveShown(entity);
  entity.m_Available = false;
  entity.m_Logic->OnHide(isShutdown, userData);
  Engine::Object& object = entity.GetObject();
  object.SetActive(false);
  // Checked after OnHide, which may have moved the object. A pooled instance belongs under its
  // group's root, not under an object with a life of its own.
  if (object.GetTransform().GetParent() != &entity.m_Group->GetRoot().GetTransform()) {
    object.GetTransform().SetParent(&entity.m_Group->GetRoot().GetTransform(), false);
  }
  entity.m_HiddenSince = m_RealTime;
  // Last, so the instance can be taken for reuse only once its hide is complete.
  entity.m_Group->Pool(entity);
}

// [SECTION] Lookups ----------------------------------------------------------------------

Entity* EntityManager::GetEntity(int entityId) const {
  auto it = m_Loaded.find(entityId);
  return it == m_Loaded.end() ? nullptr : it->second;
}

std::vector<Entity*> EntityManager::GetEntities(std::string_view entityAssetName) const {
  std::vector<Entity*> found;
  for (const auto& group : m_Groups) {
    group->ForEachShown([&](Entity& e) {
      if (e.GetEntityAssetName() == entityAssetName) found.push_back(&e);
    });
  }
  return found;
}

// A snapshot ordered group by group, with show order kept inside each group but not across groups.
// Callers can hide entities while looping over it.
std::vector<Entity*> EntityManager::GetAllLoadedEntities() const {
  std::vector<Entity*> found;
  found.reserve(m_Loaded.size());
  for (const auto& group : m_Groups) group->ForEachShown([&](Entity& e) { found.push_back(&e); });
  return found;
}

std::vector<int> EntityManager::GetAllLoadingEntityIds() const {
  std::vector<int> ids;
  for (const ShowRequest& r : m_Requests.Waiting()) {
    auto live = m_Loading.find(r.entityId);
    // Cancelled requests may still be waiting, so each is matched by serial. An id that was shown,
    // hidden and shown again has two requests here but is listed once.
    if (live != m_Loading.end() && live->second == r.serial) ids.push_back(r.entityId);
  }
  return ids;
}

// [SECTION] Attaching --------------------------------------------------------------------

void EntityManager::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                 const std::any& userData) {
  Entity* child = GetEntity(childEntityId);
  Entity* parent = GetEntity(parentEntityId);
  if (child == nullptr || parent == nullptr) {
    Log::Error("Can not attach entity '{0}' to entity '{1}': {2} is not shown.", childEntityId,
               parentEntityId, child == nullptr ? childEntityId : parentEntityId);
    return;
  }
  Engine::Transform& childRoot = child->GetObject().GetTransform();
  // Refuses cycles: with B attached to A, attaching A to B stops here. Two entities in each
  // other's child lists would make HideNow call itself without end.
  if (parent->GetObject().GetTransform().IsChildOf(childRoot)) {
    Log::Error("Can not attach entity '{0}' to entity '{1}': the parent is the child or hangs under it.",
               childEntityId, parentEntityId);
    return;
  }
  Engine::Transform* mount = &parent->GetObject().GetTransform();
  if (!parentTransformPath.empty()) {
    Engine::Transform* found = mount->Find(parentTransformPath);
    if (found == nullptr) {
      Log::Warning("Entity '{0}' has no node '{1}'; entity '{2}' is attached to its root.", parentEntityId,
                   parentTransformPath, childEntityId);
    } else {
      mount = found;
    }
  }
  // Done only after every check has passed, so a refused attach leaves the old parent in place.
  // The detach hooks run before the new link exists.
  if (child->m_Parent != nullptr) Unlink(*child, userData);
  child->m_Parent = parent;
  parent->m_Children.push_back(child);
  childRoot.SetParent(mount, true);
  child->m_Logic->OnAttachTo(*parent->m_Logic, *mount, userData);
  parent->m_Logic->OnAttached(*child->m_Logic, *mount, userData);
}

void EntityManager::DetachEntity(int childEntityId, const std::any& userData) {
  Entity* child = GetEntity(childEntityId);
  if (child == nullptr) {
    Log::Error("Can not detach entity '{0}': it is not shown.", childEntityId);
    return;
  }
  if (child->m_Parent == nullptr) {
    Log::Warning("Can not detach entity '{0}': it is not attached.", childEntityId);
    return;
  }
  Unlink(*child, userData);
}

// Each Unlink removes the last child from the list, so the latest attached goes first and the loop
// ends when none is left.
void EntityManager::DetachChildEntities(int parentEntityId, const std::any& userData) {
  Entity* parent = GetEntity(parentEntityId);
  if (parent == nullptr) {
    Log::Error("Can not detach the children of entity '{0}': it is not shown.", parentEntityId);
    return;
  }
  while (!parent->m_Children.empty()) Unlink(*parent->m_Children.back(), userData);
}

// The child must have a parent. Both links are cut and the child's root is back under its group
// before either hook runs, so the hooks see the finished state; the child's hook comes first.
void EntityManager::Unlink(Entity& child, const std::any& userData) {
  Entity& parent = *child.m_Parent;
  std::erase(parent.m_Children, &child);
  child.m_Parent = nullptr;
  child.GetObject().GetTransform().SetParent(&child.m_Group->GetRoot().GetTransform(), true);
  child.m_Logic->OnDetachFrom(*parent.m_Logic, userData);
  parent.m_Logic->OnDetached(*child.m_Logic, userData);
}

// [SECTION] Instances --------------------------------------------------------------------

void EntityManager::ReleaseUnusedInstances(bool releaseAll) {
  for (const auto& group : m_Groups) {
    for (Entity* e : group->TakeReleasable(m_RealTime, releaseAll)) ReleaseInstance(*e);
  }
}

void EntityManager::ReleaseInstance(Entity& entity) {
  // Cleared before Destroy, so that Entity::OnDestroy does not report this planned release to
  // OnInstanceDestroyed. The instance has already left the pool through TakeReleasable.
  entity.m_Manager = nullptr;
  entity.m_Group->RemoveInstance(entity);
  m_World.Destroy(entity.GetObject());
}

// Called from Entity::OnDestroy while the record still exists. It removes every pointer the
// manager and the group hold to it, without calling logic hooks; a hide still queued for it then
// finds no entity and is skipped.
void EntityManager::OnInstanceDestroyed(Entity& entity) {
  Log::Warning("Entity '{0}' ('{1}') was destroyed outside the entity manager.", entity.GetId(),
               entity.GetEntityAssetName());
  entity.m_Manager = nullptr;
  if (entity.IsAvailable()) {
    // The logic may already be gone with its object; only the bookkeeping is undone.
    for (Entity* child : entity.m_Children) child->m_Parent = nullptr;
    entity.m_Children.clear();
    if (entity.m_Parent != nullptr) std::erase(entity.m_Parent->m_Children, &entity);
    EraseReusing(m_Loaded, m_SpareLoaded, entity.m_Id);
    entity.m_Group->RemoveShown(entity);
    entity.m_Available = false;
  } else {
    // Not shown means pooled; an entry left there would let TakePooled hand out a destroyed
    // instance.
    entity.m_Group->Unpool(entity);
  }
  entity.m_Group->RemoveInstance(entity);
}

}  // namespace Framework
