#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace Framework {

class Entity;
class EntityGroup;

/// The game's code of one kind of entity: a behaviour on the instance's root object, added
/// once when the instance is built and kept while the instance is pooled. The entity manager
/// calls the hooks; the base versions do nothing, so overrides may call them or not.
/// Routines started here stop when the entity is hidden (its object is deactivated).
class EntityLogic : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "EntityLogic"; }

  /// The manager's record of this instance (always set before OnInit).
  Entity& GetEntity() const { return *m_Entity; }
  int GetId() const;
  const std::string& GetEntityAssetName() const;
  EntityGroup& GetEntityGroup() const;
  /// Shown and not yet hidden.
  bool IsAvailable() const;
  /// The instance's object is active (set false to hide the model while staying shown).
  bool IsVisible() const;
  void SetVisible(bool visible);
  const std::string& GetName() const;
  void SetName(std::string name);

  // Hooks --------------------------------------------------------------------------------
  /// Once per instance, before its first show.
  virtual void OnInit(const std::any& /*userData*/) {}
  /// Each show, with the show request's user data; the object is already active.
  virtual void OnShow(const std::any& /*userData*/) {}
  /// Each hide; the object is deactivated right after. isShutdown: the manager is closing.
  virtual void OnHide(bool /*isShutdown*/, const std::any& /*userData*/) {}
  /// Another entity was attached to this one under `parentTransform` (this entity's node).
  virtual void OnAttached(EntityLogic& /*child*/, Engine::Transform& /*parentTransform*/,
                          const std::any& /*userData*/) {}
  virtual void OnDetached(EntityLogic& /*child*/, const std::any& /*userData*/) {}
  /// This entity was attached to `parent`; its root now hangs under `parentTransform`.
  virtual void OnAttachTo(EntityLogic& /*parent*/, Engine::Transform& /*parentTransform*/,
                          const std::any& /*userData*/) {}
  /// This entity was detached from `parent`; its root is back under its group.
  virtual void OnDetachFrom(EntityLogic& /*parent*/, const std::any& /*userData*/) {}
  /// Every framework update while shown. dt: game seconds; realDt: real seconds.
  virtual void OnUpdate(float /*dt*/, float /*realDt*/) {}

 private:
  friend class EntityManager;
  Entity* m_Entity = nullptr;
};

}  // namespace Framework
