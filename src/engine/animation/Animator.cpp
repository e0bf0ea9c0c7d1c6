/*
 * Runs a state machine over a shared, read-only controller: the parameter values, the current
 * state and the time spent in it belong to the Animator, the rest is looked up in the controller
 * by index. Setters only store values; a state changes through Play, SetController or
 * EvaluateTransitions, and all of them go through EnterState. Advance moves the state time and
 * collects the clip events it passed, without calling them or taking transitions, so the caller
 * has to do both.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Bounds the work of one frame when a tiny looping clip meets a huge step.
constexpr double MaxLoopPassesPerAdvance = 1000.0;

const char* TypeWord(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
  }
  return "trigger";
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::OnAdded() { GetWorld().GetSystem<AnimatorSystem>().Add(*this); }

void Animator::OnDestroy() {
  // The lookup may find no system, and then there is no list to leave.
  if (auto* system = GetWorld().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_Controller = std::move(controller);
  // The values run parallel to the controller's parameters, one per index, so both are replaced
  // together. Values set earlier are lost, and -1 marks that there is no state until EnterState
  // runs.
  m_Values.clear();
  m_State = -1;
  if (m_Controller == nullptr) return;
  for (const AnimatorParameter& parameter : m_Controller->GetParameters())
    m_Values.push_back(parameter.defaultValue);
  EnterState(m_Controller->GetDefaultState(), 0.0f);
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // The keys outlive a change of controller, so a name reported once stays quiet for this Animator
  // afterwards.
  if (std::find(m_Warned.begin(), m_Warned.end(), key) != m_Warned.end()) return;
  m_Warned.push_back(key);
  Log(LogLevel::Warning, message);
}

// Resolves a name to its index in m_Values. A parameter of another type counts as missing and
// gives -1, which the setters ignore and the getters turn into false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType type,
                        AnimatorParameterType alsoType) const {
  const int index = m_Controller != nullptr ? m_Controller->FindParameter(name) : -1;
  if (index >= 0) {
    const AnimatorParameterType actual = m_Controller->GetParameters()[static_cast<std::size_t>(index)].type;
    if (actual == type || actual == alsoType) return index;
  }
  const std::string controllerName =
      m_Controller != nullptr ? m_Controller->GetName() : std::string("(none)");
  // The type is part of the key, so a name wrongly used both as a bool and as a float is reported
  // once for each.
  WarnOnce(std::string("parameter:") + TypeWord(type) + ":" + std::string(name),
           "Animator on '" + GetObject().GetName() + "': controller '" + controllerName + "' has no " +
               TypeWord(type) + " parameter '" + std::string(name) + "'.");
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  // Stays set until a transition with a condition on it is taken or ResetTrigger is called.
  if (i >= 0) m_Values[static_cast<std::size_t>(i)].boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  if (i >= 0) m_Values[static_cast<std::size_t>(i)].boolValue = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
  if (i >= 0) m_Values[static_cast<std::size_t>(i)].boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
  // Triggers may be read as bools too, although SetBool does not accept them.
  const int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
  return i >= 0 && m_Values[static_cast<std::size_t>(i)].boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
  if (i >= 0) m_Values[static_cast<std::size_t>(i)].floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
  return i >= 0 ? m_Values[static_cast<std::size_t>(i)].floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
  if (i >= 0) m_Values[static_cast<std::size_t>(i)].intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
  return i >= 0 ? m_Values[static_cast<std::size_t>(i)].intValue : 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = m_Controller != nullptr ? m_Controller->FindState(stateName) : -1;
  if (state < 0) {
    const std::string controllerName =
        m_Controller != nullptr ? m_Controller->GetName() : std::string("(none)");
    WarnOnce("state:" + std::string(stateName), "Animator on '" + GetObject().GetName() + "': controller '" +
                                                    controllerName + "' has no state '" +
                                                    std::string(stateName) + "'.");
    return;
  }
  EnterState(state, normalizedTime);
}

void Animator::EnterState(int state, float normalizedTime) {
  m_State = state;
  // Turns a fraction of the state's length into seconds: 0.5 in a 2 second state starts at 1.0.
  // Negative fractions start at 0, and those above 1 are kept.
  m_StateTime = std::max(0.0f, normalizedTime) * static_cast<double>(m_Controller->GetStateLength(state));
  // Lets the next Advance count an event lying exactly on the start time, which it would otherwise
  // take as already passed.
  m_AtStateStart = true;
}

const std::string& Animator::GetCurrentStateName() const {
  // Static because the method returns a reference, which must stay valid when there is no state.
  static const std::string None;
  return m_State >= 0 ? m_Controller->GetStates()[static_cast<std::size_t>(m_State)].name : None;
}

bool Animator::IsInState(std::string_view stateName) const {
  return m_State >= 0 && GetCurrentStateName() == stateName;
}

float Animator::GetNormalizedTime() const {
  if (m_State < 0) return 0.0f;
  // Not wrapped or limited to 1: after 3 seconds in a 2 second state this is 1.5, for looping
  // states too.
  return static_cast<float>(m_StateTime / static_cast<double>(m_Controller->GetStateLength(m_State)));
}

// Appends to `passed` without clearing it. The pointers lead into the controller's clips, so they
// must not be used after the controller is gone.
void Animator::Advance(float dt, std::vector<const AnimationEvent*>& passed) {
  if (m_State < 0) return;
  const AnimatorState& state = m_Controller->GetStates()[static_cast<std::size_t>(m_State)];
  // A negative speed gives a step of 0, so the state time never runs backwards.
  const double step = std::max(0.0, static_cast<double>(dt) * m_Speed * state.speed);
  const double from = m_StateTime;
  const double to = from + step;
  const bool includeFrom = m_AtStateStart;
  m_StateTime = to;
  m_AtStateStart = false;

  const AnimationClip* clip = m_Controller->GetStateClip(m_State);
  if (clip == nullptr || clip->events.empty()) return;
  // The start is left out and the end included, so that consecutive steps share no event: one at
  // 0.5 is reported by the step from 0.4 to 0.5 and not again by the step from 0.5 to 0.6.
  auto reached = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  const double length = clip->length;
  if (!state.loop) {
    for (const AnimationEvent& event : clip->events) {
      if (reached(event.time)) passed.push_back(&event);
    }
    return;
  }
  // A looping state passes every event once per loop, in time order, also across the wrap.
  // Counted in whole passes: after a very long time in a state `pass + 1.0` can equal `pass`.
  const double firstPass = std::floor(from / length);
  // With length 1, a step from 0.9 to 2.1 covers passes 0 to 2, and an event at 0.5 is reported
  // once, for 1.5. When the cap applies, events of later passes are dropped, though the state time
  // has moved the whole step.
  const double passes = std::min(std::floor(to / length) - firstPass, MaxLoopPassesPerAdvance);
  if (!(passes >= 0.0)) return;  // an infinite state time gives NaN here
  for (int i = 0; i <= static_cast<int>(passes); ++i) {
    const double loopStart = (firstPass + i) * length;
    for (const AnimationEvent& event : clip->events) {
      if (reached(loopStart + event.time)) passed.push_back(&event);
    }
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  // Compared with the unwrapped time, so in a looping state an exit time of 0.9 holds from 0.9 on,
  // through all later loops.
  if (transition.hasExitTime && GetNormalizedTime() < transition.exitTime) return false;
  // All conditions must hold; a transition without any depends on its exit time alone, or is free
  // to go at once.
  for (const AnimatorCondition& condition : transition.conditions) {
    const AnimatorValue& value = m_Values[static_cast<std::size_t>(condition.parameter)];
    const bool isInt = m_Controller->GetParameters()[static_cast<std::size_t>(condition.parameter)].type ==
                       AnimatorParameterType::Int;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If: holds = value.boolValue; break;
      case AnimatorConditionMode::IfNot: holds = !value.boolValue; break;
      case AnimatorConditionMode::Equals: holds = value.intValue == condition.intThreshold; break;
      case AnimatorConditionMode::NotEqual: holds = value.intValue != condition.intThreshold; break;
      case AnimatorConditionMode::Greater:
        holds = isInt ? value.intValue > condition.intThreshold : value.floatValue > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = isInt ? value.intValue < condition.intThreshold : value.floatValue < condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes at most one transition per call, the first that holds, and returns whether it did. A chain
// of states therefore needs one call per step.
bool Animator::EvaluateTransitions() {
  if (m_State < 0) return false;
  const auto& transitions = m_Controller->GetTransitions();
  // Transitions from any state win over the current state's own, each group in file order.
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& transition : transitions) {
      if ((transition.from == AnimatorTransition::AnyState) != anyState) continue;
      if (!anyState && transition.from != m_State) continue;
      // Without this, an any-state transition whose bool stays true would restart its own target
      // state on each call.
      if (anyState && transition.to == m_State && !transition.canTransitionToSelf) continue;
      if (!ConditionsHold(transition)) continue;
      // Only the triggers this transition tested are used up; others stay set for a later one, and
      // bools and numbers keep their values.
      for (const AnimatorCondition& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.parameter);
        if (m_Controller->GetParameters()[index].type == AnimatorParameterType::Trigger) {
          m_Values[index].boolValue = false;
        }
      }
      EnterState(transition.to, 0.0f);
      return true;
    }
  }
  return false;
}

}  // namespace Engine
