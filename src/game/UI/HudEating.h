#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Image;
class Object;
class Text;
}  // namespace Engine

namespace Zavrin {

/// The HUD's eating bar: while the creature eats, the controls give way to a bar filling over
/// EatingTime seconds with its percentage; at the end the bite's stamina and experience are due.
class HudEating {
 public:
  /// Seconds an eating episode takes.
  static constexpr float EatingTime = 3.0f;

  /// `controls` is what the bar replaces while it shows.
  void SetWidgets(Engine::Object* panel, Engine::Image* fill, Engine::Text* text, Engine::Object* controls);
  /// No episode, the controls shown; `label` is the bar's words in the current language.
  void Reset(std::string_view label);
  /// An episode starts (the bite is worth `addSp` and `addExp`) or is called off.
  void SetEating(bool isEating, int addSp, int addExp);
  /// Advances the bar; true once, when an episode has run its time (AddSp and AddExp are due).
  bool Update(float dt);

  bool IsEating() const { return _isEating; }
  int AddSp() const { return _addSp; }
  int AddExp() const { return _addExp; }

 private:
  Engine::Object* _collectionGo = nullptr;
  Engine::Image* _collectionSlider = nullptr;
  Engine::Text* _eatingText = nullptr;
  Engine::Object* _btnSpace = nullptr;
  std::string _eatingLabel;   // rebuilt in place each frame of an eating episode
  std::string _eatingPrefix;  // its words in the current language, fetched at the open
  bool _isEating = false;
  float _eatingTimer = 0.0f;
  int _addSp = 0;
  int _addExp = 0;
};

}  // namespace Zavrin
