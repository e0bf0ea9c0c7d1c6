#pragma once

#include "framework/resource/LoadAssetSuccessEventArgsOf.h"

namespace Framework {

/// A configuration file was read and all its entries added (ConfigManager::LoadConfig). Fired
/// (queued) by the configuration manager.
class LoadConfigSuccessEventArgs final : public LoadAssetSuccessEventArgsOf<LoadConfigSuccessEventArgs> {};

}  // namespace Framework
