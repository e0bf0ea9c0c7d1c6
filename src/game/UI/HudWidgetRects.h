#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Graphic;
class Object;
class Transform;
}  // namespace Engine

namespace Zavrin {

/// The screen rectangles of the drawn widgets under a HUD's root, asked for every frame. The
/// HUD's tree keeps its shape while it is open and its widgets rarely move, so the tree is
/// walked once and each frame only checks what can change: which widgets are shown, each
/// widget's own layout fields and the root's frame. A widget is laid out again only when its
/// fields or a parent's frame changed; a changed tree is walked again. The rectangles are those
/// of this very frame, never older.
class HudWidgetRects {
 public:
  /// The rectangles (screen pixels) of the shown graphics below `root`, whose frame in canvas
  /// units is `rootFrame` and whose canvas has `scale` pixels per unit. `skipped` and what lies
  /// below it are left out, as is whatever a graphic covering the whole root is drawn over
  /// (a full-screen flash or panel hides everything behind it anyway). The reference holds until
  /// the next call.
  const std::vector<Engine::Rect>& Collect(const Engine::Transform& root,
                                           const Engine::RectTransform::Frame& rootFrame, float scale,
                                           const Engine::Object& skipped);

 private:
  /// The fields a widget's frame is computed from, besides its parent's frame.
  struct Layout {
    Engine::Vec2 anchorMin{0.0f};
    Engine::Vec2 anchorMax{0.0f};
    Engine::Vec2 pivot{0.0f};
    Engine::Vec2 position{0.0f};
    Engine::Vec2 sizeDelta{0.0f};
    Engine::Vec2 scale{0.0f};
    bool operator==(const Layout&) const = default;
  };
  static constexpr std::size_t NoParent = static_cast<std::size_t>(-1);
  /// One node below the root, in the tree's order (a node's subtree follows it).
  struct Node {
    std::uint64_t id = 0;           // the object's instance id, to see the tree change
    std::size_t parent = NoParent;  // index of the parent node (NoParent: the root)
    std::size_t childIndex = 0;     // which child of its parent it is
    std::size_t childCount = 0;
    std::size_t componentCount = 0;
    std::size_t end = 0;  // one past the last node of its subtree
    const Engine::Transform* transform = nullptr;
    const Engine::RectTransform* rect = nullptr;  // nullptr: a plain transform, laid out by its parent's
    const Engine::Graphic* graphic = nullptr;
    Layout layout;
    Engine::RectTransform::Frame frame;
    std::uint64_t stamp = 0;                        // changes whenever `frame` does
    std::uint64_t parentStamp = ~std::uint64_t{0};  // the parent's stamp `frame` was computed from
  };

  void Walk(const Engine::Transform& root, const Engine::Object& skipped);
  void AddSubtree(const Engine::Transform& node, std::size_t parent, std::size_t childIndex,
                  const Engine::Object& skipped);
  /// Whether node `index` is still the object it was when walked (its parent checked first).
  bool StillThere(std::size_t index, const Engine::Transform& root) const;
  /// False when the tree changed since it was walked: the caller walks it again.
  bool Gather(const Engine::Transform& root, const Engine::RectTransform::Frame& rootFrame, float scale);

  const Engine::Transform* _root = nullptr;
  const Engine::Object* _skipped = nullptr;
  std::size_t _rootChildCount = 0;
  std::vector<Node> _nodes;
  Engine::RectTransform::Frame _rootFrame;
  std::uint64_t _rootStamp = 0;
  std::uint64_t _lastStamp = 0;
  std::vector<Engine::Rect> _rects;
};

}  // namespace Zavrin
