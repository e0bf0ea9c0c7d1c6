#pragma once

namespace Framework {

class ReferencePool;

/// A record that lives in a ReferencePool and is recycled instead of freed.
class Reference {
 public:
  Reference() = default;
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  virtual ~Reference() = default;

  /// Called when the record goes back to its pool. The default keeps every field as it was,
  /// so a sender fills every field its receivers read.
  virtual void Clear() {}

 private:
  friend class ReferencePool;
  ReferencePool* m_Pool = nullptr;  // the pool that made it
  int m_Slot = -1;                  // its type's slot in that pool
  bool m_InUse = false;             // between Acquire and Release
};

}  // namespace Framework
