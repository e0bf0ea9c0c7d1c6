#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

/// The main settings of a particle effect.
struct ParticleSystemSettings {
  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;
  float startLifetime = 5.0f;  // seconds a particle lives
  float startSize = 1.0f;      // world units
  Vec4 startColor{1.0f};
  bool playOnAwake = true;  // plays whenever the object becomes active
  float simulationSpeed = 1.0f;
  float scale = 1.0f;  // multiplies sizes and speeds (effects scaled with their owner)
};

/// A particle effect's clock: playing (emitting) for `duration` seconds, again and again when
/// it loops, then alive while its last particles fade (startLifetime). The particles
/// themselves are the renderer's business; the RenderSystem advances the clock.
class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(const ParticleSystemSettings& settings = {}) : m_Settings(settings) {}
  std::string_view TypeName() const override { return "ParticleSystem"; }

  ParticleSystemSettings& GetMain() { return m_Settings; }
  const ParticleSystemSettings& GetMain() const { return m_Settings; }
  float GetScale() const { return m_Settings.scale; }
  void SetScale(float scale) { m_Settings.scale = scale; }

  /// Starts emitting (from time 0 unless it already plays).
  void Play();
  /// Stops emitting; the particles out there fade unless `clear`.
  void Stop(bool clear = false);
  /// Removes the particles now; a playing system goes on emitting.
  void Clear() { m_FadeLeft = 0.0f; }
  bool IsPlaying() const { return m_Playing; }
  /// Playing or still showing particles.
  bool IsAlive() const { return m_Playing || m_FadeLeft > 0.0f; }
  /// Seconds into the current emission cycle.
  float GetTime() const { return m_Time; }

  /// Advances the clock by `dt` game seconds (the RenderSystem does this every frame).
  void Simulate(float dt);

 protected:
  void OnAdded() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ParticleSystemSettings m_Settings;
  bool m_Playing = false;
  float m_Time = 0.0f;
  float m_FadeLeft = 0.0f;  // seconds the last particles still show after emission ended
};

}  // namespace Engine
