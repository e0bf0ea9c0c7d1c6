/*
 * Routes each speed change through ApplySpeed, which remembers the last speed above zero so that a
 * resume can restore it.
 */
#include "framework/base/BaseComponent.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Framework {

BaseComponent::BaseComponent(Engine::World& world) : m_World(world) { ApplySpeed(1.0f); }

void BaseComponent::ApplySpeed(float speed) {
  m_GameSpeed = std::max(speed, 0.0f);
  // Pausing at speed 2 leaves 2 here for ResumeGame.
  if (m_GameSpeed > 0.0f) m_LastRunningSpeed = m_GameSpeed;
  m_World.SetTimeScale(m_GameSpeed);
}

void BaseComponent::ResumeGame() {
  if (IsGamePaused()) ApplySpeed(m_LastRunningSpeed);
}

void BaseComponent::ResetNormalGameSpeed() { ApplySpeed(1.0f); }

}  // namespace Framework
