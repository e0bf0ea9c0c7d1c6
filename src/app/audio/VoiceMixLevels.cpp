#include "app/audio/VoiceMixLevels.h"

#include <cmath>

namespace Zavrin::App {

namespace {

bool IsFinite(const Engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float DistanceGain(float distance, float maxDistance) {
  if (!(maxDistance > 0.0f)) return distance > 0.0f ? 0.0f : 1.0f;
  return 1.0f - Engine::Clamp01(distance / maxDistance);
}

/// -1 (fully left) .. 1 (fully right) from the horizontal angle between the listener's
/// forward and the source; a source straight above, below or on the listener is centred.
float SpatialPan(const Engine::Vec3& offset, const Engine::Vec3& forward) {
  const Engine::Vec3 flatOffset{offset.x, 0.0f, offset.z};
  const Engine::Vec3 flatForward{forward.x, 0.0f, forward.z};
  const float degrees = Engine::SignedAngle(flatForward, flatOffset, Engine::Vec3Up);
  return std::sin(degrees * Engine::Deg2Rad);
}

std::uint8_t Level(float factor) {
  return static_cast<std::uint8_t>(std::lround(Engine::Clamp01(factor) * 255.0f));
}

}  // namespace

MixLevels ComputeMixLevels(const Framework::VoiceParams& voice, const ListenerPose& listener) {
  float pan = Engine::Clamp(voice.panStereo, -1.0f, 1.0f);
  float gain = 1.0f;
  const float blend = Engine::Clamp01(voice.spatialBlend);
  if (blend > 0.0f && voice.position.has_value() && IsFinite(*voice.position) &&
      IsFinite(listener.position)) {
    const Engine::Vec3 offset = *voice.position - listener.position;
    const float spatialGain = DistanceGain(glm::length(offset), voice.maxDistance);
    const float spatialPan = IsFinite(listener.forward) ? SpatialPan(offset, listener.forward) : 0.0f;
    gain = Engine::Lerp(1.0f, spatialGain, blend);
    pan = Engine::Lerp(pan, spatialPan, blend);
  }
  // A balance law: the far ear drops, the near one stays whole, so a centred voice is
  // exactly as loud as it would be without panning.
  MixLevels levels;
  levels.gain = gain;
  levels.left = Level(pan > 0.0f ? 1.0f - pan : 1.0f);
  levels.right = Level(pan < 0.0f ? 1.0f + pan : 1.0f);
  return levels;
}

}  // namespace Zavrin::App
