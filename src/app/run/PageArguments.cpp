/*
 * Turns name=value pairs into command line arguments, dropping switches that are off and leaving
 * other checks to the parser.
 */
#include "app/run/PageArguments.h"

#include <string_view>

#include "app/run/CommandLine.h"

namespace Zavrin::App {

namespace {

bool SwitchOn(std::string_view value) {
  return value.empty() || value == "1" || value == "true" || value == "on";
}

bool SwitchOff(std::string_view value) { return value == "0" || value == "false" || value == "off"; }

}  // namespace

std::vector<std::string> PageArguments(const std::vector<std::string>& pairs) {
  std::vector<std::string> args;
  for (const std::string& pair : pairs) {
    // Splits at the first equals sign, so a=b=c gives the value b=c; without one the whole pair is
    // the name.
    const std::size_t equals = pair.find('=');
    const std::string name = pair.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
    if (name.empty()) continue;
    const std::string option = "--" + name;
    if (IsSwitchOption(option)) {
      if (SwitchOn(value)) {
        args.push_back(option);
        continue;
      }
      // Anything else goes to the parser as a value, so a typo is refused with its message.
      if (SwitchOff(value)) continue;
    }
    args.push_back(option);
    // Pushed even when empty, so the option does not take the next option's name as its value.
    args.push_back(value);
  }
  return args;
}

}  // namespace Zavrin::App
