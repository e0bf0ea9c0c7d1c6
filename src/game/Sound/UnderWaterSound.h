#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace Engine {
class AudioSource;
}
namespace Framework {
class EventPool;
class GameEventArgs;
}  // namespace Framework

namespace Zavrin {

/// Keeps the ambient sound source of its object (its AudioSource) muted while the world sounds
/// (group "Sound") are muted: it takes the group's state when it starts and follows the
/// music-state-changed event after that. A scene started on its own, without the game's entry
/// object, has no event pool; the script then says so and leaves the source as it is.
class UnderWaterSound : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "UnderWaterSound"; }

  void OnMusicStateChanged(const void* sender, const Framework::GameEventArgs& e);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::AudioSource* m_AudioSource = nullptr;
  // The pool subscribed to; it outlives every object of its world (the framework tears the
  // objects down before its modules), so it is safe to unsubscribe from in OnDestroy.
  Framework::EventPool* m_Events = nullptr;
  bool m_Started = false;
};

}  // namespace Zavrin
