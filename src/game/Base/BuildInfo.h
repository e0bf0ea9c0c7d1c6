#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zavrin {

/// The build information shipped with the application (a JSON object read by property name).
struct BuildInfo {
  std::string GameVersion;
  int InternalVersion = 0;
  std::string CheckVersionUrl;  // no procedure uses it

  /// nullopt when the text is not a JSON object of this shape (a property of the wrong type).
  static std::optional<BuildInfo> Parse(std::string_view text);
};

}  // namespace Zavrin
