#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Object;

/// What a player sees of a laid-out screen: its controls (buttons, toggles, sliders, control
/// buttons, sticks) and its texts outside controls (a control's label belongs to the control),
/// each with the rectangle it lands on. A widget hidden under a later-drawn surface that takes
/// touches (a panel opened over the HUD) is not seen and not listed.
struct LayoutItem {
  enum class Kind { Control, Text };
  const Object* object = nullptr;
  std::string path;  // names from the audited root down, "Panel/GoOnBtn"
  Kind kind = Kind::Control;
  Rect screenRect;          // pixels from the lower-left corner of the screen
  float fontPixels = 0.0f;  // a text's font size on screen
};

struct LayoutAuditRules {
  /// Overlaps and overhangs up to this many pixels are rounding, not faults.
  float tolerancePixels = 1.0f;
  /// The smallest font a player can read at arm's length, in screen pixels.
  float minFontPixels = 12.0f;
  /// Subtrees left out by name (a marker that follows a world point may sit anywhere).
  std::vector<std::string> skippedNames;
};

/// The active controls and texts under `root` (itself included) in drawing order.
std::vector<LayoutItem> CollectLayoutItems(const Object& root, const LayoutAuditRules& rules = {});

/// What is wrong with the layout under `root` on a screen of `screenPixels`: one line per
/// control or text cut off by the screen's edge, per two of them that overlap (one inside the
/// other counts when neither holds the other), and per text too small to read. Empty: none.
std::vector<std::string> AuditLayout(const Object& root, const Vec2& screenPixels,
                                     const LayoutAuditRules& rules = {});

}  // namespace Engine
