#pragma once

#include <any>
#include <string_view>

#include "game/UI/UGuiForm.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Zavrin {

class ProcedureChangeScene;

/// The progress of a scene change: a filled bar and a percentage, read every frame from the
/// scene-change procedure that opened the form. The form closes itself once the bar is full.
///
/// Operations: UpdateLoadProgress.
class LoadForm : public UGuiForm {
 public:
  /// Widgets of the layout.
  static constexpr std::string_view ProgressFillPath = "ProgressBar/Fill";
  static constexpr std::string_view ProgressTextPath = "ProgressText";
  /// Progress at which the load counts as done.
  static constexpr float CompleteProgress = 0.999f;

  LoadForm();
  std::string_view TypeName() const override { return "LoadForm"; }

  void UpdateLoadProgress();

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;

 private:
  ProcedureChangeScene* _procedureChangeScene = nullptr;
  Engine::Image* _loadProgressSlider = nullptr;
  Engine::Text* _loadProgressText = nullptr;
};

}  // namespace Zavrin
