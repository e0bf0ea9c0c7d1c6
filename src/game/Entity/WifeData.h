#pragma once

#include "game/Entity/EntityData.h"

namespace Zavrin {

/// A wife candidate, or a wife already of the family.
class WifeData final : public EntityData {
 public:
  using EntityData::EntityData;

  bool IsFamily = false;
  bool IsHasChild = false;
  bool IsChildBorn = false;
  int ChildSkinId = 0;
};

}  // namespace Zavrin
