#pragma once

#include <string_view>

namespace Framework {
class LocalizationManager;
}

namespace Zavrin {

namespace LocalizationExtension {

/// Starts loading the dictionary `dictionaryName` of the localization's current language
/// (Assets/GameMain/Localization/<Language>/Dictionaries/<name>.xml); the outcome arrives later
/// as the framework's LoadDictionarySuccessEventArgs or LoadDictionaryFailureEventArgs carrying
/// `userData`. An empty name is refused with the warning "Dictionary name is invalid.".
void LoadDictionary(Framework::LocalizationManager& localization, std::string_view dictionaryName,
                    void* userData = nullptr);

}  // namespace LocalizationExtension

}  // namespace Zavrin
