#pragma once

#include "game/Entity/MonsterBase.h"

namespace Zavrin {

/// The logic every monster of the map is shown with.
class Monster final : public MonsterBase {
 public:
  Monster() { attackCd = 1.0f; }
  std::string_view TypeName() const override { return "Monster"; }

  void OnShow(const std::any& userData) override;
};

}  // namespace Zavrin
