/*
 * Converts template JSON into engine numbers, vectors, colours and layers, checking type and range
 * before each cast. Arrays pass every element through ToFloat, and numeric layers go through
 * ToInt, so the limits for floats and ints are each kept in one place.
 */
#include "engine/templates/TemplateValues.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Layers.h"

namespace Engine::TemplateValues {

namespace {

// Needs exactly N elements, and one bad element rejects the whole array, so no partly filled
// result gets out.
template <std::size_t N>
std::optional<std::array<float, N>> ToFloats(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != N) return std::nullopt;
  std::array<float, N> result{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<float> component = ToFloat(value[i]);
    if (!component) return std::nullopt;
    result[i] = *component;
  }
  return result;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length 7 is '#' with three digit pairs, length 9 adds a fourth pair for alpha.
std::optional<Vec4> HexColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Starts at all ones, so "#rrggbb" keeps an alpha of 1.
  Vec4 color{1.0f};
  // Pairs start at index 1, 3, 5 and, with alpha, 7. In "#ff8000" the second pair "80" gives 8 *
  // 16 + 0 = 128, and 128 / 255 is about 0.502.
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    color[static_cast<glm::length_t>(i)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return color;
}

}  // namespace

std::optional<float> ToFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Checked while still a double: 1e39 is finite there but beyond float's range, where the cast
  // would be undefined.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

std::optional<int> ToInt(const nlohmann::json& value) {
  // Must come before the signed case: is_number_integer is also true for unsigned values, and one
  // above the int64 range would be misread as int64.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 3.5 fails because its floor is 3; 3.0 passes.
    if (!std::isfinite(number) || std::floor(number) != number) return std::nullopt;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<Vec2> ToVec2(const nlohmann::json& value) {
  const auto floats = ToFloats<2>(value);
  if (!floats) return std::nullopt;
  return Vec2{(*floats)[0], (*floats)[1]};
}

std::optional<Vec3> ToVec3(const nlohmann::json& value) {
  const auto floats = ToFloats<3>(value);
  if (!floats) return std::nullopt;
  return Vec3{(*floats)[0], (*floats)[1], (*floats)[2]};
}

std::optional<Vec4> ToColor(const nlohmann::json& value) {
  if (value.is_string()) return HexColor(value.get_ref<const std::string&>());
  // Lengths must match exactly, so [1, 0, 0] fails here and becomes (1, 0, 0, 1) on the next line.
  if (const auto rgba = ToFloats<4>(value)) return Vec4{(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
  if (const auto rgb = ToVec3(value)) return Vec4{*rgb, 1.0f};
  return std::nullopt;
}

std::optional<int> ToLayer(const nlohmann::json& value) {
  if (value.is_string()) {
    const int layer = Layers::NameToLayer(value.get_ref<const std::string&>());
    // A negative result means the name is not a known layer.
    if (layer < 0) return std::nullopt;
    return layer;
  }
  const std::optional<int> number = ToInt(value);
  if (!number || *number < 0 || *number >= Layers::Count) return std::nullopt;
  return number;
}

}  // namespace Engine::TemplateValues
