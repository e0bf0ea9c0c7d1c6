#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// Every text a shipped layout names by key is in every language's dictionaries, so no form
// shows a missing-key marker in any language.
namespace Zavrin {
namespace {

const std::filesystem::path AssetRoot = std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets/GameMain";

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
    for (const std::string& key : Matches(ReadText(entry.path()), std::regex(R"re("key"\s*:\s*"([^"]+)")re")))
      named.insert(key);
  }
  ASSERT_GT(named.size(), 10u) << "the layouts name their texts by key";
  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AssetRoot / "Localization")) {
    const std::filesystem::path forms = entry.path() / "Dictionaries/Forms.xml";
    if (!std::filesystem::is_regular_file(forms)) continue;
    ++languages;
    const std::regex keyPattern(R"re(Key="([^"]+)")re");
    std::set<std::string> held = Matches(ReadText(forms), keyPattern);
    // The built-in dictionary holds the few texts needed before anything loads, per language.
    const std::string builtIn = ReadText(AssetRoot / "Localization/DefaultDictionary.xml");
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

}  // namespace
}  // namespace Zavrin
