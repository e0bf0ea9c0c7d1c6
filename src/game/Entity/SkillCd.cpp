/*
 * Runs a button's cooldown and shows it on an overlay. A click fills the overlay and starts the
 * timer, OnUpdate counts it down frame by frame, and at zero the overlay stops catching clicks and
 * the flourish plays. IsSkillCool is true while the cooldown runs and gates both the click and the
 * countdown. Each widget is optional: the timing works without them.
 */
#include "game/Entity/SkillCd.h"

#include <cstdint>

#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zavrin {

void SkillCd::Awake() {
  Engine::Object& self = GetObject();
  _skillCdImage = self.GetComponent<Engine::Image>();
  // The countdown is the first text below the overlay, not one on the overlay itself.
  _skillCdText = nullptr;
  // Returning false ends the walk, so the first text found is kept.
  self.VisitSubtree(true, [&](const Engine::Object& o) {
    if (&o != &self) _skillCdText = o.GetComponent<Engine::Text>();
    return _skillCdText == nullptr;
  });
  Engine::Transform* effect = self.GetTransform().Find(EffectNodeName);
  _skillCdCompleteImage = effect != nullptr ? effect->GetObject().GetComponent<Engine::Animator>() : nullptr;
}

void SkillCd::Update() {
  if (autoUpdate) OnUpdate();
}

void SkillCd::OnBtnClick() {
  if (IsSkillCool) return;
  SkillCdTimer = _skillCdTime;
  if (_skillCdImage != nullptr) {
    // As a raycast target the overlay takes the clicks meant for the button below it.
    _skillCdImage->SetRaycastTarget(true);
    _skillCdImage->SetFillAmount(1.0f);
  }
  IsSkillCool = true;
  if (_skillCdText != nullptr) _skillCdText->SetEnabled(true);
  // Writes the full time at once, so the text does not show the last cooldown's end until the next
  // step.
  ShowTime();
}

void SkillCd::OnUpdate() {
  if (!IsSkillCool) return;
  // One step a frame, whoever drives it: its own update and a form that calls it as well
  // would otherwise run the cooldown twice as fast.
  const std::int64_t frame = GetObject().GetWorld().GetTime().frameCount;
  if (frame == m_LastFrame) return;
  m_LastFrame = frame;
  SkillCdTimer -= GetObject().GetWorld().GetTime().deltaTime;
  // With 2 of 8 seconds left the fill is 0.25; a cooldown of no length gives 0 instead of a
  // division by zero.
  if (_skillCdImage != nullptr)
    _skillCdImage->SetFillAmount(_skillCdTime > 0.0f ? SkillCdTimer / _skillCdTime : 0.0f);
  ShowTime();
  if (SkillCdTimer > 0.0f) return;
  if (_skillCdCompleteImage != nullptr) _skillCdCompleteImage->Play(ReadyStateName);
  if (_skillCdImage != nullptr) _skillCdImage->SetRaycastTarget(false);
  if (_skillCdText != nullptr) _skillCdText->SetEnabled(false);
  IsSkillCool = false;
}

void SkillCd::Reset() {
  if (_skillCdImage != nullptr) {
    _skillCdImage->SetFillAmount(0.0f);
    _skillCdImage->SetRaycastTarget(false);
  }
  if (_skillCdText != nullptr) _skillCdText->SetEnabled(false);
  IsSkillCool = false;
}

void SkillCd::ShowTime() {
  if (_skillCdText == nullptr) return;
  char text[32];
  // One decimal, rounded: 7.96 reads "8.0".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(SkillCdTimer));
  _skillCdText->SetText(text);
}

}  // namespace Zavrin
