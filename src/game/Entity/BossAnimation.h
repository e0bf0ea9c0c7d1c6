#pragma once

#include "game/Entity/AbsMonsterAnimation.h"

namespace Zavrin {

/// The animation event receiver of a boss model.
class BossAnimation final : public AbsMonsterAnimation {
 public:
  std::string_view TypeName() const override { return "BossAnimation"; }
};

}  // namespace Zavrin
