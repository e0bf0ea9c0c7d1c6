/*
 * Builds a hidden frame of four bars in Awake, then in each LateUpdate shows or hides it as the UI
 * navigator says and fits it around the focused control. The bars are anchored to the frame's
 * edges, so only the frame's own rectangle is moved and sized.
 */
#include "game/UI/FocusFrame.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace Zavrin {

namespace {

constexpr Engine::Vec4 FrameColour{1.0f, 0.84f, 0.29f, 1.0f};

/// One side of the frame: a bar along an edge of the frame's rectangle.
void AddBar(Engine::World& world, Engine::Object& frame, const char* name, Engine::Vec2 anchorMin,
            Engine::Vec2 anchorMax, Engine::Vec2 offsetMin, Engine::Vec2 offsetMax) {
  Engine::Object& bar = world.CreateObject(name, &frame);
  auto& rect = bar.AddComponent<Engine::RectTransform>();
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
  auto& image = bar.AddComponent<Engine::Image>();
  image.SetColor(FrameColour);
  // Keeps the bars from catching pointer events meant for the controls beneath them.
  image.SetRaycastTarget(false);
}

}  // namespace

void FocusFrame::Awake() {
  Engine::World& world = GetWorld();
  m_Frame = &world.CreateObject("Focus Frame", &GetObject());
  auto& canvas = m_Frame->AddComponent<Engine::Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(SortingOrder);
  m_FrameRect = m_Frame->GetComponent<Engine::RectTransform>();
  // With anchors and pivot at 0 the anchored position is the distance between the parent's and the
  // frame's min corners, and the size delta is the full size; LateUpdate counts on both.
  m_FrameRect->SetAnchorMin(Engine::Vec2(0.0f));
  m_FrameRect->SetAnchorMax(Engine::Vec2(0.0f));
  m_FrameRect->SetPivot(Engine::Vec2(0.0f));
  const float t = Thickness;
  AddBar(world, *m_Frame, "Bottom", {0, 0}, {1, 0}, {0, 0}, {0, t});
  AddBar(world, *m_Frame, "Top", {0, 1}, {1, 1}, {0, -t}, {0, 0});
  // The side bars stop t short of both ends, so they meet the bottom and top bars without
  // overlapping at the corners.
  AddBar(world, *m_Frame, "Left", {0, 0}, {0, 1}, {0, t}, {t, -t});
  AddBar(world, *m_Frame, "Right", {1, 0}, {1, 1}, {-t, t}, {0, -t});
  m_Frame->SetActive(false);
}

void FocusFrame::LateUpdate() {
  const Engine::UISystem* ui = GetWorld().FindSystem<Engine::UISystem>();
  const Engine::UiNavigator* navigator = ui != nullptr ? &ui->GetNavigator() : nullptr;
  const bool shown = navigator != nullptr && navigator->IsShown();
  if (m_Frame->IsActiveSelf() != shown) m_Frame->SetActive(shown);
  if (!shown) return;
  const auto* target = navigator->GetFocused()->GetObject().GetComponent<Engine::RectTransform>();
  const auto* parent = m_FrameRect->GetParentRect();
  if (target == nullptr || parent == nullptr) return;
  // Both rectangles in the root canvas' units: the frame sits in its parent's, offset by it.
  const Engine::Rect around = target->GetWorldRect();
  const Engine::Rect inside = parent->GetWorldRect();
  // The margin is 5 + 4 = 9 units a side: a control at x 100, 200 wide, in a parent starting at 20
  // gives a frame at 71, 218 wide.
  m_FrameRect->SetAnchoredPosition(around.min - inside.min - Engine::Vec2(Gap + Thickness));
  m_FrameRect->SetSizeDelta(around.size + Engine::Vec2(2.0f * (Gap + Thickness)));
}

}  // namespace Zavrin
