#pragma once

namespace Zavrin {

/// How two camps stand to each other.
enum class RelationType : int {
  Unknown = 0,
  Friendly = 1,
  Neutral = 2,
  Hostile = 3,
};

}  // namespace Zavrin
