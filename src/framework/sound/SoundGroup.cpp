/*
 * Applies group-wide mute and volume to a fixed set of agents and picks the agent for each new
 * sound. A setter stores the new value before it refreshes the agents, which point back to the
 * group. Picking returns a free agent, cuts off the weakest busy one, or refuses with a reason.
 */
#include "framework/sound/SoundGroup.h"

#include <algorithm>
#include <tuple>

namespace Framework {

SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount, AudioBackend& backend)
    : m_Name(std::move(name)),
      m_AvoidBeingReplacedBySamePriority(avoidBeingReplacedBySamePriority),
      m_Mute(mute),
      m_Volume(std::clamp(volume, 0.0f, 1.0f)) {
  m_Agents.reserve(static_cast<std::size_t>(std::max(agentCount, 1)));
  for (int i = 0; i < std::max(agentCount, 1); ++i) m_Agents.emplace_back(*this, backend);
}

void SoundGroup::SetMute(bool mute) {
  m_Mute = mute;
  for (SoundAgent& agent : m_Agents) agent.Refresh();
}

void SoundGroup::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  for (SoundAgent& agent : m_Agents) agent.Refresh();
}

int SoundGroup::GetPlayingSoundCount() const {
  return static_cast<int>(
      std::count_if(m_Agents.begin(), m_Agents.end(), [](const SoundAgent& a) { return !a.IsFree(); }));
}

SoundAgent* SoundGroup::TakeAgent(int priority, PlaySoundErrorCode* reason) {
  // A sound on its way out yields first, whatever its priority: it was asked to go. Among
  // the others the lowest priority yields, the oldest of equals first.
  const auto rank = [](const SoundAgent& a) {
    // Tuples compare left to right and false sorts before true, so a stopping sound (false, 9, 4)
    // yields before a normal one (true, 0, 1).
    return std::tuple(!a.IsStopping(), a.GetPriority(), a.GetStartOrder());
  };
  SoundAgent* weakest = nullptr;
  for (SoundAgent& agent : m_Agents) {
    if (agent.IsFree()) return &agent;
    if (weakest == nullptr || rank(agent) < rank(*weakest)) weakest = &agent;
  }
  // The constructor makes at least one agent, so with none free weakest is set here.
  if (!weakest->IsStopping()) {
    if (priority < weakest->GetPriority()) {
      *reason = PlaySoundErrorCode::LowerPriority;
      return nullptr;
    }
    if (priority == weakest->GetPriority() && m_AvoidBeingReplacedBySamePriority) {
      *reason = PlaySoundErrorCode::SamePriority;
      return nullptr;
    }
  }
  weakest->Stop(0.0f);
  return weakest;
}

}  // namespace Framework
