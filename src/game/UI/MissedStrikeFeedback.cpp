/*
 * Listens for the attack button's refused presses and answers each with a sound and a flash that
 * Update times out.
 */
#include "game/UI/MissedStrikeFeedback.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ControlButton.h"
#include "game/Base/GameEntry.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

void MissedStrikeFeedback::Start() {
  if (Engine::Transform* flash = GetObject().GetTransform().Find(SwipeName)) m_Flash = &flash->GetObject();
  if (m_Flash != nullptr) m_Flash->SetActive(false);
  if (auto* button = GetObject().GetComponent<Engine::ControlButton>()) {
    button->OnRefused().AddListener([this] { Swipe(); });
  }
}

void MissedStrikeFeedback::Swipe() {
  ++m_Swipes;
  SoundExtension::PlayUISound(GameEntry::Sound(), SwipeSoundId);
  // The time is set, not added: a second swipe 0.1 s into a flash restarts the full 0.25 s, so the
  // flash ends about 0.35 s after the first.
  m_FlashLeft = FlashSeconds;
  if (m_Flash != nullptr) m_Flash->SetActive(true);
}

void MissedStrikeFeedback::Update() {
  if (m_FlashLeft <= 0.0f) return;
  // Real time: a swipe on the pause screen's frozen game still flashes and ends.
  m_FlashLeft -= GetWorld().GetTime().unscaledDeltaTime;
  if (m_FlashLeft <= 0.0f && m_Flash != nullptr) m_Flash->SetActive(false);
}

}  // namespace Zavrin
