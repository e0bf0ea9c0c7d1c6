#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroupState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawItem.h"

namespace Engine {

class Graphic;
class Object;
class World;

/// A snapshot of the UI taken once per frame: the graphics in drawing order and which
/// objects are alive. Pointers in it are valid until the end of the frame.
class UiScene {
 public:
  /// Walks the active objects of `world` (everything but destroyed or inactive subtrees).
  /// While the world's hierarchy has not changed since the last walk of this snapshot, the
  /// objects known live stay as they were and only the roots with widgets are walked again.
  void Collect(const World& world);

  /// Back to front: canvases by sorting order, then hierarchy order.
  const std::vector<UiDrawItem>& GetDrawItems() const { return m_Items; }
  /// The topmost graphic under a screen point that may be hit: enabled, raycast target,
  /// on an active object, not under a canvas group that blocks raycasts nor on a canvas whose
  /// raycaster is switched off. nullptr: none.
  Graphic* Raycast(const Vec2& screenPoint) const;

  /// Whether `object` (which may be a stale pointer) is the live, active object that had
  /// `instanceId` when the snapshot was taken. Never dereferences a stale pointer.
  bool IsLive(const Object* object, std::uint64_t instanceId) const;

 private:
  struct Context {
    const RectTransform::Frame* frame = nullptr;
    CanvasGroupState group;
    int sortingOrder = 0;
    int batch = -1;  // -1: not under a canvas
    float scaleFactor = 1.0f;
    bool raycasts = true;  // the canvas' raycaster (or the nearest one above) is enabled
  };
  void Visit(const Object& object, Context context, bool full);
  void ClearLive(std::size_t objectCount);
  void MarkLive(const Object& object);

  // The objects the walk reached, in an open-addressed table at most half full whose slots
  // count only when stamped by the current walk: its storage stays from frame to frame, so a
  // snapshot of a world that keeps its size allocates nothing and clears nothing, and a
  // lookup never dereferences the key.
  struct LiveSlot {
    const Object* object = nullptr;
    std::uint64_t instanceId = 0;
    std::uint32_t stamp = 0;
  };
  std::vector<UiDrawItem> m_Items;
  std::vector<LiveSlot> m_Live;
  std::uint32_t m_Stamp = 0;
  // What the last full walk saw: of which world, at which hierarchy version, and the roots
  // whose subtrees hold a widget (the only ones that add draw items).
  const World* m_World = nullptr;
  std::uint64_t m_Version = 0;
  std::vector<const Object*> m_WidgetRoots;
  bool m_FoundWidget = false;
  int m_NextBatch = 0;
  int m_NextSequence = 0;
};

}  // namespace Engine
