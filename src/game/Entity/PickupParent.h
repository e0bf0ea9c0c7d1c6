#pragma once

#include "engine/core/Component.h"

namespace Zavrin {

/// Marks the child node of the creature that carries a picked-up item.
class PickupParent final : public Engine::Component {
 public:
  std::string_view TypeName() const override { return "PickupParent"; }
};

}  // namespace Zavrin
