/*
 * Turns a dictionary name into the asset path for the current language and hands it to the
 * localization manager.
 */
#include "game/Base/LocalizationExtension.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "game/Base/AssetUtility.h"

namespace Zavrin::LocalizationExtension {

void LoadDictionary(Framework::LocalizationManager& localization, std::string_view dictionaryName,
                    void* userData) {
  if (dictionaryName.empty()) {
    Framework::Log::Warning("Dictionary name is invalid.");
    return;
  }
  // The language is read at this call, so it must be set before; a later change does not alter the
  // path.
  localization.LoadDictionary(AssetUtility::GetDictionaryAsset(localization.GetLanguage(), dictionaryName),
                              userData);
}

}  // namespace Zavrin::LocalizationExtension
