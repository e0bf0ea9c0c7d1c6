// libFuzzer target: animator controller files, from the JSON text through
// AnimatorControllerParser, then played by two animators sharing the controller for a few
// dozen frames of odd steps, parameter changes and jumps, with receivers that react to the
// animation events (a jump, triggers, switching the animator off, dropping or resetting its
// controller, destroying the object).
//
// What must hold for any input: no crash, no sanitizer report; a refused file has a message
// naming the file; an accepted one refers only to things it has (every index in range, every
// name unique, clip lengths positive, events sorted and inside their clip, conditions fitting
// their parameter's type); and playing it keeps the animator in one of its states.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// Drives one fuzz input from raw bytes to played animation. The entry point parses the bytes under
// a fixed file name; a refusal ends the run once its message has been checked. An accepted
// controller is first checked as plain data and then played in a small world, with the same bytes
// seeding the choices. That order matters, because the playing code takes remainders by the number
// of states, which the data check requires to be above zero. Both animators and their receivers
// share one controller, and a pair of pointers and flags tells the playing loop which animators
// still exist.
constexpr std::string_view FileName = "Fuzz.controller";

using Fuzz::Require;

// The set holds views into the items' own names, so the items must stay unchanged during the call.
// An empty name fails before it is inserted; a repeated one fails because insert reports false.
template <class T>
void RequireUniqueNames(const std::vector<T>& items, const char* what) {
  std::set<std::string_view> names;
  for (const T& item : items) Require(!item.name.empty() && names.insert(item.name).second, what);
}

void CheckCondition(const AnimatorController& controller, const AnimatorCondition& condition) {
  const auto& parameters = controller.GetParameters();
  // Must come before the switch, which uses the index: a parameter of -1 cast to size_t would read
  // far outside the vector.
  Require(condition.parameter >= 0 && condition.parameter < static_cast<int>(parameters.size()),
          "a condition on a parameter that is not there");
  using Mode = AnimatorConditionMode;
  const Mode mode = condition.mode;
  switch (parameters[static_cast<std::size_t>(condition.parameter)].type) {
    case AnimatorParameterType::Trigger:
      Require(mode == Mode::If, "a trigger condition other than 'if'");
      break;
    case AnimatorParameterType::Bool:
      Require(mode == Mode::If || mode == Mode::IfNot, "a bool condition other than 'if' or 'ifNot'");
      break;
    case AnimatorParameterType::Float:
      Require(mode == Mode::Greater || mode == Mode::Less,
              "a float condition other than 'greater' or 'less'");
      Require(std::isfinite(condition.threshold), "a float threshold that is not finite");
      break;
    case AnimatorParameterType::Int:
      // Int is checked by exclusion, so a mode added to the enum would pass here, while the other
      // types list the modes they accept.
      Require(mode != Mode::If && mode != Mode::IfNot, "an int condition with 'if' or 'ifNot'");
      break;
  }
}

