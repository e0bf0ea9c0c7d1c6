/*
 * Turns through a list of page sprites and puts the current one and its caption into the panel.
 * Previous and Next move the index and call Refresh, which wraps it and draws. Restart and
 * SetShown do not draw.
 */
#include "game/UI/HudTutorial.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "game/UI/FormTexts.h"
#include "game/UI/TutorialPages.h"

namespace Zavrin {

void HudTutorial::SetWidgets(Engine::Object* panel, Engine::Image* page, Engine::Text* caption,
                             TutorialPages* pages) {
  _newGuideGo = panel;
  newGuideImage = page;
  newGuideCaption = caption;
  newGuidSprites = pages;
}

void HudTutorial::SetShown(bool shown) {
  if (_newGuideGo != nullptr) _newGuideGo->SetActive(shown);
}

bool HudTutorial::IsShown() const { return _newGuideGo != nullptr && _newGuideGo->IsActiveSelf(); }

int HudTutorial::PageCount() const {
  return newGuidSprites != nullptr ? static_cast<int>(newGuidSprites->Pages().size()) : 0;
}

void HudTutorial::Previous(std::string_view formName) {
  // Wrapped here because the remainder in Refresh would leave -1 negative: with 4 pages, 0 goes to
  // 3.
  if (newGuidSpritesIndex == 0) {
    const int count = PageCount();
    newGuidSpritesIndex = count > 0 ? count - 1 : 0;
  } else {
    --newGuidSpritesIndex;
  }
  Refresh(formName);
}

void HudTutorial::Next(std::string_view formName) {
  ++newGuidSpritesIndex;
  Refresh(formName);
}

void HudTutorial::Refresh(std::string_view formName) {
  const int count = PageCount();
  if (count == 0) {
    Framework::Log::Warning("UI form '{0}': the tutorial panel has no pages to show.", formName);
    newGuidSpritesIndex = 0;
    return;
  }
  // Brings a step past the end back to the start, as 4 % 4 is 0; the early return above rules out
  // a division by zero.
  newGuidSpritesIndex %= count;
  const auto page = static_cast<std::size_t>(newGuidSpritesIndex);
  if (newGuideImage != nullptr) newGuideImage->SetSprite(newGuidSprites->Pages()[page]);
  if (newGuideCaption != nullptr) {
    // An empty caption skips the lookup but still sets the text, so the previous page's words do
    // not stay.
    const std::string& caption = newGuidSprites->CaptionOf(page);
    newGuideCaption->SetText(caption.empty() ? std::string() : FormTexts::Get(caption));
  }
}

}  // namespace Zavrin
