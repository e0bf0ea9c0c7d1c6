#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Object;

enum class Space { Self, World };

/// Position, rotation and scale of an object, and its place in the hierarchy.
/// Every object has exactly one; it lives and dies with its object. World values are
/// cached and recomputed lazily after a local value of the node or an ancestor changes.
class Transform {
 public:
  explicit Transform(Object& owner) : m_Object(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return *m_Object; }

  // Hierarchy ------------------------------------------------------------------------------
  Transform* GetParent() const { return m_Parent; }
  /// Re-parents (nullptr: to the scene root). With worldPositionStays the world position,
  /// rotation and scale are kept; otherwise the local values are kept. Refuses (and logs)
  /// a parent that is this node or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& GetChildren() const { return m_Children; }
  std::size_t GetChildCount() const { return m_Children.size(); }
  Transform* GetChild(std::size_t index) const;
  /// A descendant by name, "Halvec/Object001" walking one level per segment; nullptr when absent.
  /// Inactive children are found too.
  Transform* Find(std::string_view path) const;
  Transform* GetRoot();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Local values ---------------------------------------------------------------------------
  const Vec3& GetLocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(const Vec3& position);
  const Quat& GetLocalRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quat& rotation);
  Vec3 GetLocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const Vec3& degrees);
  const Vec3& GetLocalScale() const { return m_LocalScale; }
  void SetLocalScale(const Vec3& scale);

  // World values ---------------------------------------------------------------------------
  Vec3 GetPosition() const;
  void SetPosition(const Vec3& position);
  Quat GetRotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 GetEulerAngles() const;  // degrees
  void SetEulerAngles(const Vec3& degrees);
  Vec3 GetLossyScale() const;
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

  Vec3 Forward() const;  // world +Z of the node
  Vec3 Right() const;    // world +X
  Vec3 Up() const;       // world +Y
  /// Turns the node so that its forward points along `direction` (world).
  void SetForward(const Vec3& direction);

  void Translate(const Vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3Up);

  const Mat4& GetLocalToWorldMatrix() const;
  Mat4 GetWorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& world) const;

  /// Grows whenever the world matrix of this node may have changed (own or ancestor
  /// edit). Systems compare it to skip nodes that did not move.
  std::uint64_t GetChangeStamp() const { return m_ChangeStamp; }

 private:
  friend class Object;
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;
  void DetachFromParent();

  Object* m_Object;
  Transform* m_Parent = nullptr;
  bool m_Listed = false;  // held by the parent's children or by the world's roots
  std::vector<Transform*> m_Children;
  Vec3 m_LocalPosition{0.0f};
  Quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 m_LocalScale{1.0f};
  std::uint64_t m_ChangeStamp = 1;
  mutable bool m_Dirty = true;
  mutable Mat4 m_LocalToWorld{1.0f};
  mutable Quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
