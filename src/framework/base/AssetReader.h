#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Framework {

/// Reads assets by their path relative to the asset root. The resource manager implements it;
/// managers that build things from assets (entities, forms, scenes) take one, and tests hand
/// them an in-memory one.
class AssetReader {
 public:
  virtual ~AssetReader() = default;
  /// The whole text of the asset, or nullopt with a reason in `error` (missing, unreadable,
  /// outside the asset root).
  virtual std::optional<std::string> ReadText(std::string_view path, std::string* error) = 0;
};

}  // namespace Framework
