/*
 * Plays one clip at a time by bookkeeping alone: starting a clip stores a pointer into the clip
 * list and the current game time, and playback questions are answered from these two and the
 * world's clock. Nothing here runs per frame, so a clip that does not loop ends simply because its
 * length has passed.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"

namespace Engine {

Animation::Animation(std::vector<AnimationClip> clips, std::string defaultClip, bool playAutomatically)
    : m_DefaultClip(std::move(defaultClip)), m_PlayAutomatically(playAutomatically) {
  for (AnimationClip& clip : clips) AddClip(std::move(clip));
}

void Animation::AddClip(AnimationClip clip) {
  // Playback stops on every add, even when the clip added or replaced is not the one playing.
  m_Playing = nullptr;  // the list may move
  auto it = std::find_if(m_Clips.begin(), m_Clips.end(),
                         [&](const AnimationClip& c) { return c.name == clip.name; });
  if (it != m_Clips.end()) {
    *it = std::move(clip);
  } else {
    m_Clips.push_back(std::move(clip));
  }
}

const AnimationClip* Animation::FindClip(std::string_view name) const {
  auto it =
      std::find_if(m_Clips.begin(), m_Clips.end(), [&](const AnimationClip& c) { return c.name == name; });
  return it != m_Clips.end() ? &*it : nullptr;
}

bool Animation::Play() {
  if (m_DefaultClip.empty()) return !m_Clips.empty() && Play(m_Clips.front().name);
  return Play(m_DefaultClip);
}

bool Animation::Play(std::string_view clipName) {
  const AnimationClip* clip = FindClip(clipName);
  if (clip == nullptr) return false;
  m_Playing = clip;
  m_StartTime = GetWorld().GetTime().time;
  return true;
}

bool Animation::IsPlaying() const {
  if (m_Playing == nullptr) return false;
  // A 0.5 second clip started at 10.0 plays at 10.4 and has ended at 10.5.
  return m_Playing->loop || GetWorld().GetTime().time - m_StartTime < m_Playing->length;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return IsPlaying() && m_Playing->name == clipName;
}

float Animation::GetTime() const {
  return IsPlaying() ? static_cast<float>(GetWorld().GetTime().time - m_StartTime) : 0.0f;
}

void Animation::OnEnable() {
  if (m_PlayAutomatically) Play();
}

}  // namespace Engine
