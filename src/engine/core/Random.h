#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

/// The seeded generator every random draw goes through (xoshiro128**, identical on every
/// platform and build, unlike the standard distributions).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }
  void SetSeed(std::uint64_t seed);
  std::uint64_t GetSeed() const { return m_Seed; }

  std::uint32_t NextUInt();
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  std::uint64_t m_Seed = 1;
  std::uint32_t m_State[4] = {};
};

}  // namespace Engine
