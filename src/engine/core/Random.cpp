/*
 * Turns one 64-bit seed into a reproducible stream of 32-bit draws on which the integer, float and
 * point helpers all build, so the same seed and sequence of calls give the same results.
 */
#include "engine/core/Random.h"

namespace Engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  m_Seed = seed;
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix(x);
  const std::uint64_t b = SplitMix(x);
  m_State[0] = static_cast<std::uint32_t>(a);
  m_State[1] = static_cast<std::uint32_t>(a >> 32);
  m_State[2] = static_cast<std::uint32_t>(b);
  m_State[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever, since the step only shifts, rotates and xors.
  if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
  const std::uint32_t t = m_State[1] << 9;
  m_State[2] ^= m_State[0];
  m_State[3] ^= m_State[1];
  m_State[1] ^= m_State[2];
  m_State[0] ^= m_State[3];
  m_State[2] ^= t;
  m_State[3] = Rotl(m_State[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Scales the draw by multiply and shift: for Range(0, 10), a draw of 0x80000000 gives (2^31 *
  // 10) >> 32 = 5.
  return static_cast<int>(minInclusive +
                          static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

// Keeps 24 bits, which a float holds exactly, and divides by 2^24 - 1 so that both 0 and 1 can
// come out.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
  // Points outside the sphere are redrawn, so the number of draws one call consumes varies.
  for (;;) {
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace Engine
