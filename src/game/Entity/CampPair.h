#pragma once

#include <cstddef>
#include <functional>

#include "game/Base/CampType.h"

namespace Zavrin {

/// Key of the camp relation table, smaller camp first.
struct CampPair {
  CampType First = CampType::Unknown;
  CampType Second = CampType::Unknown;

  bool operator==(const CampPair&) const = default;
};

struct CampPairHash {
  std::size_t operator()(const CampPair& pair) const {
    return std::hash<int>{}(static_cast<int>(pair.First) * 16 + static_cast<int>(pair.Second));
  }
};

}  // namespace Zavrin
