#include "game/Event/UiToolTipUtility.h"

#include <string>

#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Event/ShowTooltipEventArgs.h"

namespace Zavrin {

void UiToolTipUtility::ShowTooltip(const void* sender, std::string_view tooltipString, float showTime) {
  if (tooltipString.empty()) return;
  if (!GameEntry::IsReady()) {
    // A scene script run without the entry object: there is no HUD to show the tip on.
    Framework::Log::Warning("Can not show tooltip '{0}': the game is not running.", tooltipString);
    return;
  }
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<ShowTooltipEventArgs>();
  args->Fill(std::string(tooltipString), showTime);
  events.Fire(sender, args);
}

}  // namespace Zavrin
