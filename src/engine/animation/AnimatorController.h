#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

namespace Engine {

/// A state machine asset ("*.controller", JSON): parameters, clips, states and transitions.
/// Immutable once parsed and shared by every animator that uses it.
///
/// {"parameters": [{"name": "Pickup", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 0}],
///  "clips": [{"name": "Bite", "length": 0.8, "loop": false,
///             "events": [{"time": 0.3, "function": "Attack1"}, {"time": 0.5, "function": "AddForce",
///             "float": 10}]}],
///  "states": [{"name": "Idle", "clip": "Swim", "speed": 1}, {"name": "Attack", "clip": "Bite"}],
///  "defaultState": "Idle",
///  "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Pickup"}]},
///                  {"anyState": true, "to": "Die", "conditions": [{"parameter": "Die"}]},
///                  {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}
///
/// Condition modes: "if" (trigger set, bool true; the default), "ifNot", "equals" and
/// "notEqual" (ints; bools with a true/false value), "greater" and "less" (floats, ints).
class AnimatorController {
 public:
  /// Parses `text`; `fileName` names the asset in messages. On bad input returns nullptr and
  /// writes the reason ("Entities/Monster.controller: /states/2/clip: no clip 'Bite'") to
  /// `error`, or logs it as an error when `error` is null.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view fileName,
                                                         std::string* error = nullptr);
  /// The same from an already parsed JSON value (a controller written inline in a template).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json,
                                                            std::string_view fileName,
                                                            std::string* error = nullptr);

  /// The asset name it was parsed from.
  const std::string& GetName() const { return m_Name; }
  const std::vector<AnimatorParameter>& GetParameters() const { return m_Parameters; }
  const std::vector<AnimationClip>& GetClips() const { return m_Clips; }
  const std::vector<AnimatorState>& GetStates() const { return m_States; }
  const std::vector<AnimatorTransition>& GetTransitions() const { return m_Transitions; }
  int GetDefaultState() const { return m_DefaultState; }

  /// Index of the named item, or -1.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;
  /// The clip a state plays, or nullptr for an empty state.
  const AnimationClip* GetStateClip(int state) const;
  /// Seconds one play of the state lasts at speed 1 (1 for an empty state).
  float GetStateLength(int state) const;

 private:
  friend class AnimatorControllerParser;

  std::string m_Name;
  std::vector<AnimatorParameter> m_Parameters;
  std::vector<AnimationClip> m_Clips;
  std::vector<AnimatorState> m_States;
  std::vector<AnimatorTransition> m_Transitions;
  int m_DefaultState = 0;
};

}  // namespace Engine
