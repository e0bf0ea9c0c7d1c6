#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Zavrin::Gl {

class DrawBatches;

/// The soft round shadows of the world's shadow projectors: each lies on the first collider
/// straight below its object (within the far distance, on the layers it does not ignore), a
/// disc `size` times the object's largest scale across, darker the nearer the surface. Drawn
/// by the cameras that draw the projector's own layer, so a camera can leave them out. Each
/// camera sees the disc a little above the surface, moved along its line of sight, so it
/// stays over the flat things drawn on the surface without moving on the screen.
namespace BlobShadows {
/// The texture the discs carry: white with alpha falling off from the centre.
inline constexpr std::string_view TextureName = "Builtin/SoftShadow";
/// Pixels on a side of that texture; `Pixels` fills `rgba` (size * size * 4) with it.
inline constexpr int TextureSize = 64;
void Pixels(unsigned char* rgba);
/// Adds the shadows `camera` sees to `batches`.
void Add(Engine::World& world, const Engine::Camera& camera, const Engine::Vec3& eye, DrawBatches& batches);
}  // namespace BlobShadows

}  // namespace Zavrin::Gl
