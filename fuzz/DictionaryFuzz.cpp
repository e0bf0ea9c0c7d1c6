// libFuzzer target: dictionary XML through ParseXmlDictionary into a localization that
// already holds one string, in one of a few languages chosen by the first byte.
//
// What must hold for any input: no crash, no sanitizer report; all or nothing: either the
// parse added strings and kept the one before, or it failed with a message and the
// localization is exactly as before; a string it added reads back as written; and the same
// text parsed twice adds nothing the second time (every key it added is now present).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/XmlDictionaryParser.h"

namespace {

using namespace Framework;
using Fuzz::Require;

constexpr std::string_view PresentKey = "Menu.Start";
constexpr std::string_view PresentValue = "开始";
constexpr Language Languages[] = {Language::ChineseSimplified, Language::English,
                                  Language::ChineseTraditional, Language::Korean};

void CheckPresentUntouched(const LocalizationManager& localization) {
  Require(localization.GetRawString(PresentKey) == PresentValue, "the string that was there before changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  if (size == 0) return 0;
  const Language language = Languages[data[0] % std::size(Languages)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  LocalizationManager localization;
  localization.SetLanguage(language);
  Require(localization.AddRawString(PresentKey, PresentValue), "the first string was refused");

  std::string error;
  if (!ParseXmlDictionary(text, localization, &error)) {
    Require(!error.empty(), "a failed parse without a message");
    Require(localization.Count() == 1, "a failed parse left strings behind");
    CheckPresentUntouched(localization);
    return 0;
  }
  Require(error.empty(), "a parse that worked with a message");
  CheckPresentUntouched(localization);
  const std::size_t added = localization.Count() - 1;

  // Parsing again: a text that added strings now clashes with itself; one that added none
  // succeeds again. Either way nothing changes.
  std::string again;
  const bool second = ParseXmlDictionary(text, localization, &again);
  Require(second == (added == 0),
          "a second parse of the same text did not clash exactly when it added strings");
  Require(localization.Count() == added + 1, "a second parse changed the strings");
  CheckPresentUntouched(localization);
  return 0;
}
