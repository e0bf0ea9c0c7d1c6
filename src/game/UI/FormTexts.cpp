/*
 * Fetches texts by key from the localization manager, singly or for all the keyed Texts of an
 * object tree or of the loaded forms.
 */
#include "game/UI/FormTexts.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"

namespace Zavrin::FormTexts {

std::string Get(std::string_view key) { return GameEntry::Localization().GetString(key); }

void Localize(Engine::Object& root) {
  const Framework::LocalizationManager& localization = GameEntry::Localization();
  for (Engine::Text* text : root.GetComponentsInChildren<Engine::Text>(true)) {
    // A Text without a key is left as it is, so one written by code is not overwritten here.
    if (!text->GetKey().empty()) text->SetText(localization.GetString(text->GetKey()));
  }
}

void LocalizeLoadedForms() {
  for (Framework::UIForm* form : GameEntry::UI().GetAllLoadedUIForms()) Localize(form->GetObject());
}

}  // namespace Zavrin::FormTexts
