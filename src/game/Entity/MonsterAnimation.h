#pragma once

#include "game/Entity/AbsMonsterAnimation.h"

namespace Zavrin {

/// The animation event receiver of a monster model.
class MonsterAnimation final : public AbsMonsterAnimation {
 public:
  std::string_view TypeName() const override { return "MonsterAnimation"; }
};

}  // namespace Zavrin