void CheckController(const AnimatorController& controller) {
  Require(controller.GetName() == FileName, "a controller named after another file");
  const auto& states = controller.GetStates();
  const auto& clips = controller.GetClips();
  const int stateCount = static_cast<int>(states.size());
  RequireUniqueNames(controller.GetParameters(), "parameter names empty or repeated");
  RequireUniqueNames(clips, "clip names empty or repeated");
  RequireUniqueNames(states, "state names empty or repeated");
  Require(stateCount > 0, "a controller without states");
  Require(controller.GetDefaultState() >= 0 && controller.GetDefaultState() < stateCount,
          "a default state that is not there");
  for (const AnimationClip& clip : clips) {
    // Both halves are needed: infinity is greater than zero, so the comparison alone would let it
    // through.
    Require(std::isfinite(clip.length) && clip.length > 0.0f, "a clip length that is not positive");
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      const AnimationEvent& event = clip.events[i];
      Require(event.time >= 0.0f && event.time <= clip.length, "an event outside its clip");
      // Equal times are allowed, so events at 0.2, 0.5 and 0.5 pass. The test for i == 0 also
      // keeps i - 1 from wrapping around.
      Require(i == 0 || clip.events[i - 1].time <= event.time, "events out of time order");
      Require(!event.functionName.empty(), "an event without a function");
      Require(!event.argument || std::isfinite(*event.argument), "an event argument that is not finite");
    }
  }
  for (int s = 0; s < stateCount; ++s) {
    const AnimatorState& state = states[static_cast<std::size_t>(s)];
    // A clip of -1 is accepted as a state without a clip; such a state must still report a
    // positive length below.
    Require(state.clip >= -1 && state.clip < static_cast<int>(clips.size()), "a state's clip is not there");
    Require(std::isfinite(state.speed), "a state speed that is not finite");
    Require(controller.FindState(state.name) == s, "a state not found by its name");
    const float length = controller.GetStateLength(s);
    Require(std::isfinite(length) && length > 0.0f, "a state length that is not positive");
  }
  for (const AnimatorTransition& transition : controller.GetTransitions()) {
    Require(transition.to >= 0 && transition.to < stateCount, "a transition to a state that is not there");
    // AnyState is valid only as a source; the target above must be a real state index.
    Require(transition.from == AnimatorTransition::AnyState ||
                (transition.from >= 0 && transition.from < stateCount),
            "a transition from a state that is not there");
    Require(std::isfinite(transition.exitTime) && transition.exitTime >= 0.0f,
            "an exit time that is negative");
    // Without an exit time or a condition nothing would hold the transition back, so at least one
    // of them is required.
    Require(transition.hasExitTime || !transition.conditions.empty(), "a transition that would always fire");
    for (const AnimatorCondition& condition : transition.conditions) CheckCondition(controller, condition);
  }
}

// A small generator seeded from the input, so that one input always plays the same way.
class Dice {
 public:
  // The lowest bit is forced on because a xorshift generator that starts at zero stays at zero.
  explicit Dice(std::string_view text) : m_State(std::hash<std::string_view>{}(text) | 1u) {}
  std::uint32_t Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 7;
    m_State ^= m_State << 17;
    // Returns bits 11 to 42 of the 64-bit state, while the whole state carries over to the next
    // call.
    return static_cast<std::uint32_t>(m_State >> 11);
  }
  template <class T, std::size_t N>
  T Pick(const T (&values)[N]) {
    return values[Next() % N];
  }

 private:
  std::uint64_t m_State;
};

// Reacts to the events it gets by name; the rest are handled or not by the name's length.
class Receiver : public Behaviour {
 public:
  // `destroyed` outlives the receiver: it tells the test the object is gone after the frame.
  Receiver(std::shared_ptr<const AnimatorController> controller, Animator*& animator, bool& destroyed)
      : m_Controller(std::move(controller)), m_Animator(animator), m_Destroyed(destroyed) {}

  // Runs inside the animator's own event delivery, so each branch changes the animator while it is
  // in the middle of a step. For other names the length decides the answer: "Step" (4) returns
  // true, "Hit" (3) returns false.
  bool OnMessage(std::string_view method, std::optional<float> argument) override {
    ++events;
    Animator& animator = *m_Animator;
    if (method == "Play") {
      const auto& states = m_Controller->GetStates();
      // The count was raised before this, so with three states the first three events, if all are
      // "Play", jump to states 1, 2 and 0.
      animator.Play(states[events % states.size()].name, argument.value_or(0.0f));
    } else if (method == "Trigger") {
      // Goes over parameters of every type, so SetTrigger is also called with the names of bools,
      // floats and ints.
      for (const AnimatorParameter& parameter : m_Controller->GetParameters())
        animator.SetTrigger(parameter.name);
    } else if (method == "Disable") {
      animator.SetEnabled(false);
    } else if (method == "Drop") {
      animator.SetController(nullptr);
    } else if (method == "Reset") {
      animator.SetController(m_Controller);
    } else if (method == "Destroy") {
      GetWorld().Destroy(GetObject());
      m_Destroyed = true;
    } else {
      return method.size() % 2 == 0;
    }
    return true;
  }

  std::size_t events = 0;

 private:
  std::shared_ptr<const AnimatorController> m_Controller;
  // A reference to the caller's array slot, not a copy of the pointer, so the slot must outlive
  // the delivery of events.
  Animator*& m_Animator;
  bool& m_Destroyed;
};

