#pragma once

#include <string_view>

namespace Engine {
class Image;
class Object;
class Text;
}  // namespace Engine

namespace Zavrin {

class TutorialPages;

/// The HUD's tutorial panel: its pages (a TutorialPages component on the panel), turned left
/// and right round the ends, each with its caption looked up in the dictionary.
class HudTutorial {
 public:
  void SetWidgets(Engine::Object* panel, Engine::Image* page, Engine::Text* caption, TutorialPages* pages);
  /// Shows or hides the panel.
  void SetShown(bool shown);
  bool IsShown() const;
  void Restart() { newGuidSpritesIndex = 0; }
  /// One page back (from the first to the last) or on (from the last to the first); the
  /// warning for a panel without pages names `formName`.
  void Previous(std::string_view formName);
  void Next(std::string_view formName);
  int PageIndex() const { return newGuidSpritesIndex; }

 private:
  int PageCount() const;
  void Refresh(std::string_view formName);

  Engine::Object* _newGuideGo = nullptr;
  Engine::Image* newGuideImage = nullptr;
  Engine::Text* newGuideCaption = nullptr;
  TutorialPages* newGuidSprites = nullptr;
  int newGuidSpritesIndex = 0;
};

}  // namespace Zavrin
