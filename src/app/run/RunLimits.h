#pragma once

#include "app/run/CommandLine.h"

namespace Engine {
class World;
}

namespace Zavrin::App {

/// Whether a run of these options should stop now: the game asked to quit, a stop signal came
/// (StopSignals), or the frame or game-time limit is reached. Headless and desktop runs stop by the same
/// rules, so a script behaves alike with and without a window.
bool RunLimitReached(const Options& options, const Engine::World& world);

}  // namespace Zavrin::App
