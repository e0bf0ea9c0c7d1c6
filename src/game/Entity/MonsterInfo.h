#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Zavrin {

/// A small panel with a monster's name, hit-point bar and head picture that hides itself a
/// moment after it was last shown. Nothing in play shows it yet.
class MonsterInfo final : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "MonsterInfo"; }

  /// Fills and shows the panel and restarts its count.
  void Show(std::string_view monsterName, float hpPercent, std::string_view hpString,
            std::string_view headSprite);
  void Hide();
  void Update() override;

  void SetNameText(Engine::Text* text) { monsterNameText = text; }
  void SetHpText(Engine::Text* text) { hpContentText = text; }
  void SetHpBar(Engine::Image* bar) { monsterHpBar = bar; }
  void SetHead(Engine::Image* head) { Head = head; }
  /// Seconds the panel stays after its last Show.
  float ShowTime() const { return showTime; }
  void SetShowTime(float seconds) { showTime = seconds; }
  bool IsShowing() const { return isShow; }

 private:
  Engine::Text* monsterNameText = nullptr;
  Engine::Text* hpContentText = nullptr;
  Engine::Image* monsterHpBar = nullptr;
  Engine::Image* Head = nullptr;
  float showTime = 1.0f;
  float timer = 0.0f;
  bool isShow = false;
};

}  // namespace Zavrin
