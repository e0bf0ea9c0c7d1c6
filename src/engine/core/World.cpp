#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace Engine {

// Hooks that run while a subtree is torn down see every object of it as doomed.
void World::MarkSubtreeDoomed(Object& object) {
  object.VisitSubtree(true, [](const Object& o) {
    const_cast<Object&>(o).m_DestroyRequested = true;
    return true;
  });
}

World::World(std::uint64_t seed) : m_Random(seed), m_Routines(m_Time) {}

World::~World() {
  m_Routines.StopEverything();
  DestroyAllObjects();
  m_Systems.clear();
  m_PendingSystems.clear();
}

void World::DestroyAllObjects() {
  // Children first, so that a component's destructor never sees a dead parent.
  while (!m_RootTransforms.empty()) {
    Object& root = m_RootTransforms.back()->GetObject();
    MarkSubtreeDoomed(root);
    DestroyNow(root);
  }
  m_PendingDestroy.clear();
}

Object& World::CreateObject(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *object;
  TouchHierarchy();
  m_ObjectSlot[&ref] = m_Objects.size();
  m_Objects.push_back(std::move(object));
  ++m_ObjectCount;
  if (parent != nullptr) {
    ref.m_Transform.m_Parent = &parent->m_Transform;
    parent->m_Transform.m_Children.push_back(&ref.m_Transform);
    ref.m_SceneHandle = parent->m_SceneHandle;
    ref.m_Layer = parent->m_Layer;
    ref.m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
    ref.m_DestroyRequested = parent->m_DestroyRequested;  // born into a doomed tree, it goes with it
  } else {
    m_RootTransforms.push_back(&ref.m_Transform);
  }
  ref.m_Transform.m_Listed = true;
  return ref;
}

void World::Destroy(Object& object) {
  if (object.m_DestroyCalled) return;
  object.m_DestroyCalled = true;
  TouchHierarchy();
  // Kept even when an ancestor is doomed already: moved out of that tree, it still goes.
  m_PendingDestroy.push_back({&object, object.m_InstanceId});
  if (object.m_DestroyRequested) return;
  object.VisitSubtree(true, [this](const Object& o) {
    const_cast<Object&>(o).m_DestroyRequested = true;
    StopRoutinesOf(o);
    return true;
  });
}

void World::StopRoutinesOf(const Object& object) {
  // A doomed object's routines end now (a routine destroying its own object runs on only to
  // its next wait).
  for (const auto& component : object.GetAllComponents()) {
    if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) m_Routines.StopAll(behaviour);
  }
}

void World::DestroyImmediate(Object& object) {
  MarkSubtreeDoomed(object);
  // A pending request for an object inside this subtree would dangle.
  std::erase_if(m_PendingDestroy,
                [&](const PendingDestroy& p) { return p.object->m_Transform.IsChildOf(object.m_Transform); });
  DestroyNow(object);
}

void World::DestroyScene(std::uint32_t sceneHandle) {
  for (Transform* root : m_RootTransforms) {
    if (root->GetObject().GetSceneHandle() == sceneHandle) Destroy(root->GetObject());
  }
}

void World::DestroyNow(Object& object) {
  TouchHierarchy();
  Transform& transform = object.m_Transform;
  while (!transform.m_Children.empty()) DestroyNow(transform.m_Children.back()->GetObject());
  m_Tweens.KillAll(transform);
  object.DestroyComponents();
  transform.DetachFromParent();
  auto it = m_ObjectSlot.find(&object);
  const std::size_t slot = it->second;
  m_ObjectSlot.erase(it);
  if (slot + 1 != m_Objects.size()) {
    m_Objects[slot] = std::move(m_Objects.back());
    m_ObjectSlot[m_Objects[slot].get()] = slot;
  }
  m_Objects.pop_back();  // deletes the object
  --m_ObjectCount;
}

Object* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (Transform* root : m_RootTransforms) {
      Object& o = root->GetObject();
      if (o.IsActiveInHierarchy() && !o.IsDestroyRequested() && o.GetName() == rootName) {
        Transform* found = root->Find(nameOrPath.substr(slash + 1));
        if (found != nullptr && found->GetObject().IsActiveInHierarchy()) return &found->GetObject();
      }
    }
    return nullptr;
  }
  Object* found = nullptr;
  ForEachObject(false, [&](const Object& o) {
    if (o.GetName() == nameOrPath) found = const_cast<Object*>(&o);
    return found == nullptr;
  });
  return found;
}

