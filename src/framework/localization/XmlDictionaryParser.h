#pragma once

#include <string>
#include <string_view>

namespace Framework {

class LocalizationManager;

/// The game's XML dictionaries, ready to be set as the localization's parser
/// (localization.SetDictionaryParser(&ParseXmlDictionary)):
///
///   <Dictionaries>
///     <Dictionary Language="English">
///       <String Key="Menu.Start" Value="Start" />
///     </Dictionary>
///   </Dictionaries>
///
/// One text may hold several languages; only the Dictionary elements whose Language is the
/// name of the current language (LanguageName) are read, and other elements are skipped.
/// All or nothing: on a failure no string of the text is added, the warning is logged and
/// `error` gets it. A key that is empty, already present or given twice fails with "Can not
/// add raw string with key '<key>' which may be invalid or duplicate."; malformed XML, no
/// Dictionaries root, a Dictionary without Language or a String without Key or Value with
/// "Can not parse dictionary '<text>' with exception '<what>'.".
bool ParseXmlDictionary(std::string_view text, LocalizationManager& localization, std::string* error);

}  // namespace Framework
