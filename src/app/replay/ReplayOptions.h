#pragma once

#include <string>

#include "app/replay/ReplayFormat.h"
#include "app/run/CommandLine.h"

namespace Zavrin::App {

/// Makes the options of a run that plays `replay` back match the recorded run: its seed (a
/// --seed that differs is refused: false, with `message` the line to print), its screen as the
/// window size unless --window was given, and its ad delay. `message` may also carry a line
/// that only tells what was taken from the recording; empty when there is nothing to say.
bool AdoptReplayOptions(const Replay& replay, const std::string& replayName, bool seedGiven, Options& options,
                        std::string& message);

}  // namespace Zavrin::App
