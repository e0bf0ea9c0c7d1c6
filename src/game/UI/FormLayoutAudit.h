#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Framework {
class UIManager;
}

namespace Zavrin {

/// The layout faults of every open form on a screen of `screenPixels` (Engine::AuditLayout),
/// each line starting with the form's logic ("MenuForm: 'Title' ... overlaps ..."). The home
/// pointer is audited too: it follows the door but keeps clear of the HUD's other widgets.
std::vector<std::string> AuditOpenFormLayouts(const Framework::UIManager& ui,
                                              const Engine::Vec2& screenPixels);

}  // namespace Zavrin
