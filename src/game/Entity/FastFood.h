#pragma once

#include <memory>

#include "game/Entity/FastFoodData.h"
#include "game/Entity/NormalEntityLogic.h"

namespace Engine {
class Collider;
}

namespace Zavrin {

/// A food entity: eaten the moment the creature touches it. It announces the bite (the HUD
/// runs the eating bar and grants the amounts) and leaves the map for the rest of the game.
class FastFood final : public NormalEntityLogic {
 public:
  std::string_view TypeName() const override { return "FastFood"; }

  void OnShow(const std::any& userData) override;
  void OnTriggerEnter(Engine::Collider& other) override;

  const std::shared_ptr<FastFoodData>& Data() const { return _data; }
  bool IsEated() const { return _isEated; }

 private:
  std::shared_ptr<FastFoodData> _data;
  bool _isEated = false;
  float _eatedTimer = 0.0f;
};

}  // namespace Zavrin
