#pragma once

#include <memory>

#include "game/Entity/EffectData.h"
#include "game/Entity/EffectEntityLogic.h"

namespace Zavrin {

/// Marks a blow on a monster at the point of the blow.
class HitEffect final : public EffectEntityLogic {
 public:
  std::string_view TypeName() const override { return "HitEffect"; }

  void OnShow(const std::any& userData) override;

 private:
  std::shared_ptr<EffectData> effectData;
};

}  // namespace Zavrin
