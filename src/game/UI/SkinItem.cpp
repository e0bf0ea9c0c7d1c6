#include "game/UI/SkinItem.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AdComponent.h"
#include "game/UI/LevelForm.h"

namespace Zavrin {

void SkinItem::Awake() {
  // The third entry has sibling index 2 and so gets level 9003. This comes before the button
  // check, so an entry without a lock button still has its level.
  m_Level = FirstLevel + GetTransform().GetSiblingIndex();
  Engine::Object* lock = LockGo();
  auto* button = lock != nullptr ? lock->GetComponent<Engine::Button>() : nullptr;
  if (button == nullptr) {
    Framework::Log::Error("SkinItem '{0}' has no '{1}' child with a Button: its level can not be unlocked.",
                          GetObject().GetName(), LockName);
    return;
  }
  button->OnClick().AddListener([this] { OnLockClicked(); });
}

void SkinItem::OnLockClicked() {
  // The unlock is stored by the level form this entry shows on, so its video pays while that is open.
  const auto* form = GetObject().GetComponentInParent<LevelForm>();
  GameEntry::Ad().ShowRewardedVideoAd({std::to_string(Level())},
                                      form != nullptr ? form->WhileOpen() : std::function<bool()>());
}

Engine::Object* SkinItem::LockGo() {
  // Only a found overlay is kept; after a failed search the next call looks again.
  if (m_LockGo == nullptr) {
    Engine::Transform* lock = GetTransform().Find(LockName);
    m_LockGo = lock != nullptr ? &lock->GetObject() : nullptr;
  }
  return m_LockGo;
}

Engine::RawImage* SkinItem::DynamicSkinRawImage() {
  if (_dynamicSkinRawImage == nullptr)
    _dynamicSkinRawImage = GetObject().GetComponentInChildren<Engine::RawImage>(true);
  return _dynamicSkinRawImage;
}

int SkinItem::Level() {
  // An entry that was never active has not counted its place yet.
  if (m_Level == 0) m_Level = FirstLevel + GetTransform().GetSiblingIndex();
  return m_Level;
}

void SkinItem::SetLockState(bool isOpen) {
  if (Engine::Object* lock = LockGo()) lock->SetActive(!isOpen);
}

}  // namespace Zavrin
