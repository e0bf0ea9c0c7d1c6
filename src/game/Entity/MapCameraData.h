#pragma once

#include "game/Entity/EntityData.h"

namespace Zavrin {

/// The minimap camera.
class MapCameraData final : public EntityData {
 public:
  using EntityData::EntityData;
};

}  // namespace Zavrin
