/*
 * Runs a particle effect's clock and keeps it registered with the RenderSystem from OnAdded until
 * OnDestroy. Play and Stop switch between emitting and fading, and Simulate advances whichever is
 * current.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void ParticleSystem::OnAdded() { GetWorld().GetSystem<RenderSystem>().Add(*this); }

void ParticleSystem::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->Remove(*this);
}

void ParticleSystem::OnEnable() {
  if (m_Settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Play() {
  if (m_Playing) return;
  m_Playing = true;
  m_Time = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  // Only a playing system starts a fade, so a repeated Stop does not prolong it. Clear has to
  // follow, or this would undo it.
  if (m_Playing) m_FadeLeft = m_Settings.startLifetime;
  m_Playing = false;
  if (clear) Clear();
}

void ParticleSystem::Simulate(float dt) {
  const float step = dt * m_Settings.simulationSpeed;
  if (!m_Playing) {
    m_FadeLeft = std::max(0.0f, m_FadeLeft - step);
    return;
  }
  m_Time += step;
  if (m_Time < m_Settings.duration) return;
  if (m_Settings.loop && m_Settings.duration > 0.0f) {
    // Carries the overshoot into the next cycle: with a duration of 5, a time of 5.25 becomes
    // 0.25.
    m_Time = std::fmod(m_Time, m_Settings.duration);
    return;
  }
  m_Time = m_Settings.duration;
  Stop();
}

}  // namespace Engine
