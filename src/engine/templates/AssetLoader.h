#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Reads the text of an asset by its path relative to the asset root; nullopt with a reason in
/// `error` when it can not be read. The framework hands its resource reader in; tests hand a map.
using AssetLoader = std::function<std::optional<std::string>(std::string_view path, std::string* error)>;

}  // namespace Engine
