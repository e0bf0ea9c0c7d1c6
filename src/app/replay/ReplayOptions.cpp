/*
 * Carries a replay's seed, ad delay and screen size over into the options of the run that plays it
 * back.
 */
#include "app/replay/ReplayOptions.h"

#include <cmath>

#include "app/replay/ReplayInputs.h"

namespace Zavrin::App {

bool AdoptReplayOptions(const Replay& replay, const std::string& replayName, bool seedGiven, Options& options,
                        std::string& message) {
  message.clear();
  // Refuses before any option is touched, so a false return leaves `options` as they were.
  if (seedGiven && options.seed != replay.seed) {
    message = "zavrin: the replay '" + replayName + "' was recorded with --seed " +
              std::to_string(replay.seed) + ", not " + std::to_string(options.seed) +
              "; leave --seed out to play it back.";
    return false;
  }
  if (!seedGiven && options.seed != replay.seed) {
    message = "zavrin: playing the replay '" + replayName + "' back with its recorded seed " +
              std::to_string(replay.seed) + ".";
  }
  options.seed = replay.seed;
  options.adDelay = replay.adDelaySeconds;
  // A window the size of the recorded screen shows the game as it was played.
  if (!options.window && IsPlausibleScreen(replay.screenWidth, replay.screenHeight)) {
    // Window sides are whole pixels, so 1079.6 becomes 1080; the plausibility test keeps the
    // values well within int.
    options.window = WindowSize{static_cast<int>(std::lround(replay.screenWidth)),
                                static_cast<int>(std::lround(replay.screenHeight))};
  }
  return true;
}

}  // namespace Zavrin::App
