#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/ComponentList.h"
#include "engine/core/System.h"

namespace Engine {

class Animator;
class World;
struct AnimationEvent;

/// Runs every animator of a world after the behaviours' Update, in the order the animators
/// were added, and keeps the controllers parsed from asset files so that each file is
/// parsed once per world however many objects use it.
class AnimatorSystem : public System {
 public:
  explicit AnimatorSystem(World& world);
  ~AnimatorSystem() override;

  /// Per animator: advance, call the events passed (Object::SendMessage with the event's
  /// function name and float), then take at most one transition. Animators of objects that
  /// are to be destroyed at the end of the frame stand still and fire nothing more.
  void Update(float dt) override;

  /// The controller parsed earlier from `path`, or nullptr.
  std::shared_ptr<const AnimatorController> FindController(std::string_view path) const;
  /// Parses `text` as the controller at `path` and keeps it; nullptr and `error` on bad input.
  std::shared_ptr<const AnimatorController> LoadController(std::string_view path, std::string_view text,
                                                           std::string* error);
  std::size_t CachedControllerCount() const { return m_Controllers.size(); }

  // Animators join and leave by themselves.
  void Add(Animator& animator) { m_Animators.Add(animator); }
  void Remove(const Animator& animator) { m_Animators.Remove(animator); }

 private:
  /// Active, enabled and not on an object waiting to be destroyed.
  static bool IsRunning(const Animator& animator);
  void FireEvents(Animator& animator, std::size_t slot);
  void ReportMissingReceiver(const Animator& animator, const AnimationEvent& event);

  ComponentList<Animator> m_Animators;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> m_Controllers;
  std::vector<const AnimationEvent*> m_Passed;  // reused between animators
  std::vector<const AnimationEvent*> m_Firing;  // the events being delivered, nested firings after
  std::vector<std::string> m_ReportedMissing;
};

}  // namespace Engine
