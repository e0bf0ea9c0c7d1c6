#pragma once

#include <string>
#include <vector>

namespace Zavrin::App {

/// The command line of a page address's options, so the page parses exactly what the program
/// does: each decoded `name=value` pair (in the address's order) becomes `--name value`, and a
/// switch (an option that takes no value: `bot`, `monkey`, ...) becomes `--name` when its value
/// is empty, "1", "true" or "on" and is left out when it is "0", "false" or "off". Which options
/// are switches the command line itself tells.
std::vector<std::string> PageArguments(const std::vector<std::string>& pairs);

}  // namespace Zavrin::App
