#include "engine/ui/UiNavigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScene.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {

namespace {

constexpr std::string_view PressNames[] = {NavigationButtons::Up,     NavigationButtons::Down,
                                           NavigationButtons::Left,   NavigationButtons::Right,
                                           NavigationButtons::Submit, NavigationButtons::Cancel};

Vec2 CenterOf(const Object& object) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect != nullptr ? rect->GetScreenRect().Center() : Vec2(0.0f);
}

/// The nearest Selectable on `object` or above it.
const Selectable* OwningSelectable(const Object& object) {
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    if (const auto* selectable = t->GetObject().GetComponent<Selectable>()) return selectable;
  }
  return nullptr;
}

/// Whether the middle of `object` takes a touch for `object` itself (or its subtree).
bool TouchReaches(const Object& object, const UiScene& scene) {
  const Graphic* hit = scene.Raycast(CenterOf(object));
  return hit != nullptr && hit->GetObject().GetTransform().IsChildOf(object.GetTransform());
}

std::vector<Selectable*> Reachable(const World& world, const UiScene& scene) {
  std::vector<Selectable*> found;
  for (Selectable* selectable : world.FindComponents<Selectable>()) {
    if (UiNavigator::IsReachable(*selectable, scene)) found.push_back(selectable);
  }
  return found;
}

int SortingOrderOf(const Selectable& selectable) {
  const Canvas* canvas = selectable.GetObject().GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->GetEffectiveSortingOrder() : 0;
}

/// Where the focus starts: on the canvas that draws on top (a dialog's, not the screen's under
/// it), its default button, else its first control in hierarchy order.
Selectable* StartingControl(const std::vector<Selectable*>& candidates) {
  Selectable* first = nullptr;
  bool firstIsDefault = false;
  for (Selectable* candidate : candidates) {
    const auto* button = dynamic_cast<const Button*>(candidate);
    const bool isDefault = button != nullptr && button->IsDefault();
    const bool higher = first == nullptr || SortingOrderOf(*candidate) > SortingOrderOf(*first);
    const bool sameCanvasDefault = first != nullptr && isDefault && !firstIsDefault &&
                                   SortingOrderOf(*candidate) == SortingOrderOf(*first);
    if (higher || sameCanvasDefault) {
      first = candidate;
      firstIsDefault = isDefault;
    }
  }
  return first;
}

bool IsDefaultButton(const Selectable* selectable) {
  const auto* button = dynamic_cast<const Button*>(selectable);
  return button != nullptr && button->IsDefault();
}

bool AStickIsInReach(const World& world, const UiScene& scene) {
  for (const VirtualJoystick* stick : world.FindComponents<VirtualJoystick>()) {
    if (stick->IsActiveAndEnabled() && TouchReaches(stick->GetObject(), scene)) return true;
  }
  return false;
}

}  // namespace

bool UiNavigator::IsReachable(const Selectable& selectable, const UiScene& scene) {
  if (!selectable.IsInteractable()) return false;
  const Graphic* hit = scene.Raycast(CenterOf(selectable.GetObject()));
  return hit != nullptr && OwningSelectable(hit->GetObject()) == &selectable;
}

void UiNavigator::SetFocused(Selectable* selectable) {
  m_Focused = selectable;
  m_FocusedObject = selectable != nullptr ? &selectable->GetObject() : nullptr;
  m_FocusedInstance = selectable != nullptr ? selectable->GetObject().GetInstanceId() : 0;
}

