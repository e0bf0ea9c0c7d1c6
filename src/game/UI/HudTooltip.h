#pragma once

#include <string_view>

namespace Engine {
class CanvasGroup;
class Object;
class Text;
}  // namespace Engine

namespace Zavrin {

/// The HUD's tooltip: a text shown for a while, pulsing, then hidden.
class HudTooltip {
 public:
  void SetWidgets(Engine::Object* tooltip, Engine::Text* text);
  /// Hidden and transparent, as a newly opened HUD starts.
  void Reset();
  /// Shows `text` for `seconds` of game time from now.
  void Show(std::string_view text, float seconds);
  void SetActive(bool isActive);
  bool IsShown() const { return _isShowTooltip; }
  /// `dt`: this frame's game time; `time`: the game time now (the pulse follows it).
  void Update(float dt, double time);

 private:
  Engine::Object* _tooltipGo = nullptr;
  Engine::Text* _tooltipText = nullptr;
  Engine::CanvasGroup* _tooltipCanvasGroup = nullptr;
  bool _isShowTooltip = false;
  float _showTooltipTime = 0.0f;
  float _showTooltipTimeCd = 10.0f;
};

}  // namespace Zavrin
