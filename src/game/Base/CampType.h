#pragma once

#include <array>
#include <string_view>

#include "game/Base/EnumUtility.h"

namespace Zavrin {

/// The side a creature fights on. The numbers are what the Camp cells of the data tables hold.
enum class CampType : int {
  Unknown = 0,
  Player = 1,
  Enemy = 2,
  Neutral = 3,
  Player2 = 4,
  Enemy2 = 5,
  Neutral2 = 6,
};

template <>
struct EnumInfo<CampType> {
  static constexpr std::string_view TypeName = "CampType";
  static constexpr std::array Entries{
      EnumEntry<CampType>{"Unknown", CampType::Unknown},   EnumEntry<CampType>{"Player", CampType::Player},
      EnumEntry<CampType>{"Enemy", CampType::Enemy},       EnumEntry<CampType>{"Neutral", CampType::Neutral},
      EnumEntry<CampType>{"Player2", CampType::Player2},   EnumEntry<CampType>{"Enemy2", CampType::Enemy2},
      EnumEntry<CampType>{"Neutral2", CampType::Neutral2},
  };
};

}  // namespace Zavrin
