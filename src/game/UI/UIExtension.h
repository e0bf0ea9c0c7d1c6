#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/UI/UIFormId.h"

namespace Engine {
class CanvasGroup;
class Slider;
}  // namespace Engine

namespace Framework {
class UIManager;
}

namespace Zavrin {

class UGuiForm;

/// Opening forms by their id, and the fades the forms run. A form id stands for its DRUIForm
/// row, which names the layout, the group and whether the form may be open more than once.
class UIExtension {
 public:
  /// Asks the manager to open the form of `uiFormId` and returns the serial id of the request.
  /// None when the id has no DRUIForm row (warned) or when a form that must be single is
  /// already open or still loading (quietly). The form opens in a later frame.
  static std::optional<int> OpenUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                                       std::any userData = {});
  static std::optional<int> OpenUIForm(Framework::UIManager& uiComponent, int uiFormId,
                                       std::any userData = {});

  /// Whether a form of the id is open: anywhere with an empty group name, else in that group
  /// (false for a group that does not exist). False for an id without a DRUIForm row.
  static bool HasUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                        std::string_view uiGroupName = {});
  static bool HasUIForm(Framework::UIManager& uiComponent, int uiFormId, std::string_view uiGroupName = {});
  /// The same lookup, returning the open form's logic; nullptr when there is none (or it is not
  /// a UGuiForm).
  static UGuiForm* GetUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                             std::string_view uiGroupName = {});
  static UGuiForm* GetUIForm(Framework::UIManager& uiComponent, int uiFormId,
                             std::string_view uiGroupName = {});
  /// Closes the form this logic belongs to.
  static void CloseUIForm(Framework::UIManager& uiComponent, UGuiForm& uiForm);
  /// Closes every open form of the id at once and cancels its opens still loading (nothing for
  /// an id without a DRUIForm row).
  static void CloseUIForms(Framework::UIManager& uiComponent, UIFormId uiFormId);

  /// Moves the group's alpha from where it is to `alpha` over `duration` seconds of game time,
  /// a step at the end of each frame; it stands still while the game speed is 0 and ends
  /// exactly on `alpha`. Start it on the behaviour that owns the group.
  static Engine::Routine FadeToAlpha(Engine::CanvasGroup& canvasGroup, float alpha, float duration);
  /// The same for a slider's value.
  static Engine::Routine SmoothValue(Engine::Slider& slider, float value, float duration);

  /// A load callback for forms that need none.
  static void LoadAssetCallBack(std::string_view /*assetName*/, const std::any& /*asset*/, float /*duration*/,
                                const std::any& /*userData*/) {}
};

}  // namespace Zavrin
