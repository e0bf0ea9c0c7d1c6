#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/XmlDictionaryParser.h"
#include "support/ShippedFiles.h"

namespace Testing {

/// The shipped forms' dictionary of `language`, read by the game's own parser into `texts`,
/// whose language it sets.
inline void LoadShippedFormTexts(Framework::LocalizationManager& texts, Framework::Language language) {
  texts.SetLanguage(language);
  texts.SetDictionaryParser(&Framework::ParseXmlDictionary);
  const std::filesystem::path forms = ShippedAssets() / "Localization" /
                                      std::string(Framework::LanguageName(language)) /
                                      "Dictionaries/Forms.xml";
  std::string error;
  ASSERT_TRUE(texts.ParseDictionary(ReadWholeFile(forms), &error)) << forms << ": " << error;
}

}  // namespace Testing
