#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Transform;

enum class Ease : std::uint8_t { Linear, OutQuad, InOutQuad };

/// Moves transforms' local positions toward targets over game time. Several tweens may run
/// on one transform; each frame they are applied oldest first, so the newest wins where
/// they overlap. A tween whose end is no later than a newer one's on the same transform
/// could never show again, so it is dropped when the newer one starts.
class TweenManager {
 public:
  /// Starts a move of `transform`'s local position from where it is now to `target`.
  /// `onComplete` runs after the frame's tweens are applied, if the tween is not killed.
  /// A duration of 0 or less arrives in the next update; an infinite one holds the node where
  /// it is until killed. A NaN duration or a target that is not finite is refused with a
  /// warning (nothing starts, and nothing completes).
  void MoveLocal(Transform& transform, const Vec3& target, float duration, Ease ease = Ease::Linear,
                 std::function<void()> onComplete = {});
  /// Stops every tween of `transform` where it stands, without completing it.
  void KillAll(const Transform& transform);
  std::size_t CountFor(const Transform& transform) const;
  std::size_t Count() const { return m_Count; }

  /// Advances all tweens by `dt` game seconds (called by the world once a frame).
  void Update(float dt);

 private:
  struct Tween {
    Vec3 from;
    Vec3 to;
    float duration;
    float elapsed;
    Ease ease;
    std::function<void()> onComplete;
  };
  struct Track {
    Transform* transform = nullptr;
    std::vector<Tween> tweens;  // oldest first
  };

  std::vector<Track> m_Tracks;
  using TrackIndex = std::unordered_map<const Transform*, std::size_t>;
  TrackIndex m_TrackIndex;
  std::vector<std::function<void()>> m_Completed;
  // Kept from tracks that ended, so that a transform starting to move again (a creature's
  // next leg) takes an index node and a tween list with room instead of allocating them.
  std::vector<TrackIndex::node_type> m_SpareNodes;
  std::vector<std::vector<Tween>> m_SpareLists;
  std::vector<std::function<void()>> m_Running;  // the callbacks being run
  std::size_t m_Count = 0;
};

}  // namespace Engine
