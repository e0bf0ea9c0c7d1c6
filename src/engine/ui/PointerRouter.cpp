/*
 * Compares each pointer with its record from the previous frame and turns the differences into
 * handler calls. Process runs Step for the listed pointers, then for tracked ones the input has
 * dropped. Step raycasts once, updates the hover list, then picks Press, Hold or Release from the
 * old and new pressed flags. Press chooses the up, click and drag targets that Hold and Release
 * work with. Step stores the position and pressed flag last, since everything before needs the old
 * values.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UiScene.h"

namespace Engine {
namespace {

Object* ParentOf(const Object& object) {
  Transform* parent = object.GetTransform().GetParent();
  return parent != nullptr ? &parent->GetObject() : nullptr;
}

// The handler interfaces do not derive from Component, so a dynamic_cast across the component's
// bases finds them. A disabled component does not count, which lets FindHandler move on to the
// parent.
template <class H>
bool HasHandler(const Object& object) {
  for (const auto& c : object.GetAllComponents()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) return true;
  }
  return false;
}

/// The nearest object at or above `start` with an H handler.
template <class H>
Object* FindHandler(Object* start) {
  for (Object* o = start; o != nullptr; o = ParentOf(*o)) {
    if (HasHandler<H>(*o)) return o;
  }
  return nullptr;
}

/// Calls `send` on every live H handler of `object`. Index loop: a handler may add components.
template <class H, class F>
void Send(Object* object, F&& send) {
  // Press passes null when nothing under the pointer handles presses.
  if (object == nullptr) return;
  const auto& components = object->GetAllComponents();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(c)) send(*handler);
  }
}

}  // namespace

void PointerRouter::Process(const InputState& input, const UiScene& scene) {
  for (const PointerState& pointer : input.GetPointers()) {
    auto it = std::find_if(m_Tracked.begin(), m_Tracked.end(),
                           [&](const Tracked& t) { return t.id == pointer.id; });
    if (it == m_Tracked.end()) {
      m_Tracked.push_back(Tracked{});
      it = std::prev(m_Tracked.end());
      it->id = pointer.id;
      // Starting at the current position makes the first delta zero; pressed stays false, so a
      // pointer first seen already down still goes through Press.
      it->position = pointer.position;
    }
    Step(*it, pointer, true, scene);
  }
  // A pointer the input no longer lists was lifted (a finger) or left (the mouse).
  for (Tracked& tracked : m_Tracked) {
    if (input.FindPointer(tracked.id) == nullptr) {
      Step(tracked, PointerState{tracked.id, tracked.position, false, tracked.button}, false, scene);
    }
  }
  std::erase_if(m_Tracked, [&](const Tracked& t) { return input.FindPointer(t.id) == nullptr; });
}

void PointerRouter::Step(Tracked& tracked, const PointerState& now, bool present, const UiScene& scene) {
  const Vec2& position = now.position;
  const bool pressed = now.pressed;
  // The button is fixed when the press starts; a different one reported during the hold does not
  // change the events.
  if (pressed && !tracked.pressed) tracked.button = now.button;
  PointerEventData event;
  event.button = tracked.button;
  event.pointerId = tracked.id;
  event.position = position;
  event.delta = position - tracked.position;
  event.pressPosition = tracked.pressPosition;
  event.dragging = tracked.dragging;
  Graphic* graphic = scene.Raycast(position);
  Object* hit = graphic != nullptr ? &graphic->GetObject() : nullptr;
  event.hit = hit;

  Hover(tracked, hit, event, scene);
  if (pressed && !tracked.pressed) {
    Press(tracked, hit, event);
  } else if (pressed) {
    Hold(tracked, event, scene);
  } else if (tracked.pressed) {
    Release(tracked, hit, event, scene);
  }
  // A null hit empties the hover list, so the exits of a lifted pointer come after its up and
  // click.
  if (!present) Hover(tracked, nullptr, event, scene);
  tracked.position = position;
  tracked.pressed = pressed;
}

void PointerRouter::Hover(Tracked& tracked, Object* hit, const PointerEventData& event,
                          const UiScene& scene) {
  std::vector<Ref> now;
  // Moving from a button's label to the button itself leaves the button and its ancestors in both
  // lists, so only the label gets an exit and nothing is entered again.
  for (Object* o = hit; o != nullptr; o = ParentOf(*o)) now.push_back(Ref{o, o->GetInstanceId()});
  const auto contains = [](const std::vector<Ref>& refs, const Ref& ref) {
    return std::any_of(refs.begin(), refs.end(),
                       [&](const Ref& r) { return r.object == ref.object && r.id == ref.id; });
  };
  for (const Ref& old : tracked.hovered) {
    if (!contains(now, old) && scene.IsLive(old.object, old.id)) {
      Send<PointerExitHandler>(old.object, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    }
  }
  for (const Ref& ref : now) {
    if (!contains(tracked.hovered, ref)) {
      Send<PointerEnterHandler>(ref.object, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
  }
  tracked.hovered = std::move(now);
}

void PointerRouter::Press(Tracked& tracked, Object* hit, const PointerEventData& event) {
  const auto ref = [](Object* o) { return Ref{o, o != nullptr ? o->GetInstanceId() : 0}; };
  tracked.pressPosition = event.position;
  tracked.dragging = false;
  tracked.eligibleForClick = true;
  Object* down = FindHandler<PointerDownHandler>(hit);
  Object* click = FindHandler<PointerClickHandler>(hit);
  // Without a down handler the click target still hears the release.
  tracked.press = ref(down != nullptr ? down : click);
  tracked.click = ref(click);
  tracked.drag = ref(FindHandler<DragHandler>(hit));
  // The event was filled before this press was recorded, so its pressPosition still belongs to the
  // previous press.
  PointerEventData pressEvent = event;
  pressEvent.pressPosition = event.position;
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(pressEvent); });
}

void PointerRouter::Hold(Tracked& tracked, PointerEventData& event, const UiScene& scene) {
  if (!scene.IsLive(tracked.drag.object, tracked.drag.id)) return;
  Object* drag = tracked.drag.object;
  if (!tracked.dragging) {
    // Distance is measured from the press point, so slow movement adds up. With a threshold of 5,
    // a move of (3, 4) has length 5 and starts the drag; (3, 3), about 4.2, does not.
    if (glm::length(event.position - tracked.pressPosition) < dragThreshold) return;
    tracked.dragging = true;
    event.dragging = true;
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
    // Dragging something other than what was pressed cancels the press (a list scrolled
    // from one of its buttons does not click the button).
    if (tracked.press.object != drag) {
      if (scene.IsLive(tracked.press.object, tracked.press.id)) {
        Send<PointerUpHandler>(tracked.press.object, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
      }
      tracked.press = Ref{};
      tracked.eligibleForClick = false;
    }
  } else if (event.delta == Vec2(0.0f)) {
    return;
  }
  // The frame that starts a drag sends OnBeginDrag and then OnDrag; later frames get here only if
  // the pointer moved.
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(event); });
}

void PointerRouter::Release(Tracked& tracked, Object* hit, const PointerEventData& event,
                            const UiScene& scene) {
  if (scene.IsLive(tracked.press.object, tracked.press.id)) {
    Send<PointerUpHandler>(tracked.press.object, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  }
  // The click handler is searched again from the current hit, so pressing a button's label and
  // releasing on its background both resolve to the button.
  const bool sameTarget = tracked.click.object != nullptr &&
                          scene.IsLive(tracked.click.object, tracked.click.id) &&
                          FindHandler<PointerClickHandler>(hit) == tracked.click.object;
  // A drag handled by the pressed object itself leaves eligibleForClick set, so it can still end
  // in a click.
  if (tracked.eligibleForClick && sameTarget) {
    Send<PointerClickHandler>(tracked.click.object, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
  if (tracked.dragging && scene.IsLive(tracked.drag.object, tracked.drag.id)) {
    Send<DragHandler>(tracked.drag.object, [&](DragHandler& h) { h.OnEndDrag(event); });
  }
  tracked.press = tracked.click = tracked.drag = Ref{};
  tracked.dragging = false;
  tracked.eligibleForClick = false;
}

}  // namespace Engine
