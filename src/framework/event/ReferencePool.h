#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/event/Reference.h"
#include "framework/event/TypeSequence.h"

namespace Framework {

/// How one type's pool has been used (tests and leak checks).
struct ReferencePoolInfo {
  std::size_t unusedCount = 0;   // records waiting to be acquired again
  std::size_t usingCount = 0;    // acquired and not yet released
  std::size_t acquireCount = 0;  // Acquire calls so far
  std::size_t releaseCount = 0;  // Release calls so far
  std::size_t addCount = 0;      // records created (Acquire found no unused one)
};

/// Typed pools of recycled records. Acquire hands out an unused record of the type (creating
/// one only when none is left); Release clears it and keeps it for the next Acquire. The pool
/// owns every record it made, released or not, and frees them all when it is destroyed.
class ReferencePool {
 public:
  ReferencePool() = default;
  ReferencePool(const ReferencePool&) = delete;
  ReferencePool& operator=(const ReferencePool&) = delete;

  /// A record of type T, valid until it is released. Its fields keep the values of its last use.
  template <class T>
  T* Acquire() {
    static_assert(std::is_base_of_v<Reference, T>, "pooled records derive from Framework::Reference");
    static_assert(std::is_default_constructible_v<T>, "pooled records need a default constructor");
    const int slot = TypeSequence<Reference>::Of<T>();
    Reference* reference = TakeUnused(slot);
    if (reference == nullptr) reference = &AddNew(slot, std::make_unique<T>());
    return static_cast<T*>(reference);
  }

  /// Clears the record and returns it to its pool. Releasing a record twice or one of another
  /// pool is a bug.
  void Release(Reference* reference);

  template <class T>
  ReferencePoolInfo Info() const {
    const auto slot = static_cast<std::size_t>(TypeSequence<Reference>::Of<T>());
    return slot < m_Pools.size() ? m_Pools[slot].info : ReferencePoolInfo{};
  }

 private:
  struct Pool {
    std::vector<std::unique_ptr<Reference>> owned;
    std::vector<Reference*> unused;
    ReferencePoolInfo info;
  };
  Pool& PoolAt(int slot);
  Reference* TakeUnused(int slot);
  Reference& AddNew(int slot, std::unique_ptr<Reference> reference);
  static Reference& HandOut(Pool& pool, Reference& reference);

  std::vector<Pool> m_Pools;  // by TypeSequence<Reference> slot
};

}  // namespace Framework
