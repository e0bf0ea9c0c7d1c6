#pragma once

#include <string>
#include <vector>

#include "framework/sound/PlaySoundErrorCode.h"
#include "framework/sound/SoundAgent.h"

namespace Framework {

class AudioBackend;

/// A named set of agents sharing a mute flag and a volume ("Music", "Sound", "UISound" ...).
/// Changing either applies at once to every sound the group is playing. Groups are owned by
/// the sound manager and live as long as it does.
class SoundGroup {
 public:
  /// agentCount: how many sounds the group plays at once (at least 1).
  SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume, int agentCount,
             AudioBackend& backend);
  SoundGroup(const SoundGroup&) = delete;
  SoundGroup& operator=(const SoundGroup&) = delete;

  const std::string& GetName() const { return m_Name; }
  /// When every agent is busy, a new sound of the same priority as the weakest one fails
  /// instead of cutting it off.
  bool GetAvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
  void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidBeingReplacedBySamePriority = avoid; }
  bool GetMute() const { return m_Mute; }
  void SetMute(bool mute);
  /// 0..1 (clamped).
  float GetVolume() const { return m_Volume; }
  void SetVolume(float volume);
  int GetAgentCount() const { return static_cast<int>(m_Agents.size()); }
  /// Sounds playing now, fading ones included.
  int GetPlayingSoundCount() const;

  // For the sound manager ---------------------------------------------------------------------
  std::vector<SoundAgent>& Agents() { return m_Agents; }
  const std::vector<SoundAgent>& Agents() const { return m_Agents; }
  /// The agent that should play a new sound of `priority`, cutting off what it played;
  /// nullptr (with the reason) when every busy agent outranks it.
  SoundAgent* TakeAgent(int priority, PlaySoundErrorCode* reason);

 private:
  std::string m_Name;
  bool m_AvoidBeingReplacedBySamePriority;
  bool m_Mute;
  float m_Volume;
  std::vector<SoundAgent> m_Agents;  // fixed size: agents keep a pointer to this group
};

}  // namespace Framework
