#pragma once

#include "framework/resource/LoadAssetFailureEventArgsOf.h"

namespace Framework {

/// A dictionary file that could not be read or parsed. Fired (queued) by the localization
/// manager.
class LoadDictionaryFailureEventArgs final
    : public LoadAssetFailureEventArgsOf<LoadDictionaryFailureEventArgs> {};

}  // namespace Framework
