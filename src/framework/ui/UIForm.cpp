#include "framework/ui/UIForm.h"

#include "framework/ui/UIManager.h"

namespace Framework {

void UIForm::OnDestroy() {
  // Destroyed behind the manager's back (or the world is closing): the manager must forget
  // the form before its pointers dangle.
  if (m_Manager != nullptr) m_Manager->OnFormDestroyed(*this);
}

}  // namespace Framework
