#include "game/UI/UGuiGroupHelper.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace Zavrin {

void UGuiGroupHelper::Awake() {
  Engine::Object& object = GetObject();
  m_CachedCanvas = object.GetComponent<Engine::Canvas>();
  if (m_CachedCanvas == nullptr) m_CachedCanvas = &object.AddComponent<Engine::Canvas>();
  if (object.GetComponent<Engine::GraphicRaycaster>() == nullptr)
    object.AddComponent<Engine::GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
  ApplyDepth();
  if (auto* rect = GetObject().GetComponent<Engine::RectTransform>()) rect->StretchOverParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
  m_Depth = depth;
  ApplyDepth();
}

void UGuiGroupHelper::ApplyDepth() {
  // Before Awake (a helper added to an inactive object) there is no canvas to sort yet;
  // Start applies the depth then.
  if (m_CachedCanvas == nullptr) return;
  m_CachedCanvas->SetOverrideSorting(true);
  m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
}

}  // namespace Zavrin
