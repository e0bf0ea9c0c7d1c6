/*
 * Recycles records by type slot: one is reused from the slot's unused list or added as new, and
 * Release puts it back, so between calls usingCount plus unusedCount equals the number of owned
 * records.
 */
#include "framework/event/ReferencePool.h"

#include "engine/core/Assert.h"

namespace Framework {

// Asking for slot 3 first creates entries 0 to 3. Growth can move the entries, so a Pool& must not
// be kept across a call for another slot.
ReferencePool::Pool& ReferencePool::PoolAt(int slot) {
  const auto index = static_cast<std::size_t>(slot);
  if (index >= m_Pools.size()) m_Pools.resize(index + 1);
  return m_Pools[index];
}

Reference& ReferencePool::HandOut(Pool& pool, Reference& reference) {
  reference.m_InUse = true;
  ++pool.info.usingCount;
  ++pool.info.acquireCount;
  return reference;
}

Reference* ReferencePool::TakeUnused(int slot) {
  Pool& pool = PoolAt(slot);
  if (pool.unused.empty()) return nullptr;
  Reference* reference = pool.unused.back();
  pool.unused.pop_back();
  --pool.info.unusedCount;
  return &HandOut(pool, *reference);
}

Reference& ReferencePool::AddNew(int slot, std::unique_ptr<Reference> reference) {
  Pool& pool = PoolAt(slot);
  reference->m_Pool = this;
  reference->m_Slot = slot;
  ++pool.info.addCount;
  pool.owned.push_back(std::move(reference));
  return HandOut(pool, *pool.owned.back());
}

void ReferencePool::Release(Reference* reference) {
  ENGINE_ASSERT(reference != nullptr, "Release needs a record");
  ENGINE_ASSERT(reference->m_Pool == this, "the record was not acquired from this pool");
  ENGINE_ASSERT(reference->m_InUse, "the record was released twice");
  if (reference == nullptr || reference->m_Pool != this || !reference->m_InUse) return;
  // Clear runs before the pool is looked up, so the reference below stays valid even if Clear
  // acquires a record of a new type and m_Pools grows.
  reference->Clear();
  reference->m_InUse = false;
  Pool& pool = m_Pools[static_cast<std::size_t>(reference->m_Slot)];
  pool.unused.push_back(reference);
  --pool.info.usingCount;
  ++pool.info.unusedCount;
  ++pool.info.releaseCount;
}

}  // namespace Framework
