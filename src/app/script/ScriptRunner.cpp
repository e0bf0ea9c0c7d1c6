/*
 * Plays a parsed script against the world, from just before each step. BeforeStep begins an action
 * once, then asks Advance at every step until it is done, and moves on within the same step. Begin
 * records the clocks that the waits are measured against: limits use unscaled time, waits use game
 * time or frames. Only a wait that does not come true, or a game clock that stands still, fails
 * the script; a call that finds no target is logged and the script goes on.
 */
#include "app/script/ScriptRunner.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/JoystickAxesInput.h"
#include "engine/ui/UISystem.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"

namespace Zavrin::App {

namespace {

using Kind = ScriptAction::Kind;

}  // namespace

ScriptRunner::ScriptRunner(Script script, std::string scriptName, Framework::FrameworkHost& host,
                           const NativeEntryPoints& natives)
    : m_Script(std::move(script)),
      m_Name(std::move(scriptName)),
      m_Host(host),
      m_World(host.World()),
      m_Natives(natives) {}

// Null once the state has left Running or the actions have run out.
const ScriptAction* ScriptRunner::CurrentAction() const {
  return m_State == State::Running && m_Index < m_Script.actions.size() ? &m_Script.actions[m_Index]
                                                                        : nullptr;
}

ScriptRunner::State ScriptRunner::BeforeStep() {
  // Actions that need no waiting run together before one step: "timeout 5", "axes 0 1" and a call
  // all finish in a single pass. m_Begun keeps Begin from resetting the start clocks while an
  // action is still waiting. A failed action also breaks out here, with m_Index still on it.
  while (m_State == State::Running && m_Index < m_Script.actions.size()) {
    const ScriptAction& action = m_Script.actions[m_Index];
    if (!m_Begun) Begin(action);
    if (!Advance(action)) break;
    ++m_Index;
    m_Begun = false;
  }
  // An empty script finishes at the first call. A script ending in "quit" keeps the state Quit,
  // because the state is tested first.
  if (m_State == State::Running && m_Index == m_Script.actions.size()) {
    m_State = State::Finished;
    Framework::Log::Info("Script '{0}' finished.", m_Name);
  }
  // Comes after the loop, so an "axes" action already counts for the coming step. The axes are
  // also held after the script has finished.
  if (m_State != State::Failed) HoldAxes();
  return m_State;
}

// True only when a condition wait was pending, which turns the script to Failed. Being cut off in
// a plain wait or a press is logged and is no failure.
bool ScriptRunner::ReportStoppedEarly() {
  const ScriptAction* pending = CurrentAction();
  if (pending == nullptr) return false;
  if (pending->IsConditionWait()) {
    Framework::Log::Error("Script '{0}' line {1}: the run stopped before '{2}' came true.", m_Name,
                          pending->line, pending->source);
    m_State = State::Failed;
    return true;
  }
  Framework::Log::Info("Script '{0}' line {1}: the run stopped during '{2}'.", m_Name, pending->line,
                       pending->source);
  return false;
}

void ScriptRunner::Begin(const ScriptAction& action) {
  const Engine::Time& time = m_World.GetTime();
  m_Begun = true;
  m_StartRealTime = time.unscaledTime;
  m_StartGameTime = time.time;
  m_StartFrame = time.frameCount;
  // Starts the standstill check afresh, so a pause before this action does not count against it.
  m_LastGameTime = time.time;
  m_LastMovingRealTime = time.unscaledTime;
  Framework::Log::Info("Script '{0}' line {1}: {2}", m_Name, action.line, action.source);
}

bool ScriptRunner::Advance(const ScriptAction& action) {
  const Engine::Time& time = m_World.GetTime();
  switch (action.kind) {
    case Kind::WaitForm: return CheckTimeout(action, FindOpenForm(action.name) != nullptr);
    case Kind::WaitProcedure: return CheckTimeout(action, IsCurrentProcedure(action.name));
    case Kind::Wait:
      // A hair of slack: sixty steps of 1/60 s add up to a little under one second.
      return CheckGameClock(action, time.time - m_StartGameTime >= action.seconds - 1e-9);
    // Begun at frame 10, "wait-frames 2" is done when the count reaches 12; 0 is done at once.
    case Kind::WaitFrames: return time.frameCount - m_StartFrame >= action.frames;
    case Kind::Call: Call(action); return true;
    case Kind::Native: CallNative(action); return true;
    case Kind::Axes: m_Axes = Axes{action.horizontal, action.vertical}; return true;
    case Kind::Press: {
      // One step down, one up: a press per action, even two in a row.
      Engine::InputState& input = m_World.GetSystem<Engine::UISystem>().GetInput();
      // The first call presses and the second releases, each returning false so that a step runs
      // with that state. The third call sets the button up again, counts to 3, resets the counter
      // and lets the next action begin.
      input.SetButton(action.name, m_PressSteps == 0);
      if (++m_PressSteps <= 2) return false;
      m_PressSteps = 0;
      return true;
    }
    // Applies to the actions that follow, until another "timeout" replaces it.
    case Kind::Timeout: m_TimeoutSeconds = action.seconds; return true;
    case Kind::Quit:
      m_World.GetApplication().Quit();
      // Leaving Running ends the loop in BeforeStep, so actions after "quit" do not run.
      m_State = State::Quit;
      return true;
  }
  return true;
}

bool ScriptRunner::CheckTimeout(const ScriptAction& action, bool cameTrue) {
  // Tested before the limit, so a condition that comes true just as the time runs out still
  // passes.
  if (cameTrue) return true;
  if (m_World.GetTime().unscaledTime - m_StartRealTime >= m_TimeoutSeconds) {
    Fail(action, Framework::Text::Format("did not come true within {0} s", m_TimeoutSeconds));
  }
  return false;
}

bool ScriptRunner::CheckGameClock(const ScriptAction& action, bool cameTrue) {
  if (cameTrue) return true;
  // The wait itself may be long; only a clock that stopped (a pause nobody lifts) fails it.
  const Engine::Time& time = m_World.GetTime();
  // With a timeout of 5, "wait 60" passes as long as game time keeps advancing. If it stops, the
  // wait fails once 5 unscaled seconds have gone by since it was last seen to move.
  if (time.time > m_LastGameTime) {
    m_LastGameTime = time.time;
    m_LastMovingRealTime = time.unscaledTime;
  } else if (time.unscaledTime - m_LastMovingRealTime >= m_TimeoutSeconds) {
    Fail(action, Framework::Text::Format("did not end: game time stood still for {0} s", m_TimeoutSeconds));
  }
  return false;
}

void ScriptRunner::Fail(const ScriptAction& action, std::string_view why) {
  Framework::Log::Error("Script '{0}' line {1}: '{2}' {3}.", m_Name, action.line, action.source, why);
  m_State = State::Failed;
}

// Does not wait for the form: if it is not open now, the call is lost and the script continues. A
// "wait-form" before it covers a form that opens later.
void ScriptRunner::Call(const ScriptAction& action) {
  Framework::UIForm* form = FindOpenForm(action.name);
  if (form == nullptr) {
    Framework::Log::Error("Script '{0}' line {1}: no open form '{2}' to call '{3}' on.", m_Name, action.line,
                          action.name, action.operation);
    return;
  }
  if (!form->GetLogic().CallOperation(action.operation)) {
    Framework::Log::Error("Script '{0}' line {1}: the form '{2}' has no operation '{3}'.", m_Name,
                          action.line, action.name, action.operation);
  }
}

void ScriptRunner::CallNative(const ScriptAction& action) {
  if (!m_Natives.Call(action.name, action.argument)) {
    Framework::Log::Error("Script '{0}' line {1}: no native entry point '{2}'.", m_Name, action.line,
                          action.name);
  }
}

void ScriptRunner::HoldAxes() {
  // Nothing is held until the first "axes" action. After that "axes 0 0" holds both at zero; it
  // does not let go of them.
  if (m_Axes) Engine::HoldJoystickAxes(m_World, m_Axes->horizontal, m_Axes->vertical);
}

Framework::UIForm* ScriptRunner::FindOpenForm(std::string_view logicName) const {
  return m_Host.UI().GetTopOpenUIFormOfLogic(logicName);
}

bool ScriptRunner::IsCurrentProcedure(std::string_view className) const {
  const Framework::ProcedureBase* current = m_Host.Procedure().CurrentProcedure();
  if (current == nullptr) return false;
  // For "Zavrin::ProcedureMenu" (21 characters) and "ProcedureMenu" (13), the "::" is looked for
  // at 21 - 13 - 2 = 6 and found. For "Menu" the place is 15, which holds "re", so it is refused.
  // The size test keeps the subtraction from wrapping below zero.
  const std::string name = current->Name();
  if (name == className) return true;
  // "ProcedureMenu" names "Zavrin::ProcedureMenu"; a partial word ("Menu") does not.
  return name.size() > className.size() + 2 && name.ends_with(className) &&
         name.compare(name.size() - className.size() - 2, 2, "::") == 0;
}

}  // namespace Zavrin::App
