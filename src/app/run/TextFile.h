#pragma once

#include <optional>
#include <string>

namespace Zavrin::App {

/// The whole content of a file the command line named (a script, a replay), or nullopt when it
/// is not a regular file or can not be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace Zavrin::App
