/*
 * Shows a text for a set time with a pulsing alpha. Show restarts the timer and activates the
 * object; Update counts the time and hides it past the limit. SetWidgets must come before Reset,
 * which fetches the canvas group from that object.
 */
#include "game/UI/HudTooltip.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Zavrin {

void HudTooltip::SetWidgets(Engine::Object* tooltip, Engine::Text* text) {
  _tooltipGo = tooltip;
  _tooltipText = text;
}

void HudTooltip::Reset() {
  if (_tooltipGo != nullptr) _tooltipCanvasGroup = _tooltipGo->GetComponent<Engine::CanvasGroup>();
  if (_tooltipCanvasGroup != nullptr) _tooltipCanvasGroup->SetAlpha(0.0f);
}

void HudTooltip::Show(std::string_view text, float seconds) {
  _showTooltipTime = 0.0f;
  _showTooltipTimeCd = seconds;
  if (_tooltipText != nullptr) _tooltipText->SetText(text);
  SetActive(true);
}

void HudTooltip::SetActive(bool isActive) {
  _isShowTooltip = isActive;
  if (_tooltipGo != nullptr) _tooltipGo->SetActive(isActive);
}

void HudTooltip::Update(float dt, double time) {
  if (!_isShowTooltip) return;
  _showTooltipTime += dt;
  if (_showTooltipTime > _showTooltipTimeCd) {
    SetActive(false);
    _showTooltipTime = 0.0f;
  } else if (_tooltipCanvasGroup != nullptr) {
    // One pulse lasts 2 seconds, with the sine mapped to 0..1: time 0.5 gives 1, time 1.5 gives 0.
    _tooltipCanvasGroup->SetAlpha(static_cast<float>(std::sin(time * std::numbers::pi) * 0.5 + 0.5));
  }
}

}  // namespace Zavrin
