#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// A call into the object's behaviours when the play head reaches `time`.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip's start, 0..length
  std::string functionName;
  std::optional<float> argument;  // present for events that pass a float
};

/// Timing of one animation: the poses themselves belong to the renderer's model.
struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time; equal times keep file order
};

}  // namespace Engine
