#include "app/run/RunLimits.h"

#include "app/run/StopSignals.h"
#include "engine/core/World.h"

namespace Zavrin::App {

bool RunLimitReached(const Options& options, const Engine::World& world) {
  if (world.GetApplication().IsQuitRequested() || StopSignals::Received() != 0) return true;
  const Engine::Time& time = world.GetTime();
  if (options.frames && time.frameCount >= *options.frames) return true;
  // Game time stops while the time scale is 0; real stepped time bounds a paused run too.
  return options.seconds &&
         (time.time >= *options.seconds - 1e-9 || time.unscaledTime >= *options.seconds * 10.0 + 1.0);
}

}  // namespace Zavrin::App
