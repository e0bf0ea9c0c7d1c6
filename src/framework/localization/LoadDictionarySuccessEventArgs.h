#pragma once

#include "framework/resource/LoadAssetSuccessEventArgsOf.h"

namespace Framework {

/// A dictionary file was read and parsed (LocalizationManager::LoadDictionary). Fired (queued)
/// by the localization manager.
class LoadDictionarySuccessEventArgs final
    : public LoadAssetSuccessEventArgsOf<LoadDictionarySuccessEventArgs> {};

}  // namespace Framework
