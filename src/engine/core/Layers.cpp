/*
 * Maps layer names to bit numbers and back through one constant table, which NameToLayer searches
 * and GetMask uses to build bit masks.
 */
#include "engine/core/Layers.h"

#include <array>

namespace Engine::Layers {

namespace {
// The built-in layers first, then the game's, then the shadow projector's.
constexpr std::array<std::string_view, Count> Names = [] {
  // Slots not set here, such as 3, 6 and 7, stay empty and count as unnamed.
  std::array<std::string_view, Count> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  n[8] = "Monster";
  n[9] = "Building";
  n[10] = "Map";
  n[11] = "WaterPool";
  n[12] = "FreeMan";
  n[13] = "WalkingPeople";
  n[14] = "Player";
  n[15] = "CollectionItem";
  n[16] = ShadowLayerName;
  return n;
}();
}  // namespace

int NameToLayer(std::string_view name) {
  // Without this test an empty name would match the first unnamed slot, 3.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i) {
    if (Names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  return Names[static_cast<std::size_t>(layer)];
}

std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Shifting by -1 would be undefined, so unknown names are skipped. "Default" and "UI" give 1 |
    // 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace Engine::Layers
