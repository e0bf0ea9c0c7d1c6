#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace Engine {

/// A plain clip player, for models that play one clip at a time without a controller
/// (doors, props). It keeps which clip plays since when in game time: a clip that does not
/// loop has stopped once its length has passed. Events of these clips are not called; use an
/// Animator for those.
class Animation : public Component {
 public:
  Animation() = default;
  /// Set up at once, so that playing automatically starts the default clip when it joins.
  Animation(std::vector<AnimationClip> clips, std::string defaultClip, bool playAutomatically = true);
  std::string_view TypeName() const override { return "Animation"; }

  const std::vector<AnimationClip>& GetClips() const { return m_Clips; }
  /// Adds a clip or replaces the one of the same name.
  void AddClip(AnimationClip clip);
  const AnimationClip* FindClip(std::string_view name) const;
  /// The clip Play() without a name starts ("" = the first clip).
  const std::string& GetDefaultClip() const { return m_DefaultClip; }
  void SetDefaultClip(std::string name) { m_DefaultClip = std::move(name); }
  /// Plays the default clip whenever the object becomes active.
  bool GetPlayAutomatically() const { return m_PlayAutomatically; }
  void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

  /// Starts the default clip from its beginning; false when there is no such clip.
  bool Play();
  /// Starts the named clip from its beginning; false (and nothing changes) for an unknown name.
  bool Play(std::string_view clipName);
  void Stop() { m_Playing = nullptr; }
  /// A clip plays: started, not stopped, and looping or within its length.
  bool IsPlaying() const;
  bool IsPlaying(std::string_view clipName) const;
  /// The clip last started while it plays; nullptr otherwise.
  const AnimationClip* GetPlayingClip() const { return IsPlaying() ? m_Playing : nullptr; }
  /// Seconds of game time since the playing clip started (0 when none plays).
  float GetTime() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  std::vector<AnimationClip> m_Clips;
  std::string m_DefaultClip;
  bool m_PlayAutomatically = true;
  const AnimationClip* m_Playing = nullptr;  // into m_Clips; cleared when the list changes
  double m_StartTime = 0.0;
};

}  // namespace Engine