// Holds between frames for an animator with or without a controller. An infinite normalized time
// passes, since steps of 1000 seconds and start times of 1e30 are among the inputs; only NaN is
// refused.
void CheckPlaying(const Animator& animator, const AnimatorController& controller) {
  if (animator.GetController() == nullptr) {
    Require(animator.GetCurrentStateName().empty(), "a state without a controller");
    return;
  }
  Require(controller.FindState(animator.GetCurrentStateName()) >= 0, "playing a state that is not there");
  Require(animator.IsInState(animator.GetCurrentStateName()), "not in the state it plays");
  Require(!std::isnan(animator.GetNormalizedTime()), "a normalized time that is not a number");
}

// Each frame changes some parameters, performs at most one further action per animator, steps the
// world once and checks the survivors. Every draw advances the same dice, so adding or removing
// one changes all later choices for an existing input.
void Play(const std::shared_ptr<const AnimatorController>& controller, std::string_view text) {
  static constexpr float Steps[] = {0.02f, 0.05f, 0.0f, 0.016f, 0.5f, 3.0f, 1000.0f, 1e-7f};
  static constexpr float Reals[] = {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 7.5f, -1e30f, 1e30f};
  static constexpr int Ints[] = {
      -1, 0, 1, 3, 5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  static constexpr float Speeds[] = {1.0f, 0.0f, 2.0f, -1.0f, 0.5f, 1e6f};

  Dice dice(text);
  World world;
  Animator* animators[2] = {};
  bool destroyed[2] = {};
  for (int i = 0; i < 2; ++i) {
    Object& object = world.CreateObject("Fuzz" + std::to_string(i));
    animators[i] = &object.AddComponent<Animator>(controller);
    // Added after the animator, whose slot must be filled before the receiver can use it.
    object.AddComponent<Receiver>(controller, animators[i], destroyed[i]);
    CheckPlaying(*animators[i], *controller);
  }

  // These references stay valid even when both animators drop the controller, because the caller's
  // shared pointer keeps it alive.
  const auto& parameters = controller->GetParameters();
  const auto& states = controller->GetStates();
  for (int frame = 0; frame < 40; ++frame) {
    for (int i = 0; i < 2; ++i) {
      if (destroyed[i]) continue;
      Animator& animator = *animators[i];
      for (const AnimatorParameter& parameter : parameters) {
        if (dice.Next() % 3 != 0) continue;
        switch (parameter.type) {
          case AnimatorParameterType::Trigger: animator.SetTrigger(parameter.name); break;
          case AnimatorParameterType::Bool: animator.SetBool(parameter.name, dice.Next() % 2 == 0); break;
          case AnimatorParameterType::Float: animator.SetFloat(parameter.name, dice.Pick(Reals)); break;
          case AnimatorParameterType::Int: animator.SetInteger(parameter.name, dice.Pick(Ints)); break;
        }
      }
      // Only 0 to 5 act; the other ten values leave the animator to play on undisturbed.
      switch (dice.Next() % 16) {
        case 0: animator.Play(states[dice.Next() % states.size()].name, dice.Pick(Reals)); break;
        case 1: animator.SetSpeed(dice.Pick(Speeds)); break;
        // Toggling lets an animator that was switched off by an event come back in a later frame.
        case 2: animator.SetEnabled(!animator.IsEnabled()); break;
        case 3: animator.Play("no such state"); break;
        case 4: animator.SetFloat("no such parameter", 1.0f); break;
        // Restarts a playing animator's setup, and also gives a controller back to one that
        // dropped it.
        case 5: animator.SetController(controller); break;
        default: break;
      }
    }
    world.Step(dice.Pick(Steps));
    for (int i = 0; i < 2; ++i) {
      // A receiver that destroyed its object took the animator with it at the end of the frame.
      if (!destroyed[i]) CheckPlaying(*animators[i], *controller);
    }
  }
}

}  // namespace

// Returns 0 for refused and accepted inputs alike, so libFuzzer may keep either kind in its
// corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::shared_ptr<const AnimatorController> controller =
      AnimatorController::Parse(text, FileName, &error);
  if (controller == nullptr) {
    // rfind with position 0 can match only at the start, which makes this a prefix test:
    // "Fuzz.controller: bad" passes, "bad Fuzz.controller: " does not.
    Require(error.rfind(std::string(FileName) + ": ", 0) == 0, "a refused file without a message naming it");
    return 0;
  }
  Require(error.empty(), "an accepted file with an error");
  CheckController(*controller);
  Play(controller, text);
  return 0;
}
