/*
 * Owns an object's components and carries activity, layer, scene and pending destruction down the
 * transform tree. Activity and destruction are cached per object and derived from its own flag and
 * its parent's cached value, so a parent is updated before its children. Component hooks run in
 * the middle of these operations, which is why state is stored before they are called. Changes
 * that cached hierarchy walks depend on are announced to the world through TouchHierarchy.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Engine {

Object::Object(World& world, std::string name)
    : m_World(&world), m_Transform(*this), m_InstanceId(world.m_NextInstanceId++), m_Name(std::move(name)) {}

// Done in the destructor body, while the transform and the other members that hooks may use still
// exist.
Object::~Object() { DestroyComponents(); }

void Object::SetLayer(int layer) {
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == m_Layer) return;
  m_Layer = clamped;
  // Index loop: a hook may add a component.
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnLayerChanged();
}

void Object::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : m_Transform.GetChildren()) child->GetObject().SetLayerRecursively(layer);
}

void Object::SetTag(std::string tag) {
  m_Tag = std::move(tag);
  m_World->TouchHierarchy();
}

void Object::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  m_World->TouchHierarchy();
  RefreshActiveInHierarchy();
}

// Reads the parent's cached flag, so the parent must be up to date first. An unchanged result ends
// the descent, since the children depend on this object only through that flag. A child with its
// own flag on still turns inactive under an inactive parent.
void Object::RefreshActiveInHierarchy() {
  const Transform* parent = m_Transform.GetParent();
  const bool active = m_ActiveSelf && (parent == nullptr || parent->GetObject().m_ActiveInHierarchy);
  if (active == m_ActiveInHierarchy) return;
  m_ActiveInHierarchy = active;
  // Index loops: a hook may add components or children.
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->UpdateLiveState();
  for (std::size_t i = 0; i < m_Transform.GetChildCount(); ++i) {
    m_Transform.GetChild(i)->GetObject().RefreshActiveInHierarchy();
  }
}

void Object::OnParentChanged() {
  m_World->TouchHierarchy();
  RefreshActiveInHierarchy();
  RefreshDoom();
}

// Pending destruction is inherited but can be lifted: moving a child out from under a doomed
// parent clears its flag, unless m_DestroyCalled is set on the child itself.
void Object::RefreshDoom() {
  const Transform* parent = m_Transform.GetParent();
  const bool doomed = m_DestroyCalled || (parent != nullptr && parent->GetObject().m_DestroyRequested);
  if (doomed == m_DestroyRequested) return;
  m_DestroyRequested = doomed;
  if (doomed) m_World->StopRoutinesOf(*this);
  for (Transform* child : m_Transform.GetChildren()) child->GetObject().RefreshDoom();
}

void Object::SetSceneHandle(std::uint32_t handle, bool recursive) {
  m_SceneHandle = handle;
  if (!recursive) return;
  for (Transform* child : m_Transform.GetChildren()) child->GetObject().SetSceneHandle(handle, true);
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner must be set before OnAdded, because GetWorld and GetTransform go through it. `ref`
  // stays valid after the move, as only the pointer's ownership changes.
  ref.m_Object = this;
  m_Components.push_back(std::move(component));
  m_Kinds |= ref.Kinds();
  if (ref.Kinds() != 0) m_World->TouchHierarchy();  // walks that skip objects without widgets look again
  ref.OnAdded();
  // Comes after OnAdded so that the component has joined its systems before it is reported live.
  ref.UpdateLiveState();
}

void Object::RemoveComponent(Component& component) {
  auto it = std::find_if(m_Components.begin(), m_Components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == m_Components.end()) return;
  // Holds the component alive outside the list until its last hooks have run; it is freed on
  // return.
  std::unique_ptr<Component> owned = std::move(*it);
  m_Components.erase(it);
  if (owned->Kinds() != 0) m_World->TouchHierarchy();
  // Rebuilt from the remaining components, because another one may share a bit with the one
  // removed.
  m_Kinds = 0;
  for (const auto& c : m_Components) m_Kinds |= c->Kinds();
  owned->m_Enabled = false;
  // Reports the switch-off while the owner is still set, so a live component is disabled before
  // OnDestroy.
  owned->UpdateLiveState();
  owned->OnDestroy();
}

void Object::DestroyComponents() {
  // Switch everything off first so that no hook sees a half-destroyed sibling.
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    m_Components[i]->m_Enabled = false;
    m_Components[i]->UpdateLiveState();
  }
  // Nothing is freed until this pass ends, so an OnDestroy hook can still reach its siblings.
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnDestroy();
  m_Components.clear();
  m_Kinds = 0;
}

bool Object::SendMessage(std::string_view method, std::optional<float> argument) {
  bool handled = false;
  // An index loop, because a handler may add components and move the vector's storage.
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(m_Components[i].get());
    if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
      // OnMessage stands left of `||` so that an earlier success doesn't short-circuit the call
      // and later behaviours still get the message.
      handled = behaviour->OnMessage(method, argument) || handled;
    }
  }
  return handled;
}

}  // namespace Engine
