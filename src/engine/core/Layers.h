#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

/// Named layers, 0..31. The game's layers have fixed numbers so that scenes and templates
/// may name them; unknown names give -1.
namespace Layers {
inline constexpr int Count = 32;
int NameToLayer(std::string_view name);
/// Empty for an unnamed layer number.
std::string_view LayerToName(int layer);
/// Mask with a bit for each named layer (unknown names add nothing).
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
inline constexpr std::uint32_t Everything = 0xffffffffu;
/// Name of the shadow projector's layer, where the creature's shadow marker lives.
inline constexpr std::string_view ShadowLayerName = "ShadowProjector";
}  // namespace Layers

}  // namespace Engine
