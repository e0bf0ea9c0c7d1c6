/*
 * Reads the shipped layouts and dictionaries straight from disk and compares them through regular
 * expressions, without starting a game. The first test collects the keys the layouts name and
 * looks each one up in every language that has a form dictionary, with that language's built-in
 * section added. The second takes the Chinese texts as the measure and decodes UTF-8 to tell words
 * from bare marks. Both first check that they found a fair number of entries, as an empty set
 * would pass without testing anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/ShippedFiles.h"

// Every text a shipped layout names by key is in every language's dictionaries, so no form
// shows a missing-key marker in any language, and no language gives a bare mark where Chinese
// gives a word (an English lock badge of "×" reads as a close button).
namespace Zavrin {
namespace {

const std::filesystem::path AssetRoot = Testing::ShippedAssets();
using Testing::ReadWholeFile;

// Gives the first capture group of each match, so the pattern needs one. Repeated keys fold into
// one entry. The iterator refers to the text and the pattern, while the result holds copies that
// outlast both.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(FormTextKeys, EveryKeyALayoutNamesIsInEveryLanguage) {
  std::set<std::string> named;
  for (const auto& entry : std::filesystem::directory_iterator(AssetRoot / "UI/UIForms")) {
    if (entry.path().extension() != ".template") continue;
    for (const std::string& key :
         Matches(ReadWholeFile(entry.path()), std::regex(R"re("key"\s*:\s*"([^"]+)")re")))
      named.insert(key);
  }
  ASSERT_GT(named.size(), 10u) << "the layouts name their texts by key";
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AssetRoot / "Localization")) {
    const std::filesystem::path forms = entry.path() / "Dictionaries/Forms.xml";
    // This also passes over plain files in the folder, such as DefaultDictionary.xml, which have
    // no Dictionaries below them.
    if (!std::filesystem::is_regular_file(forms)) continue;
    ++languages;
    const std::regex keyPattern(R"re(Key="([^"]+)")re");
    std::set<std::string> held = Matches(ReadWholeFile(forms), keyPattern);
    // The built-in dictionary holds the few texts needed before anything loads, per language.
    const std::string builtIn = ReadWholeFile(AssetRoot / "Localization/DefaultDictionary.xml");
    // The folder's name has to equal the Language attribute for the section to be found. The
    // section ends at the next closing tag, so keys of the following language do not count for
    // this one.
    const std::string opening = "<Dictionary Language=\"" + entry.path().filename().string() + "\">";
    const std::size_t start = builtIn.find(opening);
    if (start != std::string::npos) {
      const std::string section = builtIn.substr(start, builtIn.find("</Dictionary>", start) - start);
      held.merge(Matches(section, keyPattern));
    }
    for (const std::string& key : named) EXPECT_TRUE(held.count(key) == 1) << key << " missing in " << forms;
  }
  EXPECT_GE(languages, 2) << "Chinese and English at least";
}

/// Whether UTF-8 `text` holds a letter of the game's languages: Latin, Hangul, kana or CJK.
bool HasALetter(const std::string& text) {
  // The first byte gives the length of the character and its top bits, and each further byte adds
  // six. For E9 94 81 the length is 3 and the mask 0x0F leaves 9, then 0x254, then 0x9501, which
  // lies in the CJK range.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    // The second condition keeps a sequence cut off at the end of the text from being read past
    // it.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters. C3 97 decodes to 0xD7 and so counts as a mark.
    const bool latin = (point >= U'A' && point <= U'Z') || (point >= U'a' && point <= U'z') ||
                       (point >= 0xC0 && point <= 0x24F && point != 0xD7 && point != 0xF7);
    if (latin || (point >= 0x3040 && point <= 0x30FF) || (point >= 0x4E00 && point <= 0x9FFF) ||
        (point >= 0xAC00 && point <= 0xD7AF))
      return true;
  }
  return false;
}

// An entry is found when Value follows Key with just white space between them. An empty value is
// kept, and a key given twice keeps its last text.
std::map<std::string, std::string> FormTexts(const std::filesystem::path& forms) {
  std::map<std::string, std::string> texts;
  const std::string text = ReadWholeFile(forms);
  const std::regex pair(R"re(Key="([^"]+)"\s+Value="([^"]*)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
    texts[(*it)[1]] = (*it)[2];
  return texts;
}

TEST(FormTextKeys, WhereChineseSaysAWordEveryLanguageSaysOne) {
  const std::map<std::string, std::string> chinese =
      FormTexts(AssetRoot / "Localization/ChineseSimplified/Dictionaries/Forms.xml");
  ASSERT_GT(chinese.size(), 10u);
  ASSERT_FALSE(HasALetter("\xC3\x97 \xE2\x96\xB6 ...")) << "the test's own measure: marks are no letters";
  ASSERT_TRUE(HasALetter("\xE9\x94\x81")) << "and a Chinese character is one";
  for (const auto& entry : std::filesystem::directory_iterator(AssetRoot / "Localization")) {
    const std::filesystem::path forms = entry.path() / "Dictionaries/Forms.xml";
    if (!std::filesystem::is_regular_file(forms)) continue;
    for (const auto& [key, text] : FormTexts(forms)) {
      const auto original = chinese.find(key);
      // A key Chinese lacks, or one where Chinese shows a mark itself, sets no demand on the other
      // languages.
      if (original == chinese.end() || !HasALetter(original->second)) continue;
      EXPECT_TRUE(HasALetter(text)) << key << " in " << entry.path().filename() << " is '" << text
                                    << "' where Chinese says '" << original->second << "'";
    }
  }
}

}  // namespace
}  // namespace Zavrin
