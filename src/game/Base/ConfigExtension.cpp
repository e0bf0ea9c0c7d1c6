/*
 * Turns a configuration name into its asset path and hands it to the manager; an empty name stops
 * here, so no load starts for it.
 */
#include "game/Base/ConfigExtension.h"

#include "framework/config/ConfigManager.h"
#include "framework/log/Log.h"
#include "game/Base/AssetUtility.h"

namespace Zavrin::ConfigExtension {

void LoadConfig(Framework::ConfigManager& configs, std::string_view configName, void* userData) {
  if (configName.empty()) {
    Framework::Log::Warning("Config name is invalid.");
    return;
  }
  configs.LoadConfig(AssetUtility::GetConfigAsset(configName), userData);
}

}  // namespace Zavrin::ConfigExtension
