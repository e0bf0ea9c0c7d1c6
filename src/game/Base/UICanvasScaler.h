#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Canvas;
}

namespace Zavrin {

/// The screen every form is laid out on: a landscape phone of 1280 x 720 canvas units. Any
/// other window shows all of it (the canvas grows along the longer side, so edge-anchored
/// widgets move out with the edges and centred ones stay centred), at the size the window
/// allows.
inline constexpr Engine::Vec2 UIReferenceResolution{1280.0f, 720.0f};

/// Scales `canvas` from the reference resolution to the screen; with `fitsSafeArea` its
/// widgets also keep clear of a phone's notch and rounded corners.
void ApplyUICanvasScaler(Engine::Canvas& canvas, bool fitsSafeArea);

}  // namespace Zavrin
