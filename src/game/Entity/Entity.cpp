/*
 * Gives game entities their common start: init caches the animation, and each show unpacks the
 * record from the user data and places the object by it. The static lookups share that record with
 * code outside the entity.
 */
#include "game/Entity/Entity.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/log/Log.h"

namespace Zavrin {

void Entity::OnInit(const std::any& userData) {
  Framework::EntityLogic::OnInit(userData);
  CachedAnimation = GetObject().GetComponent<Engine::Animation>();
}

void Entity::OnShow(const std::any& userData) {
  Framework::EntityLogic::OnShow(userData);
  // Assigned before the check, so a failed show does not keep the record of an earlier one.
  m_EntityData = DataFrom(userData);
  if (m_EntityData == nullptr) {
    Framework::Log::Error("Entity data is invalid.");
    return;
  }
  SetName("[Entity " + std::to_string(Id()) + "]");
  Engine::Transform& transform = GetObject().GetTransform();
  transform.SetLocalPosition(m_EntityData->Position);
  transform.SetLocalRotation(m_EntityData->Rotation);
  transform.SetLocalScale(Engine::Vec3(1.0f));
}

std::shared_ptr<EntityData> Entity::DataFrom(const std::any& userData) {
  // any_cast needs the exact type: a shared_ptr to a subclass stored directly would give null
  // here.
  if (const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData)) return *data;
  return nullptr;
}

const EntityData* Entity::RecordOf(const Framework::Entity& entity) {
  const auto* logic = dynamic_cast<const Entity*>(&entity.GetLogic());
  return logic != nullptr ? logic->EntityDataRecord().get() : nullptr;
}

}  // namespace Zavrin
