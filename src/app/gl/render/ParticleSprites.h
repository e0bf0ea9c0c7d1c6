#pragma once

#include "engine/core/Math.h"

namespace Engine {
class ParticleSystem;
}

namespace Zavrin::Gl {

class DrawBatches;

/// How a playing particle system shows: a burst of small transparent spheres flying out of
/// its object along fixed directions, each growing old over the start lifetime (shrinking and
/// fading as it goes), born one after another through the lifetime so the effect looks
/// continuous. Sizes follow the start size and the system's scale, colours the start colour.
/// The engine keeps only the clock; the particles are worked out from it each frame.
namespace ParticleSprites {
inline constexpr int Count = 16;
/// Adds the particles of `particles` (nothing unless it plays) to `batches`.
void Add(const Engine::ParticleSystem& particles, const Engine::Vec3& eye, DrawBatches& batches);
}  // namespace ParticleSprites

}  // namespace Zavrin::Gl
