#include "engine/ui/UiScene.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

namespace {

// Pointers are aligned: drop the low bits, then spread the rest over the table.
std::size_t SlotOf(const Object* object, std::size_t mask) {
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object)) >> 4;
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

constexpr std::uint32_t WidgetKinds = ComponentKind::Canvas | ComponentKind::CanvasGroup |
                                      ComponentKind::RectTransform | ComponentKind::Graphic;

}  // namespace

void UiScene::Collect(const World& world) {
  m_Items.clear();
  m_NextBatch = 0;
  m_NextSequence = 0;
  if (m_World == &world && m_Version == world.GetHierarchyVersion()) {
    // Nothing made, destroyed, moved, switched on or off, nor any widget added or removed:
    // the live objects are the same, and roots without widgets would add nothing.
    for (const Object* root : m_WidgetRoots) Visit(*root, Context{}, false);
  } else {
    ClearLive(world.ObjectCount());
    m_WidgetRoots.clear();
    for (const Transform* root : world.RootTransforms()) {
      m_FoundWidget = false;
      Visit(root->GetObject(), Context{}, true);
      if (m_FoundWidget) m_WidgetRoots.push_back(&root->GetObject());
    }
    m_World = &world;
    m_Version = world.GetHierarchyVersion();
  }
  // Sequence numbers are unique, so this order is total and a plain sort keeps it stable.
  std::sort(m_Items.begin(), m_Items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
    return std::tie(a.sortingOrder, a.batch, a.sequence) < std::tie(b.sortingOrder, b.batch, b.sequence);
  });
}

void UiScene::ClearLive(std::size_t objectCount) {
  std::size_t wanted = 16;
  while (wanted < objectCount * 2) wanted *= 2;
  // Grown when the world outgrows it, shrunk only when it is far too big; otherwise a new
  // stamp empties every slot at once.
  if (m_Live.size() < wanted || m_Live.size() > wanted * 8 || m_Stamp == UINT32_MAX) {
    m_Live.assign(wanted, LiveSlot{});
    m_Stamp = 1;
  } else {
    ++m_Stamp;
  }
}

void UiScene::MarkLive(const Object& object) {
  const std::size_t mask = m_Live.size() - 1;
  std::size_t slot = SlotOf(&object, mask);
  while (m_Live[slot].stamp == m_Stamp && m_Live[slot].object != &object) slot = (slot + 1) & mask;
  m_Live[slot] = LiveSlot{&object, object.GetInstanceId(), m_Stamp};
}

void UiScene::Visit(const Object& object, Context context, bool full) {
  if (object.IsDestroyRequested() || !object.IsActiveInHierarchy()) return;
  if (full) MarkLive(object);

  RectTransform::Frame frame;
  if (object.HasComponentKind(WidgetKinds)) {
    m_FoundWidget = true;
    const Canvas* canvas = nullptr;
    object.ForEachComponent<Canvas>([&](const Canvas& c) {
      if (c.IsEnabled()) canvas = &c;
      return canvas == nullptr;
    });
    if (canvas != nullptr) {
      const bool root = context.batch < 0;
      if (root) context.scaleFactor = canvas->GetScaleFactor();
      if (root || canvas->GetOverrideSorting()) {
        context.sortingOrder = canvas->GetSortingOrder();
        context.batch = m_NextBatch++;
      }
      if (const auto* raycaster = object.GetComponent<GraphicRaycaster>())
        context.raycasts = raycaster->IsEnabled();
    }
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
      if (group.IsEnabled() && group.GetIgnoreParentGroups()) context.group = CanvasGroupState{};
      context.group.Apply(group);
      return true;
    });
    if (const auto* rect = object.GetComponent<RectTransform>()) {
      frame = rect->ComputeFrame(context.frame);
      context.frame = &frame;
    }
    if (context.batch >= 0 && context.frame != nullptr) {
      object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (!graphic.IsEnabled()) return true;
        const Rect& r = context.frame->rect;
        m_Items.push_back(UiDrawItem{&graphic, context.sortingOrder, context.batch, m_NextSequence++,
                                     context.group.alpha, context.group.blocksRaycasts && context.raycasts,
                                     Rect{r.min * context.scaleFactor, r.size * context.scaleFactor}});
        return true;
      });
    }
  }
  for (const Transform* child : object.GetTransform().GetChildren()) Visit(child->GetObject(), context, full);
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
  if (object == nullptr || m_Live.empty()) return false;
  const std::size_t mask = m_Live.size() - 1;
  for (std::size_t slot = SlotOf(object, mask); m_Live[slot].stamp == m_Stamp; slot = (slot + 1) & mask) {
    if (m_Live[slot].object == object) return m_Live[slot].instanceId == instanceId;
  }
  return false;
}

}  // namespace Engine
