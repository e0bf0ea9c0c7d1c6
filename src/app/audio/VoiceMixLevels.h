#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "framework/sound/AudioBackend.h"

namespace Zavrin::App {

/// Where the player hears from: the main camera's position and the way it looks.
struct ListenerPose {
  Engine::Vec3 position{0.0f};
  Engine::Vec3 forward = Engine::Vec3Forward;
};

/// How loud a voice is in each ear before its own volume: a distance gain and the two
/// channel levels SDL_mixer's panning effect takes (255 = untouched).
struct MixLevels {
  float gain = 1.0f;
  std::uint8_t left = 255;
  std::uint8_t right = 255;
};

/// Blends the voice's stereo pan with where it sits around the listener, by its spatial
/// blend. A positioned voice fades linearly to silence at its max distance and pans by its
/// horizontal angle from the listener's forward. A voice without a (finite) position is
/// plain 2D whatever its blend says, since there is nowhere to hear it from.
MixLevels ComputeMixLevels(const Framework::VoiceParams& voice, const ListenerPose& listener);

}  // namespace Zavrin::App
