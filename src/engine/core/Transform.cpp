/*
 * Keeps the scene tree and converts between local and world space. Local position, rotation and
 * scale are the source values; the world matrix and world rotation are caches derived from them.
 * Pose setters end in MarkDirty, which flags the node and its whole subtree, and the next world
 * read goes through UpdateWorld, which rebuilds what is stale. World-space setters convert into
 * the parent's space and store local values. Nodes without a parent are listed in the World's root
 * list, which the sibling methods treat like a parent's children.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
std::uint64_t NextStamp() {
  // One counter serves all transforms, so no two changes share a stamp, even on different nodes.
  static std::uint64_t stamp = 1;
  return ++stamp;
}
}  // namespace

Transform* Transform::GetChild(std::size_t index) const {
  return index < m_Children.size() ? m_Children[index] : nullptr;
}

// Each segment takes the first child of that name not marked for destruction and never backs up:
// with two children "A" of which only the second has "B", "A/B" gives nullptr. Empty segments are
// skipped, so "A//B" equals "A/B", and an empty path returns this node.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : node->m_Children) {
      if (!child->m_Object->IsDestroyRequested() && child->m_Object->GetName() == segment) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
  }
  return const_cast<Transform*>(node);
}

Transform* Transform::GetRoot() {
  Transform* node = this;
  while (node->m_Parent != nullptr) node = node->m_Parent;
  return node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node != nullptr; node = node->m_Parent) {
    // A node counts as a child of itself, which SetParent relies on to refuse parenting a node to
    // itself.
    if (node == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : m_Object->GetWorld().RootTransforms();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : m_Object->GetWorld().m_RootTransforms;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  m_Object->GetWorld().TouchHierarchy();
  siblings.erase(it);
  // The index counts positions after this node is taken out: in [A, B, C], moving A to 1 gives [B,
  // A, C]. Clamping turns the large value from SetAsLastSibling into an append.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Only unlinks: the cached world pose is not marked stale here, so SetParent does that after
// relinking.
void Transform::DetachFromParent() {
  if (m_Listed) {
    m_Object->GetWorld().TouchHierarchy();
    auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : m_Object->GetWorld().m_RootTransforms;
    // Searched from the end: subtrees are torn down last child first.
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    m_Listed = false;
  }
  m_Parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent) return;
  // A cycle would make the upward walks and MarkDirty run without end.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log(LogLevel::Error, "Transform '" + m_Object->GetName() +
                             "' can not be parented to itself or to one of its descendants.");
    return;
  }
  // Captured while the old parent is still linked, since all three depend on it.
  const Vec3 worldPosition = GetPosition();
  const Quat worldRotation = GetRotation();
  const Vec3 worldScale = GetLossyScale();

  DetachFromParent();
  m_Parent = parent;
  if (parent != nullptr) {
    parent->m_Children.push_back(this);
  } else {
    m_Object->GetWorld().m_RootTransforms.push_back(this);
  }
  m_Listed = true;

  if (worldPositionStays) {
    if (parent != nullptr) {
      m_LocalPosition = parent->InverseTransformPoint(worldPosition);
      m_LocalRotation = glm::normalize(glm::inverse(parent->GetRotation()) * worldRotation);
      const Vec3 parentScale = parent->GetLossyScale();
      // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A zero parent
      // axis yields 0 instead of dividing by zero.
      m_LocalScale = Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f};
    } else {
      m_LocalPosition = worldPosition;
      m_LocalRotation = worldRotation;
      m_LocalScale = worldScale;
    }
  }
  // Needed even when the local values were kept, because the new parent changes the world pose.
  MarkDirty();
  m_Object->OnParentChanged();
}

void Transform::SetLocalPosition(const Vec3& position) {
  m_LocalPosition = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  m_LocalRotation = glm::normalize(rotation);
  MarkDirty();
}

Vec3 Transform::GetLocalEulerAngles() const { return QuatToEuler(m_LocalRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalScale(const Vec3& scale) {
  m_LocalScale = scale;
  MarkDirty();
}

Vec3 Transform::GetPosition() const { return Vec3(GetLocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& position) {
  SetLocalPosition(m_Parent != nullptr ? m_Parent->InverseTransformPoint(position) : position);
}

Quat Transform::GetRotation() const {
  UpdateWorld();
  return m_WorldRotation;
}

void Transform::SetRotation(const Quat& rotation) {
  SetLocalRotation(m_Parent != nullptr ? glm::inverse(m_Parent->GetRotation()) * rotation : rotation);
}

Vec3 Transform::GetEulerAngles() const { return QuatToEuler(GetRotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies the local scales up the chain, so parent 2 and own 3 give 6. Rotation is ignored,
// which makes the result approximate below a rotated node with uneven scale.
Vec3 Transform::GetLossyScale() const {
  Vec3 scale = m_LocalScale;
  for (const Transform* node = m_Parent; node != nullptr; node = node->m_Parent) scale *= node->m_LocalScale;
  return scale;
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::Forward() const { return GetRotation() * Vec3Forward; }
Vec3 Transform::Right() const { return GetRotation() * Vec3Right; }
Vec3 Transform::Up() const { return GetRotation() * Vec3Up; }

namespace {
// A direction to turn to: long enough to mean one, and finite (a NaN target says nothing).
bool IsDirection(const Vec3& direction) {
  const float length = glm::length(direction);
  return length >= 1e-6f && std::isfinite(length);
}
}  // namespace

// Without a direction the node keeps the rotation it has, rather than snapping to identity.
void Transform::SetForward(const Vec3& direction) {
  if (IsDirection(direction)) SetRotation(LookRotation(direction, Vec3Up));
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
  // Self applies rotation only, so a delta of (0, 0, 1) moves one world unit whatever the scale.
  const Vec3 worldDelta = relativeTo == Space::Self ? TransformDirection(delta) : delta;
  SetPosition(GetPosition() + worldDelta);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat delta = EulerToQuat(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the node's own axes; on the left, as below, about the
    // world axes.
    SetLocalRotation(m_LocalRotation * delta);
  } else {
    SetRotation(delta * GetRotation());
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 direction = worldTarget - GetPosition();
  if (IsDirection(direction)) SetRotation(LookRotation(direction, worldUp));
}

// The reference points at the cache, whose contents change on the first read after an edit; copy
// the matrix to keep an old pose.
const Mat4& Transform::GetLocalToWorldMatrix() const {
  UpdateWorld();
  return m_LocalToWorld;
}

Mat4 Transform::GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(GetLocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(GetWorldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return GetRotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(GetRotation()) * world;
}

void Transform::MarkDirty() {
  // A subtree walk per edit: cheap for the shallow trees of this game, and it lets every
  // read be a plain cached lookup.
  m_Dirty = true;
  m_ChangeStamp = NextStamp();
  for (Transform* child : m_Children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  // A clean node has clean ancestors, since MarkDirty reaches all descendants, so returning early
  // misses no change above.
  if (!m_Dirty) return;
  // Scale applies first, then rotation, then translation. At local x = 3 under an unrotated root
  // at x = 10 with scale 2, world x is 10 + 2 * 3 = 16.
  Mat4 local = glm::translate(Mat4{1.0f}, m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
               glm::scale(Mat4{1.0f}, m_LocalScale);
  if (m_Parent != nullptr) {
    m_LocalToWorld = m_Parent->GetLocalToWorldMatrix() * local;
    m_WorldRotation = glm::normalize(m_Parent->GetRotation() * m_LocalRotation);
  } else {
    m_LocalToWorld = local;
    m_WorldRotation = m_LocalRotation;
  }
  m_Dirty = false;
}

}  // namespace Engine
