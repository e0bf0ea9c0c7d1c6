#pragma once

#include <vector>

namespace Engine {

enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

/// One test on a parameter. If/IfNot test triggers and bools; Equals/NotEqual test ints;
/// Greater/Less test floats and ints.
struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;  // floats
  int intThreshold = 0;    // ints
};

/// An edge of the state machine, taken when every condition holds (and, with an exit time,
/// once the source state's normalized time has reached it).
struct AnimatorTransition {
  static constexpr int AnyState = -1;

  int from = AnyState;  // state index, or AnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state (1 = one full play)
  /// An any-state transition into the state that already plays is skipped unless this is set.
  bool canTransitionToSelf = false;
};

}  // namespace Engine
