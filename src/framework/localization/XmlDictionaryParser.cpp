/*
 * Turns one XML text into raw strings of the current language in two phases: everything is parsed,
 * checked and collected first, and the localization manager is changed only after the last check
 * has passed. The collected views point into the parsed document, so that document has to outlive
 * the final adding loop. Refusals go through one helper that logs the message and hands it to the
 * caller.
 */
#include "framework/localization/XmlDictionaryParser.h"

#include <pugixml.hpp>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/JsonNesting.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"

namespace Framework {

namespace {

bool Fail(std::string message, std::string* error) {
  // The message is passed as an argument, not as the template, so braces in a quoted dictionary
  // text are not read as placeholders. Logging comes before the move, which may empty it.
  Log::Warning("{0}", message);
  if (error != nullptr) *error = std::move(message);
  return false;
}

bool Malformed(std::string_view text, std::string_view what, std::string* error) {
  return Fail(Text::Format("Can not parse dictionary '{0}' with exception '{1}'.", text, what), error);
}

// The parser itself keeps no stack, but whoever walks the tree might: deeper nesting than any
// dictionary needs is refused, with a walk that keeps no stack either.
bool NestedTooDeep(const pugi::xml_document& document) {
  int depth = 0;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.first_child()) {
      node = node.first_child();
      if (++depth > Engine::JsonNesting::MaxDepth) return true;
      continue;
    }
    // Climbs to the nearest ancestor with a next sibling. From the last top-level node this passes
    // the document node, whose parent is null, and so ends the outer loop.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node) node = node.next_sibling();
  }
  return false;
}

}  // namespace

bool ParseXmlDictionary(std::string_view text, LocalizationManager& localization, std::string* error) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    return Malformed(text, Text::Format("{0} at offset {1}", parsed.description(), parsed.offset), error);
  }
  if (NestedTooDeep(document)) {
    return Malformed(
        text, Text::Format("elements nested deeper than {0} levels", Engine::JsonNesting::MaxDepth), error);
  }
  const pugi::xml_node root = document.child("Dictionaries");
  if (!root) return Malformed(text, "no 'Dictionaries' element", error);

  const std::string_view language = LanguageName(localization.GetLanguage());
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  std::set<std::string_view> keys;
  for (const pugi::xml_node dictionary : root.children("Dictionary")) {
    const pugi::xml_attribute dictionaryLanguage = dictionary.attribute("Language");
    if (!dictionaryLanguage)
      return Malformed(text, "a 'Dictionary' element has no 'Language' attribute", error);
    // Strings of other languages are skipped unchecked.
    if (language != dictionaryLanguage.value()) continue;
    for (const pugi::xml_node string : dictionary.children("String")) {
      const pugi::xml_attribute key = string.attribute("Key");
      const pugi::xml_attribute value = string.attribute("Value");
      if (!key) return Malformed(text, "a 'String' element has no 'Key' attribute", error);
      if (!value) return Malformed(text, "a 'String' element has no 'Value' attribute", error);
      const std::string_view keyText = key.value();
      // The set catches a key repeated within this text, also across two Dictionary elements of
      // the same language; the manager can not know of it yet because nothing has been added.
      if (!localization.CanAddRawString(keyText) || !keys.insert(keyText).second) {
        return Fail(LocalizationManager::RefusedKeyMessage(keyText), error);
      }
      entries.emplace_back(keyText, value.value());
    }
  }
  for (const auto& [key, value] : entries) localization.AddRawString(key, value);
  return true;
}

}  // namespace Framework
