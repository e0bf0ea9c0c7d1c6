#pragma once

#include <string>
#include <utility>

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// A tip text for the HUD to show for ActiveTime seconds. Sent only through
/// UiToolTipUtility::ShowTooltip (queued).
class ShowTooltipEventArgs final : public Framework::GameEventArgsOf<ShowTooltipEventArgs> {
 public:
  std::string Tooltip;
  float ActiveTime = 0.0f;  // seconds

  void Fill(std::string tooltip, float activeTime) {
    Tooltip = std::move(tooltip);
    ActiveTime = activeTime;
  }
};

}  // namespace Zavrin
