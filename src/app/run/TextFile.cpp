#include "app/run/TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Zavrin::App {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ignored;
  // A folder opens as a stream on Linux and then reads nothing; it counts as unreadable.
  if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace Zavrin::App