Object* World::FindWithTag(std::string_view tag) const {
  const std::vector<Object*>& found = ObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const { return ObjectsWithTag(tag); }

const std::vector<Object*>& World::ObjectsWithTag(std::string_view tag) const {
  TagSearch* search = nullptr;
  for (const auto& known : m_TagSearches) {
    if (known->tag == tag) {
      search = known.get();
      break;
    }
  }
  if (search == nullptr) {
    search = m_TagSearches.emplace_back(std::make_unique<TagSearch>()).get();
    search->tag = std::string(tag);
    search->version = m_HierarchyVersion - 1;  // not walked yet
  }
  if (search->version != m_HierarchyVersion) {
    search->objects.clear();
    ForEachObject(false, [&](const Object& o) {
      if (o.CompareTag(tag)) search->objects.push_back(const_cast<Object*>(&o));
      return true;
    });
    search->version = m_HierarchyVersion;
  }
  return search->objects;
}

void World::SetTimeScale(float scale) {
  // A NaN would poison every game clock for the rest of the run.
  if (std::isnan(scale)) {
    Log(LogLevel::Warning, "Time scale NaN ignored; it stays " + std::to_string(m_Time.timeScale) + ".");
    return;
  }
  m_Time.timeScale = std::max(scale, 0.0f);
}

void World::AddSystem(std::type_index type, std::unique_ptr<System> system) {
  m_SystemIndex[type] = system.get();
  if (m_WalkDepth > 0) {
    m_PendingSystems.push_back(std::move(system));
    return;
  }
  InsertSystem(std::move(system));
}

void World::InsertSystem(std::unique_ptr<System> system) {
  const int order = system->Order();
  auto at = std::upper_bound(m_Systems.begin(), m_Systems.end(), order,
                             [](int o, const std::unique_ptr<System>& s) { return o < s->Order(); });
  m_Systems.insert(at, std::move(system));
}

void World::InsertPendingSystems() {
  std::vector<std::unique_ptr<System>> pending = std::move(m_PendingSystems);
  m_PendingSystems.clear();
  for (auto& system : pending) InsertSystem(std::move(system));
}

bool World::RemoveSystem(std::type_index type) {
  const auto it = m_SystemIndex.find(type);
  if (it == m_SystemIndex.end()) return false;
  System* system = it->second;
  m_SystemIndex.erase(it);
  Defer([this, system] {
    std::erase_if(m_Systems, [system](const std::unique_ptr<System>& s) { return s.get() == system; });
  });
  return true;
}

void World::Defer(std::function<void()> work) {
  if (m_WalkDepth == 0) {
    work();
    return;
  }
  m_Deferred.push_back(std::move(work));
}

void World::RegisterBehaviour(Behaviour& behaviour) {
  behaviour.m_Slot = m_Behaviours.size();
  m_Behaviours.push_back(&behaviour);
}

void World::UnregisterBehaviour(Behaviour& behaviour) {
  if (behaviour.m_Slot >= m_Behaviours.size() || m_Behaviours[behaviour.m_Slot] != &behaviour) return;
  m_Behaviours[behaviour.m_Slot] = nullptr;
  ++m_EmptyBehaviourSlots;
  // Outside a walk the list is squeezed once half of it is empty, so that churn between
  // frames (a pool filled and emptied at load time) keeps it bounded at amortised O(1).
  if (m_WalkDepth == 0 && m_EmptyBehaviourSlots * 2 >= m_Behaviours.size()) CompactBehaviours();
}

void World::CompactBehaviours() {
  if (m_EmptyBehaviourSlots == 0) return;
  std::size_t kept = 0;
  for (Behaviour* behaviour : m_Behaviours) {
    if (behaviour == nullptr) continue;
    behaviour->m_Slot = kept;
    m_Behaviours[kept++] = behaviour;
  }
  m_Behaviours.resize(kept);
  m_EmptyBehaviourSlots = 0;
}

void World::RunBehaviours(bool late) {
  ++m_WalkDepth;
  // Behaviours enabled during this walk join from the next frame on.
  const std::size_t count = m_Behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = m_Behaviours[i];
    // An object on its way out takes no further part in the frame.
    if (behaviour == nullptr || behaviour->GetObject().IsDestroyRequested()) continue;
    if (!late && !behaviour->m_Started) {
      behaviour->m_Started = true;
      behaviour->Start();
      if (m_Behaviours[i] == nullptr || !behaviour->IsActiveAndEnabled() ||
          behaviour->GetObject().IsDestroyRequested()) {
        continue;
      }
    }
    if (!behaviour->m_Started) continue;
    if (late) {
      behaviour->LateUpdate();
    } else {
      behaviour->Update();
    }
  }
  --m_WalkDepth;
  if (m_WalkDepth == 0) CompactBehaviours();
}

