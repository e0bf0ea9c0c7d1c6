/*
 * Collects the screen rectangles of shown graphics under a root from a cached, flat copy of the
 * tree. Collect calls Walk to rebuild that copy when the root or skipped object differs, or when
 * Gather finds the tree changed. Gather visits parents before children and recomputes a frame only
 * if the node's layout fields or its parent's stamp changed. Stamps come from one rising counter,
 * so a moved parent reaches its children in the same pass.
 */
#include "game/UI/HudWidgetRects.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Zavrin {

namespace {

// Allows one pixel of slack on each side: an outer span of 1 to 799 still covers 0 to 800.
bool Covers(const Engine::Rect& outer, const Engine::Rect& inner) {
  return outer.min.x <= inner.min.x + 1.0f && outer.min.y <= inner.min.y + 1.0f &&
         outer.Max().x >= inner.Max().x - 1.0f && outer.Max().y >= inner.Max().y - 1.0f;
}

bool SameFrame(const Engine::RectTransform::Frame& a, const Engine::RectTransform::Frame& b) {
  return a.rect == b.rect && a.scale == b.scale && a.localSize == b.localSize;
}

}  // namespace

const std::vector<Engine::Rect>& HudWidgetRects::Collect(const Engine::Transform& root,
                                                         const Engine::RectTransform::Frame& rootFrame,
                                                         float scale, const Engine::Object& skipped) {
  // A Gather that fails midway leaves a partial list, which the second run clears before it
  // starts.
  if (&root != _root || &skipped != _skipped || !Gather(root, rootFrame, scale)) {
    Walk(root, skipped);
    Gather(root, rootFrame, scale);
  }
  return _rects;
}

void HudWidgetRects::Walk(const Engine::Transform& root, const Engine::Object& skipped) {
  _nodes.clear();
  _root = &root;
  _skipped = &skipped;
  _rootChildCount = root.GetChildCount();
  for (std::size_t i = 0; i < _rootChildCount; ++i) AddSubtree(*root.GetChild(i), NoParent, i, skipped);
  // Every node is laid out on the first gathering.
  _rootStamp = ++_lastStamp;
}

// Appends the node, then its descendants depth first, so a subtree is the unbroken range from its
// index to `end`. A skipped object adds nothing, but its siblings keep their real child index,
// which StillThere passes to GetChild.
void HudWidgetRects::AddSubtree(const Engine::Transform& node, std::size_t parent, std::size_t childIndex,
                                const Engine::Object& skipped) {
  const Engine::Object& object = node.GetObject();
  if (&object == &skipped) return;
  const std::size_t index = _nodes.size();
  Node& added = _nodes.emplace_back();
  added.id = object.GetInstanceId();
  added.parent = parent;
  added.childIndex = childIndex;
  added.childCount = node.GetChildCount();
  added.componentCount = object.GetAllComponents().size();
  added.transform = &node;
  added.rect = object.GetComponent<Engine::RectTransform>();
  added.graphic = object.GetComponent<Engine::Graphic>();
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) AddSubtree(*node.GetChild(i), index, i, skipped);
  // Indexed afresh rather than through `added`: the recursive calls grow the vector, which can
  // move its elements and leave that reference dangling.
  _nodes[index].end = _nodes.size();
}

bool HudWidgetRects::StillThere(std::size_t index, const Engine::Transform& root) const {
  const Node& node = _nodes[index];
  // Reached through the parent (already checked this frame), never through a pointer kept from
  // an earlier frame: a widget destroyed since is never touched. Instance ids are never reused.
  const Engine::Transform& parent = node.parent == NoParent ? root : *_nodes[node.parent].transform;
  const Engine::Transform* live = parent.GetChild(node.childIndex);
  if (live == nullptr || live != node.transform) return false;
  const Engine::Object& object = live->GetObject();
  // A changed component count forces a new walk before the cached rect and graphic pointers are
  // used.
  return object.GetInstanceId() == node.id && live->GetChildCount() == node.childCount &&
         object.GetAllComponents().size() == node.componentCount;
}

bool HudWidgetRects::Gather(const Engine::Transform& root, const Engine::RectTransform::Frame& rootFrame,
                            float scale) {
  _rects.clear();
  // A child appended to the root matches no cached node, so this count is what reveals it.
  if (root.GetChildCount() != _rootChildCount) return false;
  if (!SameFrame(rootFrame, _rootFrame)) {
    // A resized canvas or a moved root: everything below is laid out again.
    _rootFrame = rootFrame;
    _rootStamp = ++_lastStamp;
  }
  const Engine::Rect screen{_rootFrame.rect.min * scale, _rootFrame.rect.size * scale};
  for (std::size_t i = 0; i < _nodes.size();) {
    if (!StillThere(i, root)) return false;
    Node& node = _nodes[i];
    // Hidden nodes keep their old frame and parentStamp; once shown again, the comparison below
    // still notices what changed meanwhile.
    if (!node.transform->GetObject().IsActiveInHierarchy()) {
      i = node.end;
      continue;
    }
    const bool top = node.parent == NoParent;
    const Engine::RectTransform::Frame& parentFrame = top ? _rootFrame : _nodes[node.parent].frame;
    const std::uint64_t parentStamp = top ? _rootStamp : _nodes[node.parent].stamp;
    if (node.rect == nullptr) {
      // Passes the parent's stamp on with its frame, so children still see a change from higher
      // up.
      node.frame = parentFrame;
      node.stamp = parentStamp;
    } else {
      const Engine::Vec3& localScale = node.transform->GetLocalScale();
      const Layout layout{node.rect->GetAnchorMin(), node.rect->GetAnchorMax(),
                          node.rect->GetPivot(),     node.rect->GetAnchoredPosition(),
                          node.rect->GetSizeDelta(), Engine::Vec2(localScale.x, localScale.y)};
      // A new node's parentStamp is all ones, unlike the small counter values, so its first visit
      // computes the frame.
      if (layout != node.layout || parentStamp != node.parentStamp) {
        node.frame = node.rect->ComputeFrame(&parentFrame);
        node.layout = layout;
        node.parentStamp = parentStamp;
        node.stamp = ++_lastStamp;
      }
    }
    if (node.graphic != nullptr && node.graphic->IsEnabled()) {
      const Engine::Rect rect{node.frame.rect.min * scale, node.frame.rect.size * scale};
      // Leaves out the covering graphic and its descendants; rectangles gathered before it stay in
      // the list.
      if (Covers(rect, screen)) {
        i = node.end;
        continue;
      }
      if (rect.size.x > 0.0f && rect.size.y > 0.0f) _rects.push_back(rect);
    }
    ++i;
  }
  return true;
}

}  // namespace Zavrin
