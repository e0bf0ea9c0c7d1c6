#pragma once

#include <string_view>

namespace Zavrin {

/// The one way gameplay code puts a tip on the HUD.
class UiToolTipUtility {
 public:
  UiToolTipUtility() = delete;

  /// Queues a ShowTooltipEventArgs with the text and the time to show it (seconds), sent by
  /// `sender`. An empty text shows nothing and sends nothing.
  static void ShowTooltip(const void* sender, std::string_view tooltipString, float showTime);
};

}  // namespace Zavrin
