#pragma once

#include "engine/core/Behaviour.h"

namespace Zavrin {

/// The attack button pressed with nothing in front of the creature: instead of nothing at all,
/// a swipe (UI sound 5) and a short flash of the button's "Swipe" child, so the dimmed button
/// reads as "nothing to bite" and not as broken. On the attack button's object.
class MissedStrikeFeedback : public Engine::Behaviour {
 public:
  static constexpr int SwipeSoundId = 5;
  static constexpr float FlashSeconds = 0.25f;
  static constexpr std::string_view SwipeName = "Swipe";

  std::string_view TypeName() const override { return "MissedStrikeFeedback"; }

  /// Swipes at once (the button's refused press calls this).
  void Swipe();
  int Swipes() const { return m_Swipes; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Object* m_Flash = nullptr;
  float m_FlashLeft = 0.0f;
  int m_Swipes = 0;
};

}  // namespace Zavrin