void UiNavigator::Process(World& world, const InputState& input, const UiScene& scene) {
  // A focus whose object went away, or that a finger could not press now, is dropped.
  if (m_Focused != nullptr &&
      (!scene.IsLive(m_FocusedObject, m_FocusedInstance) || !IsReachable(*m_Focused, scene))) {
    SetFocused(nullptr);
  }
  bool pointerHeld = false;
  for (const PointerState& pointer : input.GetPointers()) pointerHeld = pointerHeld || pointer.pressed;
  if (pointerHeld && !m_PointerHeld) {
    m_Shown = false;
    m_Waiting.clear();  // the player has gone over to the pointer
  }
  m_PointerHeld = pointerHeld;

  const double now = world.GetTime().unscaledTime;
  while (!m_Waiting.empty() && now - m_Waiting.front().since > PressWaitSeconds) m_Waiting.pop_front();
  for (int i = 0; i < PressCount; ++i) {
    const bool held = input.GetButton(PressNames[i]);
    if (held && !m_Held[i]) {
      if (m_Waiting.size() == MaxWaitingPresses) m_Waiting.pop_front();
      m_Waiting.push_back({static_cast<Press>(i), now});
    }
    m_Held[i] = held;
  }
  if (m_Waiting.empty()) return;
  // Covered or not there yet: the presses wait for a control a finger could press.
  if (!AStickIsInReach(world, scene) && Reachable(world, scene).empty()) return;
  const Press press = m_Waiting.front().press;
  m_Waiting.pop_front();
  Handle(world, scene, press);
}

void UiNavigator::Handle(World& world, const UiScene& scene, Press press) {
  if (press == Cancel) {
    PressWayBack(world, scene);
    return;
  }
  if (AStickIsInReach(world, scene)) return;  // the directions steer the creature

  if (m_Focused == nullptr || !m_Shown) {
    // The first press shows where the focus is; Enter on the screen's default presses it too.
    if (m_Focused == nullptr) SetFocused(StartingControl(Reachable(world, scene)));
    m_Shown = m_Focused != nullptr;
    if (press == Submit && IsDefaultButton(m_Focused)) Activate();
    return;
  }
  if (press == Submit) {
    Activate();
    return;
  }
  const Vec2 direction = press == Up     ? Vec2(0, 1)
                         : press == Down ? Vec2(0, -1)
                         : press == Left ? Vec2(-1, 0)
                                         : Vec2(1, 0);
  if (auto* slider = dynamic_cast<Slider*>(m_Focused); slider != nullptr && direction.y == 0.0f) {
    slider->SetValue(slider->GetValue() +
                     (slider->GetMaxValue() - slider->GetMinValue()) * 0.1f * direction.x);
    return;
  }
  Move(world, scene, direction);
}

void UiNavigator::Move(World& world, const UiScene& scene, Vec2 direction) {
  const Vec2 from = CenterOf(m_Focused->GetObject());
  const std::vector<Selectable*> reachable = Reachable(world, scene);
  // The nearest control within a cone of that way, `spread` being how far to the side it may lie
  // for each unit ahead (1 is 45 degrees).
  const auto nearestWithin = [&](float spread) -> Selectable* {
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : reachable) {
      if (candidate == m_Focused) continue;
      const Vec2 offset = CenterOf(candidate->GetObject()) - from;
      const float along = offset.x * direction.x + offset.y * direction.y;
      const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
      if (along <= 1.0f || across > spread * along) continue;
      // Straight ahead beats nearer but far to the side.
      const float score = along + 2.0f * across;
      if (score < bestScore) {
        bestScore = score;
        best = candidate;
      }
    }
    return best;
  };
  // Two buttons set either side of a card's line (the level form's back and enter under its middle
  // card) lie just outside 45 degrees: a wider cone then, so a press that way is never lost.
  Selectable* best = nearestWithin(1.0f);
  if (best == nullptr) best = nearestWithin(2.0f);
  if (best != nullptr) SetFocused(best);
}

void UiNavigator::Activate() {
  if (auto* button = dynamic_cast<Button*>(m_Focused)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(m_Focused)) {
    toggle->SetIsOn(!toggle->IsOn());
  }
}

bool UiNavigator::PressWayBack(World& world, const UiScene& scene) {
  Button* back = nullptr;
  for (Button* button : world.FindComponents<Button>()) {
    if (button->IsCancel() && IsReachable(*button, scene)) back = button;  // the last is the topmost
  }
  return back != nullptr && back->Click();
}

}  // namespace Engine
