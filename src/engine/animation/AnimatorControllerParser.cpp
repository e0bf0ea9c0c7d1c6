/*
 * Checks controller JSON in a single pass and fills a new controller, turning names into indices
 * on the way. The sections are read in a fixed order (parameters, clips, states, transitions,
 * default state) because later ones look up names that earlier ones stored. Field readers record a
 * failure and return false, so callers chain them with || and leave at the first problem, and the
 * half-filled controller is dropped. A place string grows with the nesting, so an error can point
 * at the exact field.
 */
#include "engine/animation/AnimatorControllerParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"

namespace Engine {

using nlohmann::json;

namespace {

// Builds the place step by step: At("/states", 2) gives "/states/2", and adding the key "clip"
// gives "/states/2/clip".
std::string At(const std::string& place, std::string_view key) { return place + "/" + std::string(key); }
std::string At(const std::string& place, std::size_t index) { return place + "/" + std::to_string(index); }

// The match is exact, including case, and `out` is written only when one is found. ConditionMode
// follows the same contract.
bool ParameterType(std::string_view name, AnimatorParameterType& out) {
  static constexpr std::pair<std::string_view, AnimatorParameterType> Types[] = {
      {"trigger", AnimatorParameterType::Trigger},
      {"bool", AnimatorParameterType::Bool},
      {"float", AnimatorParameterType::Float},
      {"int", AnimatorParameterType::Int}};
  for (const auto& [text, type] : Types) {
    if (text == name) {
      out = type;
      return true;
    }
  }
  return false;
}

// An integer that fits an int: a bigger one would silently wrap into another value.
bool IsInt(const json& value) {
  // Unsigned values must be tested first, because the library counts them as integers too. Read as
  // a signed 64-bit number, 18446744073709551615 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  // A number written as 3.0 is stored as floating point, so it is refused although its value is
  // whole.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

bool ConditionMode(std::string_view name, AnimatorConditionMode& out) {
  static constexpr std::pair<std::string_view, AnimatorConditionMode> Modes[] = {
      {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
      {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
      {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less}};
  for (const auto& [text, mode] : Modes) {
    if (text == name) {
      out = mode;
      return true;
    }
  }
  return false;
}

}  // namespace

// The result is false in every case, which lets callers write `return Fail(...)` or `check ||
// Fail(...)`. An empty place stands for the root and is shown as "/". Each call overwrites the
// last message, so the first problem is the one reported only because callers stop right after it.
bool AnimatorControllerParser::Fail(const std::string& place, const std::string& message) {
  m_Error = m_FileName + ": " + (place.empty() ? "/" : place) + ": " + message;
  return false;
}

// Runs first in the chains that read an entry's fields. The library's find reports "not found" on
// a value that is not an object, so without this check a wrong type would look like an object with
// its optional fields left out.
bool AnimatorControllerParser::Object(const json& value, const std::string& place) {
  return value.is_object() || Fail(place, "expected an object");
}

// An absent key succeeds with `out` null, so callers must test the pointer before using it. When
// present, `out` points into the JSON itself without a copy and is valid only as long as that JSON
// is.
bool AnimatorControllerParser::Array(const json& object, const std::string& place, const char* key,
                                     const json*& out) {
  out = nullptr;
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_array()) return Fail(At(place, key), "expected an array");
  out = &*it;
  return true;
}

bool AnimatorControllerParser::String(const json& object, const std::string& place, const char* key,
                                      std::string& out, bool required) {
  auto it = object.find(key);
  if (it == object.end()) return !required || Fail(At(place, key), "missing");
  // Empty text is refused even for optional fields. Callers pass in an empty string, so one that
  // is still empty after success means the key was absent. The type test has to come before
  // get_ref, which throws on a mismatch.
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
    return Fail(At(place, key), "expected a non-empty string");
  }
  out = it->get<std::string>();
  return true;
}

bool AnimatorControllerParser::Number(const json& object, const std::string& place, const char* key,
                                      float& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) return Fail(At(place, key), "expected a number");
  // Checked as a double: one beyond the float range does not convert.
  const double number = it->get<double>();
  // For example, 1e39 is finite as a double but above the largest float, about 3.4e38, so it is
  // refused here before the cast.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    return Fail(At(place, key), "expected a finite number");
  }
  out = static_cast<float>(number);
  return true;
}

