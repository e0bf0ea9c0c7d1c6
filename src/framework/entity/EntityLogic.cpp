/*
 * Forwards each call to one of two sources: id, asset, group and availability come from the
 * manager's record, visibility and name from the object. The record getters dereference m_Entity,
 * which is still null during construction.
 */
#include "framework/entity/EntityLogic.h"

#include "engine/core/Object.h"
#include "framework/entity/Entity.h"

namespace Framework {

int EntityLogic::GetId() const { return m_Entity->GetId(); }
const std::string& EntityLogic::GetEntityAssetName() const { return m_Entity->GetEntityAssetName(); }
EntityGroup& EntityLogic::GetEntityGroup() const { return m_Entity->GetEntityGroup(); }
bool EntityLogic::IsAvailable() const { return m_Entity->IsAvailable(); }
bool EntityLogic::IsVisible() const { return GetObject().IsActiveSelf(); }
void EntityLogic::SetVisible(bool visible) { GetObject().SetActive(visible); }
const std::string& EntityLogic::GetName() const { return GetObject().GetName(); }
void EntityLogic::SetName(std::string name) { GetObject().SetName(std::move(name)); }

}  // namespace Framework
