#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(World& /*world*/) {}
AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::Update(float dt) {
  m_Animators.ForEach([&](Animator& animator, std::size_t slot) {
    if (!IsRunning(animator) || animator.GetController() == nullptr) return;
    m_Passed.clear();
    animator.Advance(dt, m_Passed);
    if (!m_Passed.empty()) FireEvents(animator, slot);
    // A receiver may have removed or switched off the animator.
    if (m_Animators.IsLive(slot) && IsRunning(animator)) animator.EvaluateTransitions();
  });
}

bool AnimatorSystem::IsRunning(const Animator& animator) {
  // A dead creature's animation must not bite: an object on its way out takes no further part.
  return animator.IsActiveAndEnabled() && !animator.GetObject().IsDestroyRequested();
}

void AnimatorSystem::FireEvents(Animator& animator, std::size_t slot) {
  // The events live in the controller; keep it alive even if a receiver drops the animator.
  const std::shared_ptr<const AnimatorController> controller = animator.GetController();
  // Receivers may run other animators, which refill m_Passed: the events are copied to the end
  // of a list kept between frames and read by index, so a nested firing appends its own.
  const std::size_t first = m_Firing.size();
  m_Firing.insert(m_Firing.end(), m_Passed.begin(), m_Passed.end());
  const std::size_t last = m_Firing.size();
  for (std::size_t i = first; i < last; ++i) {
    if (!m_Animators.IsLive(slot) || !IsRunning(animator)) break;
    const AnimationEvent& event = *m_Firing[i];
    const bool handled = animator.GetObject().SendMessage(event.functionName, event.argument);
    if (!handled && m_Animators.IsLive(slot)) ReportMissingReceiver(animator, event);
  }
  m_Firing.resize(first);
}

void AnimatorSystem::ReportMissingReceiver(const Animator& animator, const AnimationEvent& event) {
  // Model assets raise events that some receivers leave out on purpose: a debug note, once.
  const std::string key = animator.GetController()->GetName() + ":" + event.functionName;
  if (std::find(m_ReportedMissing.begin(), m_ReportedMissing.end(), key) != m_ReportedMissing.end()) return;
  m_ReportedMissing.push_back(key);
  Log(LogLevel::Debug, "Animation event '" + event.functionName + "' of '" +
                           animator.GetController()->GetName() + "' has no receiver on '" +
                           animator.GetObject().GetName() + "'.");
}

std::shared_ptr<const AnimatorController> AnimatorSystem::FindController(std::string_view path) const {
  auto it = m_Controllers.find(path);
  return it == m_Controllers.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(std::string_view path,
                                                                         std::string_view text,
                                                                         std::string* error) {
  if (auto cached = FindController(path)) return cached;
  std::string reason;
  auto controller = AnimatorController::Parse(text, path, &reason);
  if (controller == nullptr) {
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  m_Controllers.emplace(std::string(path), controller);
  return controller;
}

}  // namespace Engine
