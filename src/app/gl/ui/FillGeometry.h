#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace Zavrin::Gl {

/// The visible part of an image as triangles in the unit square of its rectangle: (0, 0) is
/// the lower-left corner, (1, 1) the upper-right. The same coordinates serve as texture
/// coordinates, so a filled sprite shows the part of the picture that the fill uncovers.
/// Three points per triangle; empty when nothing shows.
std::vector<Engine::Vec2> FillTriangles(const Engine::Image& image);

/// The same for explicit fill settings (amount clamped to 0..1; origin as Engine::Image says).
std::vector<Engine::Vec2> FillTriangles(Engine::Image::FillMethod method, float amount, int origin,
                                        bool clockwise);

/// The whole unit square as two triangles.
std::vector<Engine::Vec2> FullQuad();

}  // namespace Zavrin::Gl
