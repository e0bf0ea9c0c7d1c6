#include "game/UI/HudHomePointer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Entity/HomeEntry.h"

namespace Zavrin {

namespace {

Engine::Rect MarkerAt(Engine::Vec2 middle, Engine::Vec2 size) { return {middle - size * 0.5f, size}; }

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  const Engine::Vec2 aMax = a.Max();
  const Engine::Vec2 bMax = b.Max();
  return a.min.x < bMax.x && b.min.x < aMax.x && a.min.y < bMax.y && b.min.y < aMax.y;
}

/// `middle` moved so that a marker of `size` lies inside `screen` (centred where it can not fit).
Engine::Vec2 OntoScreen(Engine::Vec2 middle, Engine::Vec2 size, const Engine::Rect& screen) {
  const Engine::Vec2 low = screen.min + size * 0.5f;
  const Engine::Vec2 high = screen.Max() - size * 0.5f;
  for (int axis = 0; axis < 2; ++axis) {
    middle[axis] =
        low[axis] > high[axis] ? screen.Center()[axis] : std::clamp(middle[axis], low[axis], high[axis]);
  }
  return middle;
}

}  // namespace

void HudHomePointer::SetShown(bool shown) {
  if (_homeTransform != nullptr) _homeTransform->GetObject().SetActive(shown);
}

void HudHomePointer::Update(Engine::World& world) {
  if (_homeTransform == nullptr) return;
  Engine::Object& pointer = _homeTransform->GetObject();
  if (!_homePoint) _homePoint = Engine::ObjectRef(world.FindWithTag(HomeEntryTag));
  Engine::Object* home = _homePoint.Get();
  if (home == nullptr) {
    pointer.SetActive(false);
    return;
  }
  if (!pointer.IsActiveSelf() && !HomeEntry::IsEnterRoom) pointer.SetActive(true);
  // A hidden marker is not drawn: it is placed again once it shows.
  if (!pointer.IsActiveInHierarchy()) return;
  const Engine::Camera* camera = Engine::Camera::GetMain(world);
  if (camera == nullptr) return;
  // Above the door's top edge (the door is a unit quad scaled to its size), so the marker
  // never hides the door and its opening animation.
  const Engine::Transform& door = home->GetTransform();
  const Engine::Vec3 top = door.GetPosition() + door.Up() * (0.5f * door.GetLossyScale().y);
  const Engine::Vec3 screen = camera->WorldToScreenPoint(top);
  if (screen.z <= 0.0f) return;
  const Engine::Transform* hud = pointer.GetTransform().GetParent();
  const auto* hudRect = hud != nullptr ? hud->GetObject().GetComponent<Engine::RectTransform>() : nullptr;
  if (hudRect == nullptr) {
    const Engine::Vec2 size = _homeTransform->GetScreenRect().size;
    _homeTransform->SetScreenPosition(Wanted(screen, size));
    return;
  }
  // The HUD's frame is found once and the marker and its neighbours are laid out from it.
  const Engine::RectTransform::Frame hudFrame = hudRect->GetWorldFrame();
  const float scale = hudRect->GetCanvasScaleFactor();
  const Engine::Vec2 size = _homeTransform->ComputeFrame(&hudFrame).rect.size * scale;
  const Engine::Rect hudScreen{hudFrame.rect.min * scale, hudFrame.rect.size * scale};
  _homeTransform->SetScreenPosition(
      ClearSpot(Wanted(screen, size), size, hudScreen, _widgets.Collect(*hud, hudFrame, scale, pointer)));
}

Engine::Vec2 HudHomePointer::Wanted(const Engine::Vec3& doorTop, Engine::Vec2 size) {
  return {doorTop.x, doorTop.y + 0.5f * size.y * (1.0f + MarginOfHalf)};
}

Engine::Vec2 HudHomePointer::ClearSpot(Engine::Vec2 wanted, Engine::Vec2 size, const Engine::Rect& screen,
                                       const std::vector<Engine::Rect>& keepClear) {
  const Engine::Vec2 start = OntoScreen(wanted, size, screen);
  const auto isClear = [&](Engine::Vec2 middle) {
    const Engine::Rect marker = MarkerAt(middle, size);
    return std::none_of(keepClear.begin(), keepClear.end(),
                        [&](const Engine::Rect& r) { return Overlap(marker, r); });
  };
  if (isClear(start)) return start;
  // Out from under each widget it overlaps, each way, and once more from there (out of a
  // button into its neighbour, then past that); the nearest clear spot wins.
  const Engine::Vec2 half = size * 0.5f + Engine::Vec2(ClearancePixels);
  const auto outOf = [&](Engine::Vec2 from, const Engine::Rect& r, std::vector<Engine::Vec2>& into) {
    const Engine::Vec2 max = r.Max();
    for (const Engine::Vec2& moved :
         {Engine::Vec2(from.x, max.y + half.y), Engine::Vec2(from.x, r.min.y - half.y),
          Engine::Vec2(r.min.x - half.x, from.y), Engine::Vec2(max.x + half.x, from.y)}) {
      into.push_back(OntoScreen(moved, size, screen));
    }
  };
  std::vector<Engine::Vec2>& candidates = _candidates;
  candidates.clear();
  for (const Engine::Rect& r : keepClear) {
    if (Overlap(MarkerAt(start, size), r)) outOf(start, r, candidates);
  }
  for (std::size_t round = 0, end = candidates.size(); round < end; ++round) {
    const Engine::Vec2 from = candidates[round];
    for (const Engine::Rect& r : keepClear) {
      if (Overlap(MarkerAt(from, size), r)) outOf(from, r, candidates);
    }
  }
  Engine::Vec2 best = start;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Engine::Vec2& candidate : candidates) {
    const Engine::Vec2 offset = candidate - start;
    const float distance = offset.x * offset.x + offset.y * offset.y;
    if (distance < bestDistance && isClear(candidate)) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

}  // namespace Zavrin
