#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Zavrin {

/// The cooldown overlay of a skill button: a filled image over the button that empties over
/// the cooldown and blocks the button meanwhile, a countdown text among its children, and a
/// flourish on the child "Effect" when the skill is ready again.
class SkillCd final : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SkillCd"; }

  static constexpr std::string_view EffectNodeName = "Effect";
  static constexpr std::string_view ReadyStateName = "SkillBtnEffect";

  /// Cooldown length, seconds.
  float _skillCdTime = 8.0f;
  /// The overlay advances by itself every frame; off when its form drives OnUpdate instead
  /// (it advances once a frame either way).
  bool autoUpdate = true;

  float SkillCdTimer = 0.0f;
  bool IsSkillCool = false;

  /// Starts the cooldown; a click while it runs changes nothing.
  void OnBtnClick();
  /// One frame of cooldown (the engine's frame time); a second call in the same frame does nothing.
  void OnUpdate();
  /// Ends the cooldown at once, without the flourish.
  void Reset();

  Engine::Image* Overlay() const { return _skillCdImage; }

  /// Finds the overlay, the countdown and the flourish (again at Start, once the layout is
  /// whole).
  void Awake() override;
  void Start() override { Awake(); }
  void Update() override;

 private:
  void ShowTime();

  Engine::Image* _skillCdImage = nullptr;
  Engine::Text* _skillCdText = nullptr;
  Engine::Animator* _skillCdCompleteImage = nullptr;
  std::int64_t m_LastFrame = -1;  // the frame of the last step
};

}  // namespace Zavrin
