#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Zavrin {

/// Marks the object of an entity asset where a weapon is mounted (the creature's jaw). It has
/// no behaviour; code that mounts something looks for the object carrying it.
///
/// Template: { "type": "WeaponPoint" }
class WeaponPoint : public Engine::Component {
 public:
  std::string_view TypeName() const override { return "WeaponPoint"; }
};

}  // namespace Zavrin
