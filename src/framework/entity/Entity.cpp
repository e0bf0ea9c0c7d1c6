#include "framework/entity/Entity.h"

#include "framework/entity/EntityManager.h"

namespace Framework {

void Entity::OnDestroy() {
  // Someone destroyed the object behind the manager's back (or the world is closing): the
  // manager must forget the instance before its pointers dangle.
  if (m_Manager != nullptr) m_Manager->OnInstanceDestroyed(*this);
}

}  // namespace Framework
