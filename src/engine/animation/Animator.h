#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

struct AnimationEvent;

/// Plays an AnimatorController on its object. Behaviours set parameters during their
/// Update; the AnimatorSystem then advances each active and enabled animator by
/// dt × speed × the state's speed, calls the events the play head passed through
/// Object::SendMessage, and takes at most one transition. A state entered by a transition
/// starts at time 0 and its events from time 0 on fire from the next frame; a Play from a
/// behaviour's Update fires them in the same frame.
/// Unknown parameter or state names are logged once per name and otherwise ignored.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  std::string_view TypeName() const override { return "Animator"; }

  /// Replaces the controller: parameters return to their defaults and the default state
  /// starts at time 0. nullptr leaves the animator idle.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& GetController() const { return m_Controller; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  /// Jumps to the state now, at `normalizedTime` (0..1 of one play).
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  /// There is no blending of poses here, so a cross-fade is a jump.
  void CrossFade(std::string_view stateName, float /*durationSeconds*/) { Play(stateName); }

  /// Multiplies the playback rate of every state; negative values count as 0.
  float GetSpeed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }
  /// Kept for templates; root motion is not simulated.
  bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
  void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }

  /// Empty without a controller.
  const std::string& GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  /// Plays of the current state so far (1.5: halfway through the second loop); keeps
  /// growing past 1 for a state that does not loop.
  float GetNormalizedTime() const;

 protected:
  void OnAdded() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;

  /// Moves the play head by `dt` seconds of game time and appends the events it passed.
  void Advance(float dt, std::vector<const AnimationEvent*>& passed);
  /// Takes the first transition whose conditions hold; true when one was taken.
  bool EvaluateTransitions();
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void EnterState(int state, float normalizedTime);
  /// Index of the parameter if it exists with one of the types; else logs once and -1.
  int Parameter(std::string_view name, AnimatorParameterType type, AnimatorParameterType alsoType) const;
  void WarnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> m_Controller;
  std::vector<AnimatorValue> m_Values;  // one per controller parameter
  int m_State = -1;
  double m_StateTime = 0.0;    // seconds into the current state, not wrapped
  bool m_AtStateStart = true;  // the next advance includes events at its start time
  float m_Speed = 1.0f;
  bool m_ApplyRootMotion = false;
  mutable std::vector<std::string> m_Warned;
};

}  // namespace Engine
