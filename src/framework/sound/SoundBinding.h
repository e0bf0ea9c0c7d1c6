#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class Object;
}

namespace Framework {

/// Marks an object that sounds follow. Sounds keep the object's alive flag rather than a
/// bare pointer, so an object destroyed mid-sound is noticed instead of read after free.
class SoundBinding final : public Engine::Component {
 public:
  SoundBinding() = default;
  std::string_view TypeName() const override { return "SoundBinding"; }

  /// The object's alive flag (true until the object is destroyed), adding the marker the
  /// first time a sound binds to it.
  static std::shared_ptr<const bool> Track(Engine::Object& object);

 protected:
  void OnDestroy() override { *m_Alive = false; }

 private:
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Framework
