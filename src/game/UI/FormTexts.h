#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Zavrin {

/// The texts the forms show come from the forms' dictionary of the current language
/// (DisplayLanguage::FormsDictionary): a layout's Text names its key, and a form writing a
/// text itself asks for it by key here.
namespace FormTexts {

/// The text of `key` in the current language.
std::string Get(std::string_view key);
/// Writes into every Text under `root` (inactive ones too) that names a key its text.
void Localize(Engine::Object& root);
/// Localize for every loaded form, after the language changed.
void LocalizeLoadedForms();

}  // namespace FormTexts

}  // namespace Zavrin