bool AnimatorControllerParser::Bool(const json& object, const std::string& place, const char* key,
                                    bool& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) return Fail(At(place, key), "expected true or false");
  out = it->get<bool>();
  return true;
}

// `find` returns an index, or a negative number for an unknown name. `out` is overwritten either
// way, so after a failure it holds that negative number and must not be used as an index.
template <class Find>
bool AnimatorControllerParser::Name(const std::string& name, const std::string& place, const char* what,
                                    Find find, int& out) {
  out = find(name);
  return out >= 0 || Fail(place, std::string("no ") + what + " '" + name + "'");
}

std::shared_ptr<AnimatorController> AnimatorControllerParser::Parse(const json& root) {
  auto controller = std::make_shared<AnimatorController>();
  controller->m_Name = m_FileName;
  if (!Object(root, "") || !ParseParameters(root, *controller) || !ParseClips(root, *controller) ||
      !ParseStates(root, *controller) || !ParseTransitions(root, *controller)) {
    return nullptr;
  }
  std::string defaultState;
  // Without this field m_DefaultState stays 0, the first state in the list. That index is valid
  // because ParseStates has already refused a controller with no states.
  if (!String(root, "", "defaultState", defaultState, false)) return nullptr;
  if (!defaultState.empty() &&
      !Name(
          defaultState, "/defaultState", "state",
          [&](const std::string& n) { return controller->FindState(n); }, controller->m_DefaultState)) {
    return nullptr;
  }
  return controller;
}

bool AnimatorControllerParser::ParseParameters(const json& root, AnimatorController& out) {
  const json* list = nullptr;
  if (!Array(root, "", "parameters", list)) return false;
  if (list == nullptr) return true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string place = At("/parameters", i);
    AnimatorParameter parameter;
    std::string type;
    if (!Object(entry, place) || !String(entry, place, "name", parameter.name, true) ||
        !String(entry, place, "type", type, true)) {
      return false;
    }
    // Checked before the entry is stored, so it compares only with earlier ones. Names have to be
    // unique because conditions refer to parameters by name and a lookup can return just one
    // index.
    if (out.FindParameter(parameter.name) >= 0)
      return Fail(At(place, "name"), "duplicate '" + parameter.name + "'");
    if (!ParameterType(type, parameter.type)) {
      return Fail(At(place, "type"), "unknown type '" + type + "' (trigger, bool, float or int)");
    }
    AnimatorValue& value = parameter.defaultValue;
    // Integers do not go through Number, because a float cannot hold every int: 16777217 would
    // come back as 16777216.
    if (parameter.type == AnimatorParameterType::Int) {
      auto it = entry.find("default");
      if (it != entry.end() && !IsInt(*it)) return Fail(At(place, "default"), "expected an integer");
      if (it != entry.end()) value.intValue = it->get<int>();
    } else if (parameter.type == AnimatorParameterType::Float) {
      if (!Number(entry, place, "default", value.floatValue)) return false;
    } else if (!Bool(entry, place, "default", value.boolValue)) {
      return false;
    }
    out.m_Parameters.push_back(std::move(parameter));
  }
  return true;
}

