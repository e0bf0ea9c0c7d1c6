#pragma once

#include <string>

namespace Engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

/// Current value of a parameter; only the member of the parameter's type is used
/// (a trigger is a bool that a transition clears when it fires).
struct AnimatorValue {
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
};

/// A named input of an animator controller with its starting value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  AnimatorValue defaultValue;
};

}  // namespace Engine
