#pragma once

#include "framework/resource/LoadAssetFailureEventArgsOf.h"

namespace Framework {

/// A configuration file that could not be read or parsed (nothing of it was added). Fired
/// (queued) by the configuration manager.
class LoadConfigFailureEventArgs final : public LoadAssetFailureEventArgsOf<LoadConfigFailureEventArgs> {};

}  // namespace Framework
