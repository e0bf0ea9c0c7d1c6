/*
 * Gives a canvas the shared reference resolution in Expand mode, leaving the safe-area choice to
 * the caller.
 */
#include "game/Base/UICanvasScaler.h"

#include "engine/ui/Canvas.h"

namespace Zavrin {

void ApplyUICanvasScaler(Engine::Canvas& canvas, bool fitsSafeArea) {
  canvas.SetReferenceResolution(UIReferenceResolution);
  canvas.SetScreenMatchMode(Engine::Canvas::ScreenMatchMode::Expand);
  canvas.SetFitsSafeArea(fitsSafeArea);
}

}  // namespace Zavrin
