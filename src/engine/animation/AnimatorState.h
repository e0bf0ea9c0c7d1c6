#pragma once

#include <string>

namespace Engine {

/// A node of the state machine: which clip plays, how fast, and whether it repeats.
struct AnimatorState {
  std::string name;
  int clip = -1;  // index into the controller's clips; -1: an empty state lasting 1 s
  float speed = 1.0f;
  bool loop = false;
};

}  // namespace Engine
