#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/script/NativeEntryPoints.h"
#include "app/script/Script.h"

namespace Engine {
class World;
}
namespace Framework {
class FrameworkHost;
class UIForm;
}  // namespace Framework

namespace Zavrin::App {

/// Plays a script against a running game between frames: before each world step it runs every
/// action that can run now and stops at the first wait that has not come true yet. Forms are
/// found by the logic name their layout gives, procedures by class name with or without its
/// namespace. A call or native action that finds nothing to call logs an error and the script
/// goes on; a wait for a form or a procedure that does not come true within the timeout (real
/// stepped time), or a game-time wait whose clock stands still that long, fails the run.
/// Axes set by the script are held like a player's thumb: written to the input state's
/// "Horizontal" and "Vertical" axes and to every on-screen stick before each step, so a stick
/// that appears later (the game form's) takes them too.
class ScriptRunner {
 public:
  static constexpr double DefaultTimeoutSeconds = 30.0;
  /// The exit code of a run whose script failed.
  static constexpr int FailureExitCode = 3;

  enum class State {
    Running,   // an action is pending
    Finished,  // every action ran; the game goes on until another limit stops it
    Quit,      // a quit action asked the application to close
    Failed,    // a wait did not come true in time (the error is logged)
  };

  /// `scriptName` names the script in log lines (its path). The host and the entry points must
  /// outlive the runner.
  ScriptRunner(Script script, std::string scriptName, Framework::FrameworkHost& host,
               const NativeEntryPoints& natives);

  /// Runs what can run now, then holds the script's axes. Call before each world step.
  State BeforeStep();
  /// The run ended for another reason (a frame or time limit, a quit from the game). Returns
  /// true (with an error logged) when the script was still waiting for a form or a procedure,
  /// which counts as a failed run; a pending timed wait is only noted.
  bool ReportStoppedEarly();

  State GetState() const { return m_State; }
  /// The pending action, or nullptr when none is.
  const ScriptAction* CurrentAction() const;

 private:
  /// Runs or checks the action; true when it is done and the next may start.
  bool Advance(const ScriptAction& action);
  void Begin(const ScriptAction& action);
  bool CheckTimeout(const ScriptAction& action, bool cameTrue);
  bool CheckGameClock(const ScriptAction& action, bool cameTrue);
  void Fail(const ScriptAction& action, std::string_view why);
  void Call(const ScriptAction& action);
  void CallNative(const ScriptAction& action);
  void HoldAxes();
  Framework::UIForm* FindOpenForm(std::string_view logicName) const;
  bool IsCurrentProcedure(std::string_view className) const;

  Script m_Script;
  std::string m_Name;
  Framework::FrameworkHost& m_Host;
  Engine::World& m_World;
  const NativeEntryPoints& m_Natives;
  State m_State = State::Running;
  std::size_t m_Index = 0;
  bool m_Begun = false;  // the pending action has started (its clocks are read)
  double m_TimeoutSeconds = DefaultTimeoutSeconds;
  double m_StartRealTime = 0.0;
  double m_StartGameTime = 0.0;
  std::int64_t m_StartFrame = 0;
  double m_LastGameTime = 0.0;        // game time when the clock was last seen moving
  double m_LastMovingRealTime = 0.0;  // real time of that moment
  struct Axes {
    float horizontal = 0.0f;
    float vertical = 0.0f;
  };
  std::optional<Axes> m_Axes;  // set by an axes action, then held
  int m_PressSteps = 0;        // steps the current press action has taken: down, then up
};

}  // namespace Zavrin::App
