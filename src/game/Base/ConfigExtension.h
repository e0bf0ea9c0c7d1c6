#pragma once

#include <string_view>

namespace Framework {
class ConfigManager;
}

namespace Zavrin {

namespace ConfigExtension {

/// Starts loading the configuration `configName` (Assets/GameMain/Configs/<name>.txt); the
/// outcome arrives later as the framework's LoadConfigSuccessEventArgs or
/// LoadConfigFailureEventArgs carrying `userData`. An empty name is refused with the warning
/// "Config name is invalid.".
void LoadConfig(Framework::ConfigManager& configs, std::string_view configName, void* userData = nullptr);

}  // namespace ConfigExtension

}  // namespace Zavrin
