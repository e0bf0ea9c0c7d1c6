#pragma once

#include "game/Entity/EntityData.h"

namespace Zavrin {

/// An item the creature can pick up and carry.
class CollectionItemData final : public EntityData {
 public:
  using EntityData::EntityData;
};

}  // namespace Zavrin
