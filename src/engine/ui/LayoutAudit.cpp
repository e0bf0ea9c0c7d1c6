/*
 * Checks a laid-out object tree for widgets that are cut off, overlapping or too small to read. A
 * depth-first walk numbers the objects it visits and gathers controls, texts and touch surfaces;
 * items wholly under a later surface are then dropped, and the audit compares what remains with
 * the screen and with each other. The visiting number stands for drawing order throughout, so a
 * higher one counts as drawn on top.
 */
#include "engine/ui/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {

namespace {

bool IsControl(const Object& object) {
  bool found = false;
  // The lambda answers false once it meets an enabled one, since a later disabled one would set
  // found back to false.
  object.ForEachComponent<Selectable>([&](Selectable& s) { return !(found = s.IsEnabled()); });
  if (!found)
    object.ForEachComponent<ControlButton>([&](ControlButton& c) { return !(found = c.IsEnabled()); });
  if (!found)
    object.ForEachComponent<VirtualJoystick>([&](VirtualJoystick& j) { return !(found = j.IsEnabled()); });
  return found;
}

/// A surface that takes touches: whatever it covers and was drawn before it is out of reach.
bool IsTouchSurface(const Object& object) {
  const Image* image = object.GetComponent<Image>();
  return image != nullptr && image->IsEnabled() && image->GetRaycastTarget();
}

bool Contains(const Rect& outer, const Rect& inner, float tolerance) {
  return inner.min.x >= outer.min.x - tolerance && inner.min.y >= outer.min.y - tolerance &&
         inner.Max().x <= outer.Max().x + tolerance && inner.Max().y <= outer.Max().y + tolerance;
}

bool Overlap(const Rect& a, const Rect& b, float tolerance) {
  const Vec2 low = glm::max(a.min, b.min);
  const Vec2 high = glm::min(a.Max(), b.Max());
  return high.x - low.x > tolerance && high.y - low.y > tolerance;
}

std::string Describe(const Rect& rect) {
  std::ostringstream out;
  out << std::lround(rect.min.x) << "," << std::lround(rect.min.y) << " " << std::lround(rect.size.x) << "x"
      << std::lround(rect.size.y);
  return out.str();
}

struct Surface {
  const Object* object;
  Rect rect;
  int order;
};

// itemOrder runs parallel to items only until DropCovered shortens items, so that call comes once,
// after the whole walk.
struct Walk {
  const LayoutAuditRules& rules;
  std::vector<LayoutItem> items;
  std::vector<int> itemOrder;  // drawing order of each item's object
  std::vector<Surface> surfaces;
  int order = 0;

  void Visit(const Object& object, const std::string& path, bool insideControl) {
    if (!object.IsActiveInHierarchy()) return;
    const auto& skipped = rules.skippedNames;
    // Returning here prunes the whole subtree, so its surfaces cannot cover anything either.
    if (std::find(skipped.begin(), skipped.end(), object.GetName()) != skipped.end()) return;
    const int here = order++;
    const bool control = IsControl(object);
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
      const Text* text = object.GetComponent<Text>();
      if (insideControl) {
        // A control's label and look belong to the control.
      } else if (control) {
        items.push_back({&object, path, LayoutItem::Kind::Control, rect->GetScreenRect(), 0.0f});
        itemOrder.push_back(here);
      } else if (text != nullptr && text->IsEnabled() && !text->GetText().empty()) {
        // Font size 20 at canvas scale 1.5 and world scale 0.5 gives 15 pixels; the absolute value
        // keeps a flipped text's size positive.
        const float pixels = static_cast<float>(text->GetFontSize()) * rect->GetCanvasScaleFactor() *
                             std::abs(rect->GetWorldFrame().scale.y);
        items.push_back({&object, path, LayoutItem::Kind::Text, rect->GetScreenRect(), pixels});
        itemOrder.push_back(here);
      }
      // Recorded for objects inside controls too, as they can still cover other widgets.
      if (IsTouchSurface(object)) surfaces.push_back({&object, rect->GetScreenRect(), here});
    }
    for (const Transform* child : object.GetTransform().GetChildren()) {
      const Object& next = child->GetObject();
      // The root adds no name, so its child is "Panel" and the grandchild "Panel/GoOnBtn"; an item
      // on the root itself has an empty path.
      Visit(next, path.empty() ? next.GetName() : path + "/" + next.GetName(), insideControl || control);
    }
  }

  /// Drops the items a surface drawn later covers whole; a surface in the item's own subtree
  /// (a button's mask) does not hide it.
  void DropCovered() {
    std::vector<LayoutItem> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Transform& self = items[i].object->GetTransform();
      const bool covered = std::any_of(surfaces.begin(), surfaces.end(), [&](const Surface& surface) {
        // The strict comparison keeps a widget's own image from covering it. One surface must
        // contain the whole item; two that cover half each leave it listed.
        return surface.order > itemOrder[i] && !surface.object->GetTransform().IsChildOf(self) &&
               Contains(surface.rect, items[i].screenRect, rules.tolerancePixels);
      });
      if (!covered) seen.push_back(items[i]);
    }
    items = std::move(seen);
  }
};

}  // namespace

// The returned items hold plain pointers to the objects, so they are usable only while those
// objects live.
std::vector<LayoutItem> CollectLayoutItems(const Object& root, const LayoutAuditRules& rules) {
  Walk walk{rules, {}, {}, {}, 0};
  walk.Visit(root, "", false);
  walk.DropCovered();
  return walk.items;
}

std::vector<std::string> AuditLayout(const Object& root, const Vec2& screenPixels,
                                     const LayoutAuditRules& rules) {
  const std::vector<LayoutItem> items = CollectLayoutItems(root, rules);
  const Rect screen{Vec2(0.0f), screenPixels};
  const float tolerance = rules.tolerancePixels;
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LayoutItem& item = items[i];
    if (!Contains(screen, item.screenRect, tolerance)) {
      problems.push_back("'" + item.path + "' at " + Describe(item.screenRect) +
                         " is cut off by the screen's edge");
    }
    // The kind is tested first because controls carry a font size of 0 and would otherwise all
    // fail.
    if (item.kind == LayoutItem::Kind::Text && item.fontPixels < rules.minFontPixels) {
      problems.push_back("'" + item.path + "' is " + std::to_string(std::lround(item.fontPixels)) +
                         " pixels high, too small to read");
    }
    // Starting after i compares each pair once, so an overlap is reported a single time.
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const LayoutItem& other = items[j];
      const Transform& a = item.object->GetTransform();
      const Transform& b = other.object->GetTransform();
      // Nothing below a control is listed, so here the holder can only be a text with another item
      // beneath it.
      if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
      if (Overlap(item.screenRect, other.screenRect, tolerance)) {
        problems.push_back("'" + item.path + "' at " + Describe(item.screenRect) + " overlaps '" +
                           other.path + "' at " + Describe(other.screenRect));
      }
    }
  }
  return problems;
}

}  // namespace Engine
