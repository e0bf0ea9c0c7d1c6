/*
 * Fills the UI manager with its groups and form logics, and the component registry with the adders
 * for the components that layouts name. Each adder written here takes the same path: refuse
 * unknown fields, add the component, hand it its fields, then apply the enabled state. The group
 * setup scales the canvas first, then gives each group's root a helper with the same depth as the
 * group.
 */
#include "game/UI/UISetup.h"

#include <string_view>

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIManager.h"
#include "game/Base/UICanvasScaler.h"
#include "game/UI/CommonButton.h"
#include "game/UI/FocusFrame.h"
#include "game/UI/GameForm.h"
#include "game/UI/LevelForm.h"
#include "game/UI/LoadForm.h"
#include "game/UI/MenuForm.h"
#include "game/UI/MissedStrikeFeedback.h"
#include "game/UI/ResultForm.h"
#include "game/UI/SkinItem.h"
#include "game/UI/TipsForm.h"
#include "game/UI/TipsSmallForm.h"
#include "game/UI/TutorialPages.h"
#include "game/UI/UGuiGroupHelper.h"
#include "game/UI/VolumeSlider.h"

namespace Zavrin {

namespace {

namespace Rules = Engine::TemplateFieldRules;

struct UIGroupEntry {
  std::string_view name;
  int depth;
};

/// The groups the DRUIForm rows name, bottom first: menus and the HUD, dialogs over them, tips
/// over dialogs, and the load screen over everything.
constexpr UIGroupEntry UIGroups[] = {{"Default", 0}, {"Popup", 1}, {"Tips", 2}, {"Load", 3}};

bool AddTutorialPages(Engine::Object& object, const Engine::FieldReader& fields) {
  // The check comes before AddComponent, so a layout with a misspelt field does not leave a
  // half-filled component on the object.
  if (!Rules::CheckKnown(fields, {"pages", "captions"})) return false;
  auto& pages = object.AddComponent<TutorialPages>();
  pages.SetPages(fields.StringList("pages"));
  pages.SetCaptions(fields.StringList("captions"));
  Rules::ApplyEnabled(pages, fields);
  return true;
}

bool AddVolumeSlider(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"groups"})) return false;
  auto& slider = object.AddComponent<VolumeSlider>();
  // VolumeSlider::OnEnable returns early while the group list is empty, so the list goes in before
  // the enabled state is applied.
  slider.SetGroups(fields.StringList("groups"));
  Rules::ApplyEnabled(slider, fields);
  return true;
}

bool AddCommonButton(Engine::Object& object, const Engine::FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"onHover", "onClick"})) return false;
  auto& button = object.AddComponent<CommonButton>();
  // Either field may be left out of the layout; its operation is then the empty string.
  button.SetOnHoverOperation(fields.String("onHover", ""));
  button.SetOnClickOperation(fields.String("onClick", ""));
  Rules::ApplyEnabled(button, fields);
  return true;
}

}  // namespace

void AddUIGroups(Framework::UIManager& ui) {
  ApplyUICanvasScaler(ui.GetCanvas(), true);
  ui.GetCanvas().GetObject().AddComponent<FocusFrame>();
  for (const UIGroupEntry& entry : UIGroups) {
    // A refused group is skipped whole, helper included, and the groups after it are still added.
    if (!ui.AddUIGroup(entry.name, entry.depth)) continue;  // the manager said why
    Engine::Object& root = ui.GetUIGroup(entry.name)->GetRoot();
    // The helper keeps the depth and applies it at once if its canvas exists, else in its Start.
    // At 10000 steps per depth, "Popup" sorts at 10000 and "Load" at 30000.
    root.AddComponent<UGuiGroupHelper>().SetDepth(entry.depth);
  }
}

void RegisterUIFormLogics(Framework::UIManager& ui) {
  ui.RegisterLogic<MenuForm>("MenuForm");
  ui.RegisterLogic<LevelForm>("LevelForm");
  ui.RegisterLogic<LoadForm>("LoadForm");
  ui.RegisterLogic<GameForm>("GameForm");
  ui.RegisterLogic<ResultForm>("ResultForm");
  ui.RegisterLogic<TipsForm>("TipsForm");
  ui.RegisterLogic<TipsSmallForm>("TipsSmallForm");
}

void RegisterUIComponents(Engine::ComponentRegistry& registry) {
  registry.Register("SkinItem", Rules::AddPlain<SkinItem>);
  registry.Register("CommonButton", AddCommonButton);
  registry.Register("TutorialPages", AddTutorialPages);
  registry.Register("MissedStrikeFeedback", Rules::AddPlain<MissedStrikeFeedback>);
  registry.Register("VolumeSlider", AddVolumeSlider);
}

}  // namespace Zavrin