// The clip is built in a local and added to the controller only after its events have passed, so
// the duplicate check never meets the clip itself.
bool AnimatorControllerParser::ParseClip(const json& entry, const std::string& place,
                                         AnimatorController& out) {
  AnimationClip clip;
  const json* events = nullptr;
  if (!Object(entry, place) || !String(entry, place, "name", clip.name, true) ||
      !Number(entry, place, "length", clip.length) || !Bool(entry, place, "loop", clip.loop) ||
      !Array(entry, place, "events", events)) {
    return false;
  }
  if (out.FindClip(clip.name) >= 0) return Fail(At(place, "name"), "duplicate '" + clip.name + "'");
  // An absent length keeps the initial value from AnimationClip and passes through the same test.
  // This has to come before the events, whose times are checked against the length.
  if (clip.length <= 0.0f) return Fail(At(place, "length"), "must be greater than 0");
  for (std::size_t i = 0; events != nullptr && i < events->size(); ++i) {
    const json& e = (*events)[i];
    const std::string eventPlace = At(At(place, "events"), i);
    AnimationEvent event;
    float argument = 0.0f;
    if (!Object(e, eventPlace) || !Number(e, eventPlace, "time", event.time) ||
        !String(e, eventPlace, "function", event.functionName, true) ||
        !Number(e, eventPlace, "float", argument)) {
      return false;
    }
    // Both ends are allowed: in a clip of 0.8 s an event at 0.8 is accepted and one at 0.81 is
    // refused.
    if (event.time < 0.0f || event.time > clip.length) {
      return Fail(At(eventPlace, "time"), "outside the clip (0.." + std::to_string(clip.length) + " s)");
    }
    // The argument is assigned only when the key is there. Without it the event keeps its own
    // initial argument instead of the 0 in the local variable.
    if (e.contains("float")) event.argument = argument;
    clip.events.push_back(std::move(event));
  }
  // The file may list events in any order. A stable sort keeps the file order for equal times: A
  // at 0.5, B at 0.3 and C at 0.5 become B, A, C.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  out.m_Clips.push_back(std::move(clip));
  return true;
}

bool AnimatorControllerParser::ParseClips(const json& root, AnimatorController& out) {
  const json* list = nullptr;
  if (!Array(root, "", "clips", list)) return false;
  // A missing list and an empty one have the same effect: no clips, and then no state can name
  // one.
  for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
    if (!ParseClip((*list)[i], At("/clips", i), out)) return false;
  }
  return true;
}

bool AnimatorControllerParser::ParseStates(const json& root, AnimatorController& out) {
  const json* list = nullptr;
  if (!Array(root, "", "states", list)) return false;
  if (list == nullptr || list->empty()) return Fail("/states", "a controller needs at least one state");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string place = At("/states", i);
    AnimatorState state;
    std::string clipName;
    if (!Object(entry, place) || !String(entry, place, "name", state.name, true) ||
        !String(entry, place, "clip", clipName, false) || !Number(entry, place, "speed", state.speed)) {
      return false;
    }
    if (out.FindState(state.name) >= 0) return Fail(At(place, "name"), "duplicate '" + state.name + "'");
    // Without a clip name, state.clip keeps -1 and the state is an empty one.
    if (!clipName.empty() && !Name(
                                 clipName, At(place, "clip"), "clip",
                                 [&](const std::string& n) { return out.FindClip(n); }, state.clip)) {
      return false;
    }
    const AnimationClip* clip =
        state.clip >= 0 ? &out.m_Clips[static_cast<std::size_t>(state.clip)] : nullptr;
    // The clip's setting goes in first, because Bool leaves its target alone when the key is
    // absent. A looping clip therefore makes the state loop unless the state says "loop": false,
    // and an empty state does not loop unless it asks to.
    state.loop = clip != nullptr && clip->loop;
    if (!Bool(entry, place, "loop", state.loop)) return false;
    out.m_States.push_back(std::move(state));
  }
  return true;
}

