#include "engine/ui/UiScene.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

void UiScene::Collect(const World& world) {
  m_Items.clear();
  m_Live.clear();
  m_NextBatch = 0;
  m_NextSequence = 0;
  for (const Transform* root : world.RootTransforms()) Visit(root->GetObject(), Context{});
  std::stable_sort(m_Items.begin(), m_Items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
    return std::tie(a.sortingOrder, a.batch, a.sequence) < std::tie(b.sortingOrder, b.batch, b.sequence);
  });
}

void UiScene::Visit(const Object& object, Context context) {
  if (object.IsDestroyRequested() || !object.IsActiveInHierarchy()) return;
  m_Live.emplace(&object, object.GetInstanceId());

  for (const Canvas* canvas : object.GetComponents<Canvas>()) {
    if (!canvas->IsEnabled()) continue;
    const bool root = context.batch < 0;
    if (root) context.scaleFactor = canvas->GetScaleFactor();
    if (root || canvas->GetOverrideSorting()) {
      context.sortingOrder = canvas->GetSortingOrder();
      context.batch = m_NextBatch++;
    }
    if (const auto* raycaster = object.GetComponent<GraphicRaycaster>())
      context.raycasts = raycaster->IsEnabled();
    break;
  }
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (group->IsEnabled() && group->GetIgnoreParentGroups()) context.group = CanvasGroupState{};
    context.group.Apply(*group);
  }
  RectTransform::Frame frame;
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    frame = rect->ComputeFrame(context.frame);
    context.frame = &frame;
  }
  if (context.batch >= 0 && context.frame != nullptr) {
    for (const auto& component : object.GetAllComponents()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (graphic == nullptr || !graphic->IsEnabled()) continue;
      const Rect& r = context.frame->rect;
      m_Items.push_back(UiDrawItem{graphic, context.sortingOrder, context.batch, m_NextSequence++,
                                   context.group.alpha, context.group.blocksRaycasts && context.raycasts,
                                   Rect{r.min * context.scaleFactor, r.size * context.scaleFactor}});
    }
  }
  for (const Transform* child : object.GetTransform().GetChildren()) Visit(child->GetObject(), context);
}

Graphic* UiScene::Raycast(const Vec2& screenPoint) const {
  for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
    // Checked again here: an earlier pointer's handler may have switched things off.
    if (!it->blocksRaycasts || !it->graphic->GetRaycastTarget() || !it->graphic->IsActiveAndEnabled())
      continue;
    if (it->screenRect.Contains(screenPoint)) return it->graphic;
  }
  return nullptr;
}

bool UiScene::IsLive(const Object* object, std::uint64_t instanceId) const {
  const auto it = m_Live.find(object);
  return it != m_Live.end() && it->second == instanceId;
}

}  // namespace Engine
