#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
// Float frame times summed over a tween's frames fall a hair short of its duration.
constexpr float Tolerance = 1e-5f;

float Apply(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}
}  // namespace

void TweenManager::MoveLocal(Transform& transform, const Vec3& target, float duration, Ease ease,
                             std::function<void()> onComplete) {
  // A NaN would reach the local position and from there every child and collider; callers
  // dividing a distance by a speed of 0 produce exactly that.
  if (std::isnan(duration) || !std::isfinite(target.x) || !std::isfinite(target.y) ||
      !std::isfinite(target.z)) {
    Log(LogLevel::Warning, "Tween of '" + transform.GetObject().GetName() + "' refused: target (" +
                               std::to_string(target.x) + ", " + std::to_string(target.y) + ", " +
                               std::to_string(target.z) + ") over " + std::to_string(duration) +
                               " s is not a usable move");
    return;
  }
  auto it = m_TrackIndex.find(&transform);
  if (it == m_TrackIndex.end()) {
    if (m_SpareNodes.empty()) {
      it = m_TrackIndex.emplace(&transform, m_Tracks.size()).first;
    } else {
      TrackIndex::node_type node = std::move(m_SpareNodes.back());
      m_SpareNodes.pop_back();
      node.key() = &transform;
      node.mapped() = m_Tracks.size();
      it = m_TrackIndex.insert(std::move(node)).position;
    }
    std::vector<Tween> tweens;
    if (!m_SpareLists.empty()) {
      tweens = std::move(m_SpareLists.back());
      m_SpareLists.pop_back();
    }
    m_Tracks.push_back(Track{&transform, std::move(tweens)});
  }
  Track& track = m_Tracks[it->second];
  // Remaining time of the new tween; older ones ending no later are hidden for good.
  const float newRemaining = std::max(duration, 0.0f);
  const std::size_t before = track.tweens.size();
  std::erase_if(track.tweens, [&](const Tween& t) { return t.duration - t.elapsed <= newRemaining; });
  m_Count -= before - track.tweens.size();
  track.tweens.push_back(Tween{transform.GetLocalPosition(), target, std::max(duration, 0.0f), 0.0f, ease,
                               std::move(onComplete)});
  ++m_Count;
}

void TweenManager::KillAll(const Transform& transform) {
  auto it = m_TrackIndex.find(&transform);
  if (it == m_TrackIndex.end()) return;
  Track& track = m_Tracks[it->second];
  m_Count -= track.tweens.size();
  track.tweens.clear();
}

std::size_t TweenManager::CountFor(const Transform& transform) const {
  auto it = m_TrackIndex.find(&transform);
  return it == m_TrackIndex.end() ? 0 : m_Tracks[it->second].tweens.size();
}

void TweenManager::Update(float dt) {
  for (std::size_t i = 0; i < m_Tracks.size(); ++i) {
    Track& track = m_Tracks[i];
    if (track.tweens.empty()) continue;
    for (Tween& tween : track.tweens) tween.elapsed += dt;
    // Applied oldest first, the newest would overwrite every older one's value: it alone is
    // applied, which saves a subtree walk per hidden tween (a prey picking a new point every
    // frame keeps a few running).
    const Tween& newest = track.tweens.back();
    const bool done = newest.elapsed + Tolerance >= newest.duration;
    const float t = done ? 1.0f : std::min(newest.elapsed / newest.duration, 1.0f);
    track.transform->SetLocalPosition(glm::mix(newest.from, newest.to, Apply(newest.ease, t)));
    const std::size_t before = track.tweens.size();
    std::erase_if(track.tweens, [&](Tween& tween) {
      if (tween.elapsed + Tolerance < tween.duration) return false;
      if (tween.onComplete) m_Completed.push_back(std::move(tween.onComplete));
      return true;
    });
    m_Count -= before - track.tweens.size();
  }
  // Drop empty tracks (swap with the last) so the table stays as small as the live tweens.
  for (std::size_t i = 0; i < m_Tracks.size();) {
    if (!m_Tracks[i].tweens.empty()) {
      ++i;
      continue;
    }
    m_SpareNodes.push_back(m_TrackIndex.extract(m_Tracks[i].transform));
    m_SpareLists.push_back(std::move(m_Tracks[i].tweens));
    if (i + 1 != m_Tracks.size()) {
      m_Tracks[i] = std::move(m_Tracks.back());
      m_TrackIndex[m_Tracks[i].transform] = i;
    }
    m_Tracks.pop_back();
  }
  // Completion callbacks may start new tweens; they run after the tables are consistent.
  if (m_Completed.empty()) return;
  if (!m_Running.empty()) {
    // Called from a completion callback: run this round's on their own.
    auto completed = std::move(m_Completed);
    m_Completed.clear();
    for (auto& callback : completed) callback();
    return;
  }
  m_Running.swap(m_Completed);
  for (auto& callback : m_Running) callback();
  m_Running.clear();
}

}  // namespace Engine
