/*
 * Tracks a group's instances in three places: all that are built, those shown in show order, and
 * those hidden, by asset. The shown list and the pool are updated by separate calls, so the caller
 * has to pair them on every show and hide. Each entity stores its index in the first two lists,
 * which lets removal go straight to its slot. The lists hold plain pointers and delete nothing, so
 * an entity must leave them before it is destroyed.
 */
#include "framework/entity/EntityGroup.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "framework/entity/Entity.h"

namespace Framework {

EntityGroup::EntityGroup(std::string name, const EntityGroupSettings& settings, Engine::Object& root)
    : m_Name(std::move(name)), m_Settings(settings), m_Root(&root) {}

std::vector<Entity*> EntityGroup::GetAllEntities() const {
  std::vector<Entity*> entities;
  entities.reserve(m_ShownCount);
  ForEachShown([&](Entity& e) { entities.push_back(&e); });
  return entities;
}

std::size_t EntityGroup::PooledCount() const {
  std::size_t count = 0;
  for (const auto& [asset, list] : m_Pooled) count += list.size();
  return count;
}

void EntityGroup::AddInstance(Entity& entity) {
  entity.m_InstanceSlot = m_Instances.size();
  m_Instances.push_back(&entity);
}

void EntityGroup::RemoveInstance(Entity& entity) {
  std::size_t slot = entity.m_InstanceSlot;
  ENGINE_ASSERT(slot < m_Instances.size() && m_Instances[slot] == &entity, "instance not in its group");
  // The last instance fills the gap, so order is not kept and its stored slot must be rewritten.
  // If the entity is itself the last, this is a harmless self-assignment.
  m_Instances[slot] = m_Instances.back();
  m_Instances[slot]->m_InstanceSlot = slot;
  m_Instances.pop_back();
}

void EntityGroup::AddShown(Entity& entity) {
  entity.m_ShownSlot = m_Shown.size();
  m_Shown.push_back(&entity);
  ++m_ShownCount;
}

void EntityGroup::RemoveShown(Entity& entity) {
  std::size_t slot = entity.m_ShownSlot;
  ENGINE_ASSERT(slot < m_Shown.size() && m_Shown[slot] == &entity, "entity not in its group's shown list");
  m_Shown[slot] = nullptr;
  --m_ShownCount;
  // Hiding leaves a hole so that the show order survives; squeeze the holes out once they
  // outnumber the entities, which keeps both hiding and walking linear.
  std::size_t holes = m_Shown.size() - m_ShownCount;
  // With 100 entities left, squeezing waits for 100 holes; with 5 left, it waits for 32.
  if (holes < 32 || holes < m_ShownCount) return;
  std::size_t next = 0;
  for (Entity* e : m_Shown) {
    if (e == nullptr) continue;
    e->m_ShownSlot = next;
    m_Shown[next++] = e;
  }
  m_Shown.resize(next);
}

Entity* EntityGroup::TakePooled(std::string_view assetName, const std::string* logicTypeName) {
  auto it = m_Pooled.find(assetName);
  if (it == m_Pooled.end()) return nullptr;
  auto& list = it->second;
  // Newest first: its object was in use most recently.
  for (auto e = list.rbegin(); e != list.rend(); ++e) {
    // Compares addresses, not text, so the caller must pass the same string object the record
    // points to.
    if ((*e)->m_LogicTypeName != logicTypeName) continue;
    Entity* found = *e;
    // A reverse iterator's base() lies one past its element, hence the step before converting.
    list.erase(std::next(e).base());
    return found;
  }
  return nullptr;
}

// Appending keeps the newest hide at the back, where TakePooled starts looking.
void EntityGroup::Pool(Entity& entity) { m_Pooled[entity.GetEntityAssetName()].push_back(&entity); }

void EntityGroup::Unpool(Entity& entity) {
  auto it = m_Pooled.find(entity.GetEntityAssetName());
  if (it != m_Pooled.end()) std::erase(it->second, &entity);
}

std::vector<Entity*> EntityGroup::TakeReleasable(double now, bool all) {
  std::vector<Entity*> pooled;
  for (const auto& [asset, list] : m_Pooled) pooled.insert(pooled.end(), list.begin(), list.end());
  std::stable_sort(pooled.begin(), pooled.end(),
                   [](const Entity* a, const Entity* b) { return a->m_HiddenSince < b->m_HiddenSince; });
  // A negative capacity counts as 0; cast directly, it would become a huge number and disable the
  // limit.
  std::size_t capacity = static_cast<std::size_t>(std::max(m_Settings.instanceCapacity, 0));
  // With 20 pooled and a capacity of 16, the 4 oldest go whatever their age; the loop then adds
  // further ones that have expired.
  std::size_t release = pooled.size() > capacity ? pooled.size() - capacity : 0;
  // Oldest first, so the expired ones are a prefix of the sorted list.
  while (release < pooled.size() && now - pooled[release]->m_HiddenSince >= m_Settings.instanceExpireTime) {
    ++release;
  }
  if (all) release = pooled.size();
  pooled.resize(release);
  if (pooled.empty()) return pooled;
  // One pass over the pool lists, not one search per instance: a closing manager releases all.
  std::vector<Entity*> released(pooled);
  // Sorted by address for the binary search below, while `pooled` keeps its oldest-first order for
  // the caller.
  std::sort(released.begin(), released.end(), std::less<>());
  for (auto& [asset, list] : m_Pooled) {
    std::erase_if(list, [&](Entity* e) {
      return std::binary_search(released.begin(), released.end(), e, std::less<>());
    });
  }
  return pooled;
}

}  // namespace Framework