void World::FlushDeferred() {
  while (!m_Deferred.empty() || !m_PendingDestroy.empty()) {
    auto deferred = std::move(m_Deferred);
    m_Deferred.clear();
    for (auto& work : deferred) work();
    auto pending = std::move(m_PendingDestroy);
    m_PendingDestroy.clear();
    DetachDoomedSubtrees(pending);
    for (const PendingDestroy& request : pending) {
      // A request inside an already destroyed subtree is gone with it; the instance id tells
      // a new object that a hook created at the same address from the one asked for.
      if (IsAlive(request)) DestroyNow(*request.object);
    }
  }
}

bool World::IsAlive(const PendingDestroy& request) const {
  return m_ObjectSlot.contains(request.object) && request.object->m_InstanceId == request.instanceId;
}

void World::DetachDoomedSubtrees(const std::vector<PendingDestroy>& pending) {
  // Every doomed object under a live parent (or at the root) heads a subtree that goes now.
  // Taking them out of each sibling list in one sweep keeps a frame that destroys many
  // children of one parent (a pool emptied) linear instead of quadratic.
  std::vector<std::vector<Transform*>*> lists;
  for (const PendingDestroy& request : pending) {
    if (!IsAlive(request)) continue;
    Transform* parent = request.object->m_Transform.m_Parent;
    if (parent != nullptr && parent->GetObject().m_DestroyRequested) continue;
    lists.push_back(parent != nullptr ? &parent->m_Children : &m_RootTransforms);
  }
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (std::vector<Transform*>* siblings : lists) {
    std::erase_if(*siblings, [](Transform* sibling) {
      if (!sibling->GetObject().m_DestroyRequested) return false;
      sibling->m_Parent = nullptr;
      sibling->m_Listed = false;
      return true;
    });
  }
}

void World::Step(float realDt) {
  realDt = std::isfinite(realDt) ? std::max(realDt, 0.0f) : 0.0f;  // a broken clock reading moves nothing
  Time& t = m_Time;
  t.unscaledDeltaTime = realDt;
  t.deltaTime = std::min(realDt * t.timeScale, Time::MaximumDeltaTime);
  t.time += t.deltaTime;
  t.unscaledTime += realDt;
  t.realtimeSinceStartup += realDt;
  ++t.frameCount;

  ++m_WalkDepth;
  while (t.fixedTime + Time::FixedDeltaTime <= t.time + 1e-9) {
    t.fixedTime += Time::FixedDeltaTime;
    ++t.fixedStepCount;
    m_Routines.RunFixedStep();
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->FixedStep(Time::FixedDeltaTime);
  }
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->FrameworkUpdate(t.deltaTime, realDt);
  --m_WalkDepth;

  RunBehaviours(false);
  ++m_WalkDepth;
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->Update(t.deltaTime);
  m_Tweens.Update(t.deltaTime);
  m_Routines.RunUpdate();
  --m_WalkDepth;
  RunBehaviours(true);
  ++m_WalkDepth;
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->LateUpdate(t.deltaTime);
  m_Routines.RunEndOfFrame();
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->EndOfFrame();
  --m_WalkDepth;

  // Before the deferred work, so that a removal asked for this frame finds a system added in it.
  InsertPendingSystems();
  FlushDeferred();
}

}  // namespace Engine
