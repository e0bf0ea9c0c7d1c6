/*
 * Runs a timed episode during which a progress panel and the controls swap places. SetEating
 * starts it or calls it off, and Update advances the timer and writes the fill and label. The call
 * that passes EatingTime swaps the widgets back and returns true, leaving the amounts stored for
 * the caller to read.
 */
#include "game/UI/HudEating.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/log/Text.h"

namespace Zavrin {

namespace {

void SetActive(Engine::Object* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void HudEating::SetWidgets(Engine::Object* panel, Engine::Image* fill, Engine::Text* text,
                           Engine::Object* controls) {
  _collectionGo = panel;
  _collectionSlider = fill;
  _eatingText = text;
  _btnSpace = controls;
}

void HudEating::Reset(std::string_view label) {
  _eatingPrefix.assign(label);
  _isEating = false;
  _addSp = 0;
  _addExp = 0;
  _eatingTimer = 0.0f;
  SetActive(_collectionGo, false);
  SetActive(_btnSpace, true);
}

void HudEating::SetEating(bool isEating, int addSp, int addExp) {
  _isEating = isEating;
  SetActive(_btnSpace, !isEating);
  SetActive(_collectionGo, isEating);
  // Calling off keeps the old timer and amounts; a start overwrites them.
  if (isEating) {
    _eatingTimer = 0.0f;
    _addSp = addSp;
    _addExp = addExp;
  }
}

bool HudEating::Update(float dt) {
  if (!_isEating) return false;
  _eatingTimer += dt;
  const float progress = _eatingTimer / EatingTime;
  if (_collectionSlider != nullptr) _collectionSlider->SetFillAmount(progress);
  if (_eatingText != nullptr) {
    _eatingLabel.assign(_eatingPrefix);
    _eatingLabel += Framework::Text::Percent(progress, 2);
    _eatingText->SetText(_eatingLabel);
  }
  // The comparison is strict: with dt 0.5 the sixth call reaches 3.0 and goes on, the seventh ends
  // at 3.5.
  if (_eatingTimer <= EatingTime) return false;
  _eatingTimer = 0.0f;
  SetActive(_collectionGo, false);
  SetActive(_btnSpace, true);
  _isEating = false;
  return true;
}

}  // namespace Zavrin
