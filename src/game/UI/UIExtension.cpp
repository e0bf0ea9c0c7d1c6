/*
 * Turns form ids into calls on the UI manager and builds the routines that fade a canvas group or
 * move a slider. An id is looked up as a data table row, the row's asset name becomes the layout's
 * full name, and that name is the key for opening, finding and bulk closing. Closing a single form
 * skips the table and goes through the form its logic belongs to. Both fades share one coroutine,
 * fed with a getter and a setter, and are handed back for a behaviour to run.
 */
#include "game/UI/UIExtension.h"

#include <algorithm>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/log/Log.h"
#include "framework/ui/UIManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRUIForm.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/UI/UGuiForm.h"

namespace Zavrin {

namespace {

const DRUIForm* FindRow(int uiFormId) { return DataTableUtility::GetData<DRUIForm>(uiFormId); }

// The search goes by asset name and not by id, so two ids whose rows name the same layout find the
// same form. A missing row is passed over without a log here, unlike in OpenUIForm.
Framework::UIForm* FindOpenForm(Framework::UIManager& uiComponent, int uiFormId,
                                std::string_view uiGroupName) {
  const DRUIForm* row = FindRow(uiFormId);
  if (row == nullptr) return nullptr;
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  if (uiGroupName.empty()) return uiComponent.GetUIForm(assetName);
  const Framework::UIGroup* group = uiComponent.GetUIGroup(uiGroupName);
  return group != nullptr ? group->GetUIForm(assetName) : nullptr;
}

/// Moves a value from where it is when the routine starts to `target` over `duration` seconds
/// of the world's game time, setting it at each step and exactly on `target` at the end.
Engine::Routine MoveOverTime(const Engine::Time& clock, std::function<float()> get,
                             std::function<void(float)> set, float target, float duration) {
  // The start is read once and each step is computed from it, not from what the value has become
  // meanwhile. From 0 to 1 over 0.5 seconds at 0.125 a frame, the steps are 0.25, 0.5, 0.75 and 1.
  // With a duration of 0 the loop is skipped, so nothing is divided by 0 and the target is set
  // straight away.
  const float start = get();
  float time = 0.0f;
  while (time < duration) {
    time += clock.deltaTime;
    set(start + (target - start) * std::min(time / duration, 1.0f));
    co_await Engine::EndOfFrame{};
  }
  set(target);
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                                           std::any userData) {
  return OpenUIForm(uiComponent, static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& uiComponent, int uiFormId,
                                           std::any userData) {
  const DRUIForm* row = FindRow(uiFormId);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
    return std::nullopt;
  }
  const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
  // A request opens its form in a later frame, so the loading check is needed too: a second call
  // in the same frame would find no open form yet and ask for another.
  if (!row->AllowMultiInstance()) {
    if (uiComponent.IsLoadingUIForm(assetName) || uiComponent.HasUIForm(assetName)) return std::nullopt;
  }
  return uiComponent.OpenUIForm(assetName, row->UIGroupName(), row->PauseCoveredUIForm(),
                                std::move(userData));
}

bool UIExtension::HasUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                            std::string_view uiGroupName) {
  return HasUIForm(uiComponent, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(Framework::UIManager& uiComponent, int uiFormId, std::string_view uiGroupName) {
  return FindOpenForm(uiComponent, uiFormId, uiGroupName) != nullptr;
}

UGuiForm* UIExtension::GetUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                                 std::string_view uiGroupName) {
  return GetUIForm(uiComponent, static_cast<int>(uiFormId), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(Framework::UIManager& uiComponent, int uiFormId,
                                 std::string_view uiGroupName) {
  Framework::UIForm* form = FindOpenForm(uiComponent, uiFormId, uiGroupName);
  // HasUIForm can say true where this gives nullptr, because a logic of another class fails the
  // cast.
  return form != nullptr ? dynamic_cast<UGuiForm*>(&form->GetLogic()) : nullptr;
}

void UIExtension::CloseUIForm(Framework::UIManager& uiComponent, UGuiForm& uiForm) {
  uiComponent.CloseUIForm(uiForm.GetUIForm());
}

void UIExtension::CloseUIForms(Framework::UIManager& uiComponent, UIFormId uiFormId) {
  const DRUIForm* row = FindRow(static_cast<int>(uiFormId));
  if (row == nullptr) return;
  uiComponent.CloseUIForms(AssetUtility::GetUIFormAsset(row->AssetName()));
}

Engine::Routine UIExtension::FadeToAlpha(Engine::CanvasGroup& canvasGroup, float alpha, float duration) {
  // The getter and setter hold the group by reference and the coroutine keeps them across frames,
  // so the group must outlive the routine.
  return MoveOverTime(
      canvasGroup.GetWorld().GetTime(), [&canvasGroup] { return canvasGroup.GetAlpha(); },
      [&canvasGroup](float value) { canvasGroup.SetAlpha(value); }, alpha, duration);
}

Engine::Routine UIExtension::SmoothValue(Engine::Slider& slider, float value, float duration) {
  return MoveOverTime(
      slider.GetWorld().GetTime(), [&slider] { return slider.GetValue(); },
      [&slider](float v) { slider.SetValue(v); }, value, duration);
}

}  // namespace Zavrin