// Resolves the parameter first, since its type decides which modes are allowed and which threshold
// gets filled. An absent mode leaves the one `out` came in with, and that is checked against the
// type like a written one.
bool AnimatorControllerParser::ParseCondition(const json& entry, const std::string& place,
                                              const AnimatorController& controller, AnimatorCondition& out) {
  std::string parameterName;
  std::string modeName;
  if (!Object(entry, place) || !String(entry, place, "parameter", parameterName, true) ||
      !String(entry, place, "mode", modeName, false) ||
      !Name(
          parameterName, At(place, "parameter"), "parameter",
          [&](const std::string& n) { return controller.FindParameter(n); }, out.parameter)) {
    return false;
  }
  if (!modeName.empty() && !ConditionMode(modeName, out.mode)) {
    return Fail(At(place, "mode"), "unknown mode '" + modeName + "'");
  }
  const AnimatorParameterType type = controller.GetParameters()[static_cast<std::size_t>(out.parameter)].type;
  auto value = entry.find("value");
  const bool hasValue = value != entry.end();
  using Mode = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Trigger:
      if (out.mode != Mode::If) return Fail(At(place, "mode"), "a trigger takes only the mode 'if'");
      return true;
    case AnimatorParameterType::Bool:
      // Comparisons on a bool are rewritten so that the stored condition is only ever If or IfNot.
      // "equals" true and "notEqual" false become If; "equals" false and "notEqual" true become
      // IfNot. For "notEqual" with true, the test is true == false, so wanted is false and the
      // mode becomes IfNot.
      if (out.mode == Mode::Equals || out.mode == Mode::NotEqual) {
        if (!hasValue || !value->is_boolean()) return Fail(At(place, "value"), "expected true or false");
        const bool wanted = value->get<bool>() == (out.mode == Mode::Equals);
        out.mode = wanted ? Mode::If : Mode::IfNot;
      }
      // After the rewrite above, this turns away the two modes left, "greater" and "less".
      if (out.mode != Mode::If && out.mode != Mode::IfNot) {
        return Fail(At(place, "mode"), "a bool takes 'if', 'ifNot', 'equals' or 'notEqual'");
      }
      return true;
    case AnimatorParameterType::Float:
      if (out.mode != Mode::Greater && out.mode != Mode::Less) {
        return Fail(At(place, "mode"), "a float takes 'greater' or 'less'");
      }
      // Number accepts an absent key, so a missing value has to be caught here; otherwise the
      // condition would silently compare with the initial threshold.
      if (!hasValue) return Fail(At(place, "value"), "missing");
      return Number(entry, place, "value", out.threshold);
    case AnimatorParameterType::Int:
      if (out.mode == Mode::If || out.mode == Mode::IfNot) {
        return Fail(At(place, "mode"), "an int takes 'equals', 'notEqual', 'greater' or 'less'");
      }
      // The value must be whole even for "greater" and "less": 2 is accepted and 2.5 is refused.
      // It is kept in intThreshold, so large values lose no precision.
      if (!hasValue || !IsInt(*value)) return Fail(At(place, "value"), "expected an integer");
      out.intThreshold = value->get<int>();
      return true;
  }
  return true;
}

// Transitions are stored in file order, and that order is their priority, since an animator takes
// the first one whose conditions hold.
bool AnimatorControllerParser::ParseTransitions(const json& root, AnimatorController& out) {
  const json* list = nullptr;
  if (!Array(root, "", "transitions", list)) return false;
  auto findState = [&](const std::string& n) { return out.FindState(n); };
  for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const std::string place = At("/transitions", i);
    AnimatorTransition transition;
    std::string from;
    std::string to;
    bool anyState = false;
    const json* conditions = nullptr;
    // The order in this chain matters: anyState must be read before "from", because its value
    // decides whether "from" is required. The name lookup for "to" comes last, once the text has
    // been read.
    if (!Object(entry, place) || !Bool(entry, place, "anyState", anyState) ||
        !String(entry, place, "from", from, !anyState) || !String(entry, place, "to", to, true) ||
        !Bool(entry, place, "hasExitTime", transition.hasExitTime) ||
        !Number(entry, place, "exitTime", transition.exitTime) ||
        !Bool(entry, place, "canTransitionToSelf", transition.canTransitionToSelf) ||
        !Array(entry, place, "conditions", conditions) ||
        !Name(to, At(place, "to"), "state", findState, transition.to)) {
      return false;
    }
    if (anyState && !from.empty()) return Fail(place, "give either 'from' or 'anyState', not both");
    // An any-state transition skips this lookup, so its `from` keeps the initial value given by
    // AnimatorTransition.
    if (!anyState && !Name(from, At(place, "from"), "state", findState, transition.from)) return false;
    // There is no upper limit, so an exit time above 1, such as 2.5, is accepted.
    if (transition.exitTime < 0.0f) return Fail(At(place, "exitTime"), "must not be negative");
    for (std::size_t c = 0; conditions != nullptr && c < conditions->size(); ++c) {
      // A new condition for each entry, so that a mode or threshold from the previous one cannot
      // carry over when a field is left out.
      AnimatorCondition condition;
      if (!ParseCondition((*conditions)[c], At(At(place, "conditions"), c), out, condition)) return false;
      transition.conditions.push_back(condition);
    }
    // Without either the transition would fire every frame.
    if (transition.conditions.empty() && !transition.hasExitTime) {
      return Fail(place, "a transition needs conditions or an exit time");
    }
    out.m_Transitions.push_back(std::move(transition));
  }
  return true;
}

}  // namespace Engine
