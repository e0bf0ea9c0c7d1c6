#pragma once

#include <memory>
#include <optional>

#include "app/replay/ReplayFormat.h"
#include "app/run/CommandLine.h"
#include "app/script/Script.h"

namespace Framework {
class FrameworkHost;
}

namespace Zavrin::App {

class StepHooks;

/// What a run reads before anything starts.
struct RunInputs {
  std::optional<Script> script;
  std::optional<Replay> replay;
};

/// Reads the script and the replay the options name: one that does not read is refused, its
/// message printed, and the run ends with the returned exit code (2) before it starts. A replay
/// brings the seed, screen and ad delay of the recorded run into `options` (the seed only when
/// `seedGiven` is false, i.e. --seed was not on the command line).
std::optional<int> LoadRunInputs(Options& options, bool seedGiven, RunInputs& inputs);

/// One run of the game as the options ask for it, whichever loop steps it (headless, the
/// window, the browser page): the launched game and the hooks around every step (script, bot,
/// replay, monkey, state checks, memory, recorder, state hash), inputs first and observers last.
/// The loops only call Hooks() around World::Step.
class GameRun {
 public:
  /// `window`: the run is seen by a person (a window or a page), which changes the default ad delay.
  GameRun(Framework::FrameworkHost& framework, const Options& options, bool window);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  /// Launches the game and builds the hooks. An exit code when the run can not start, said on
  /// stderr: 1 the game (its entry template), 2 the recording.
  std::optional<int> Start(RunInputs inputs);
  StepHooks& Hooks();
  /// After the loop: writes the summary the options ask for (while the game is still up).
  /// Returns the exit code to leave with.
  int Finish(int code);

 private:
  struct Parts;
  Framework::FrameworkHost& m_Framework;
  const Options& m_Options;
  bool m_Window;
  std::unique_ptr<Parts> m_Parts;
};

}  // namespace Zavrin::App
