#include "engine/core/ObjectRef.h"

#include "engine/core/Transform.h"

namespace Engine {

ObjectRef::ObjectRef(Object* object) : m_Object(object) {
  if (object == nullptr) return;
  const ObjectLifeWatch* watch = object->GetComponent<ObjectLifeWatch>();
  if (watch == nullptr) watch = &object->AddComponent<ObjectLifeWatch>();
  m_Alive = watch->GetAliveFlag();
  // A watch added while the object's components are being destroyed would never be told.
  if (object->IsDestroyRequested()) m_Alive = std::make_shared<const bool>(false);
}

Object* ObjectRef::Get() const {
  if (m_Alive == nullptr || !*m_Alive || m_Object->IsDestroyRequested()) return nullptr;
  return m_Object;
}

Transform* ObjectRef::GetTransform() const {
  Object* object = Get();
  return object != nullptr ? &object->GetTransform() : nullptr;
}

}  // namespace Engine
