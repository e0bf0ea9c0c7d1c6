// What both racers do each frame, and the answers they must agree on. The creatures (monsters
// and prey) and the player swim on circles around where the snapshot found them, so the
// broadphase has moved entries to update every frame; the rest stands still. Each frame:
//  - every monster measures its distance to the player (the chase and attack ranges);
//  - the player's area attack: an overlap sphere ahead of it on the monster and free-man layers;
//  - the ground tests: the player's capsule against the buildings, and each prey, item and
//    wife's sphere against the buildings and the items (an item never counts as its own ground);
//  - the trigger pairs of the player against every trigger it overlaps (items, prey, foods,
//    wives, monsters), with the enters and exits since the last frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CollisionRaceScene.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Race {

constexpr float StepSeconds = 0.02f;  // one physics step per frame
constexpr float ViewRange = 20.0f;    // a monster's sight, as in the monster table
constexpr float AttackDistance = 2.0f;
constexpr float AttackRadius = 1.0f;
constexpr float GroundProbe = 0.1f;  // the player's ground capsule reaches this far below it

/// A frame's answers, each a list of snapshot collider indices, in whatever order a racer finds
/// them (Sorted() puts them in one order to compare). A racer clears and refills one object per
/// frame, so the timed frames allocate nothing once the lists have grown.
struct FrameAnswers {
  std::vector<int> inView;    // monsters within sight of the player
  std::vector<int> attacked;  // colliders the area attack overlaps
  std::vector<int> grounded;  // the colliders whose ground test found ground
  std::vector<int> pairs;     // the player's trigger partners after the step

  void Clear() {
    inView.clear();
    attacked.clear();
    grounded.clear();
    pairs.clear();
  }
  FrameAnswers Sorted() const {
    FrameAnswers sorted = *this;
    for (std::vector<int>* list : {&sorted.inView, &sorted.attacked, &sorted.grounded, &sorted.pairs})
      std::sort(list->begin(), list->end());
    return sorted;
  }
  bool operator==(const FrameAnswers&) const = default;
};

inline bool Moves(Role role) { return role == Role::Player || role == Role::Monster || role == Role::Prey; }

/// Where the collider `index` of the snapshot is moved from its snapshot place in `frame`.
inline Engine::Vec3 Offset(std::size_t index, Role role, std::uint64_t frame) {
  if (!Moves(role)) return Engine::Vec3(0.0f);
  const float t = static_cast<float>(frame) * StepSeconds;
  if (role == Role::Player) {
    const float angle = 0.5f * t;  // 6 m circle at 3 m/s: through the crowd and back
    return {6.0f * std::cos(angle) - 6.0f, 0.0f, 6.0f * std::sin(angle)};
  }
  const float radius = 2.0f + static_cast<float>(index % 5) * 0.5f;
  const float speed = 0.6f + static_cast<float>(index % 7) * 0.1f;
  const float angle = static_cast<float>(index) * 0.7f + speed * t;
  return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

/// The player's heading in `frame`: along its circle.
inline Engine::Vec3 PlayerForward(std::uint64_t frame) {
  const float angle = 0.5f * static_cast<float>(frame) * StepSeconds;
  return {-std::sin(angle), 0.0f, std::cos(angle)};
}

struct Masks {
  std::uint32_t attack = Engine::Layers::GetMask({"Monster", "FreeMan"});
  std::uint32_t buildings = Engine::Layers::GetMask({"Building"});
  std::uint32_t ground = Engine::Layers::GetMask({"Building", "CollectionItem"});
};

}  // namespace Race
