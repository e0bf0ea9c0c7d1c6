#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Testing {

/// The game's shipped assets in the source tree, for tests that check what ships.
inline std::filesystem::path ShippedAssets() {
  return std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets/GameMain";
}

/// A whole file's bytes; empty when it can not be read (the caller's own checks then fail by name).
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace Testing
