#pragma once

namespace Zavrin {

/// How a hit pushes its target.
enum class DamageForceType : int {
  None = 0,
  Back = 1,
  HitTheFly = 2,
};

}  // namespace Zavrin
