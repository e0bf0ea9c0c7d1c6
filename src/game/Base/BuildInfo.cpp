#include "game/Base/BuildInfo.h"
#include "engine/core/JsonNesting.h"

#include <nlohmann/json.hpp>

namespace Zavrin {

namespace {

// A property of the wrong type makes the whole text unusable, as a missing one does not.
template <class T>
bool ReadProperty(const nlohmann::json& object, const char* name, T& out) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer()) return false;
    // A whole number past the signed 64-bit range is held unsigned; read as signed it would
    // wrap round to a small (even negative) version instead of being refused.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
      return false;
    }
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
  } else {
    if (!it->is_string()) return false;
    out = it->get<std::string>();
  }
  return true;
}

}  // namespace

std::optional<BuildInfo> BuildInfo::Parse(std::string_view text) {
  if (Engine::JsonNesting::TooDeep(text)) return std::nullopt;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  BuildInfo info;
  if (!ReadProperty(root, "GameVersion", info.GameVersion) ||
      !ReadProperty(root, "InternalVersion", info.InternalVersion) ||
      !ReadProperty(root, "CheckVersionUrl", info.CheckVersionUrl)) {
    return std::nullopt;
  }
  return info;
}

}  // namespace Zavrin
