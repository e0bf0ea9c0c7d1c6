#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/ui/FontLocator.h"
#include "app/desktop/ui/TextRasterizer.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "support/ShippedFiles.h"
#include "support/ShippedFormTexts.h"

// A button's label, in every language the game ships, drawn in the game's font at its size and
// wrapped to the button's width as the UI draws it, stays inside the button: a word that wraps
// onto a second line spills over the button's edges and reads as two broken words.
namespace Zavrin::Desktop {
namespace {

const std::filesystem::path AssetRoot = Testing::ShippedAssets();
using Testing::ReadWholeFile;

const nlohmann::json* ComponentOf(const nlohmann::json& node, const std::string& type) {
  const auto components = node.find("components");
  if (components == node.end()) return nullptr;
  for (const nlohmann::json& component : *components)
    if (component.value("type", "") == type) return &component;
  return nullptr;
}

/// The node's children (none: an empty list that outlives the loop over it).
const nlohmann::json& ChildrenOf(const nlohmann::json& node) {
  static const nlohmann::json none = nlohmann::json::array();
  const auto children = node.find("children");
  return children == node.end() ? none : *children;
}

struct ButtonLabel {
  std::string where;  // form and widget path
  std::string key;
  int fontSize = 0;
  int width = 0, height = 0;  // the button's size on the 1280 x 720 reference canvas
};

/// Labels that fill a button of a fixed size: a stretched Text child of a Button.
void CollectLabels(const nlohmann::json& node, const std::string& path, std::vector<ButtonLabel>& out) {
  for (const nlohmann::json& child : ChildrenOf(node)) {
    const std::string childPath = path + "/" + child.value("name", "");
    const nlohmann::json* rect = ComponentOf(child, "RectTransform");
    if (ComponentOf(child, "Button") != nullptr && rect != nullptr && rect->contains("sizeDelta") &&
        !rect->value("stretch", false)) {
      const auto size = (*rect)["sizeDelta"];
      for (const nlohmann::json& label : ChildrenOf(child)) {
        const nlohmann::json* text = ComponentOf(label, "Text");
        const nlohmann::json* labelRect = ComponentOf(label, "RectTransform");
        if (text == nullptr || !text->contains("key") || labelRect == nullptr ||
            !labelRect->value("stretch", false))
          continue;
        out.push_back({childPath + "/" + label.value("name", ""), (*text)["key"].get<std::string>(),
                       text->value("fontSize", 14), size[0].get<int>(), size[1].get<int>()});
      }
    }
    CollectLabels(child, childPath, out);
  }
}

TEST(ButtonLabels, EveryLanguagesLabelFitsItsButtonInTheGamesFont) {
  std::vector<ButtonLabel> labels;
  for (const auto& entry : std::filesystem::directory_iterator(AssetRoot / "UI/UIForms")) {
    if (entry.path().extension() != ".template") continue;
    CollectLabels(nlohmann::json::parse(ReadWholeFile(entry.path())), entry.path().stem().string(), labels);
  }
  ASSERT_GT(labels.size(), 10u) << "the forms' buttons carry labels by key";

  const auto font = FontLocator::FindChineseFont();
  ASSERT_TRUE(font.has_value());
  TextRasterizer rasterizer;
  std::string error;
  ASSERT_TRUE(rasterizer.Open(*font, &error)) << error;

  int languages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AssetRoot / "Localization")) {
    const std::filesystem::path forms = entry.path() / "Dictionaries/Forms.xml";
    if (!std::filesystem::is_regular_file(forms)) continue;
    ++languages;
    const std::optional<Framework::Language> language =
        Framework::ParseLanguage(entry.path().filename().string());
    ASSERT_TRUE(language.has_value()) << entry.path();
    Framework::LocalizationManager texts;
    Testing::LoadShippedFormTexts(texts, *language);
    for (const ButtonLabel& label : labels) {
      if (!texts.HasRawString(label.key)) continue;
      const std::string text = texts.GetRawString(label.key);
      if (text.empty() || text.find('\n') != std::string::npos) continue;
      const std::optional<Gl::TextBitmap> drawn =
          rasterizer.Render({text, label.fontSize, label.width, Engine::Text::Alignment::MiddleCenter});
      ASSERT_TRUE(drawn.has_value()) << label.where << " '" << text << "'";
      EXPECT_LE(drawn->height, label.height)
          << entry.path().filename().string() << ": " << label.where << " '" << text << "' takes "
          << drawn->width << "x" << drawn->height << " px in a " << label.width << "x" << label.height
          << " button";
    }
  }
  EXPECT_GE(languages, 4) << "the four languages the game ships";
}

}  // namespace
}  // namespace Zavrin::Desktop
