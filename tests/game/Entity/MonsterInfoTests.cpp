// The monster info panel: filled by Show, gone a moment after the last Show, and built from a
// layout that names its widgets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Entity/MonsterInfo.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

// Builds the monster info panel from a layout text and checks what Show writes, when the panel
// hides itself and which layouts are refused. Build instantiates the text with a loader that finds
// no assets, so the layout has to be complete in itself. The MonsterInfo component names its
// widgets by paths below the root, and the tests look them up by the same paths. The panel starts
// inactive, so only Show can make it appear.
constexpr const char* Panel = R"({ "name": "MonsterInfo", "active": false,
  "components": [ { "type": "RectTransform" },
                  { "type": "MonsterInfo", "nameText": "Name", "hpText": "Hp", "hpBar": "Bar/Fill", "head": "Head" } ],
  "children": [
    { "name": "Name", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "" } ] },
    { "name": "Hp", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "" } ] },
    { "name": "Bar", "components": [ { "type": "RectTransform" } ], "children": [
      { "name": "Fill", "components": [ { "type": "RectTransform" },
        { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1 } ] } ] },
    { "name": "Head", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] })";

class MonsterInfoTest : public ::testing::Test {
 protected:
  // Returns the result without checking it, since some tests expect a failure. Only the parsing is
  // checked here, which keeps a malformed text apart from a layout that is refused.
  Engine::InstantiateResult Build(const std::string& json) {
    const auto parsed = Engine::TemplateAsset::Parse("MonsterInfo.template", json);
    EXPECT_TRUE(parsed.asset);
    const Engine::AssetLoader none = [](std::string_view, std::string*) {
      return std::optional<std::string>{};
    };
    return Engine::Instantiate(*parsed.asset, game.World(), nullptr, game.Host().Components(), none);
  }
  // Meant for paths and components the layout is known to have, as neither lookup is checked.
  template <class T>
  static T& At(Engine::Object& root, std::string_view path) {
    return *root.GetTransform().Find(path)->GetObject().GetComponent<T>();
  }

  ::Testing::GameTestHost game;
};

TEST_F(MonsterInfoTest, ShowFillsTheWidgetsAndTheLastShowCountsTheSecondBeforeItHides) {
  const Engine::InstantiateResult built = Build(Panel);
  ASSERT_TRUE(built.Ok()) << built.error;
  Engine::Object& root = *built.root;
  MonsterInfo& info = *root.GetComponent<MonsterInfo>();
  // The fill and the text are separate arguments: 30 of 120 is 0.25, worked out by the caller.
  info.Show("章鱼", 0.25f, "30/120", "Head10004");
  EXPECT_TRUE(root.IsActiveSelf());
  EXPECT_EQ(At<Engine::Text>(root, "Name").GetText(), "章鱼");
  EXPECT_EQ(At<Engine::Text>(root, "Hp").GetText(), "30/120");
  EXPECT_FLOAT_EQ(At<Engine::Image>(root, "Bar/Fill").GetFillAmount(), 0.25f);
  EXPECT_EQ(At<Engine::Image>(root, "Head").GetSprite(), "Head10004");

  game.Step(6, 0.1f);
  info.Show("章鱼", 0.2f, "24/120", "Head10004");  // a second Show restarts the count
  // Now 1.5 s have passed since the first Show but only 0.9 s since the second, so the panel would
  // be gone if the first still counted. Three more frames make 1.2 s and hide it.
  game.Step(9, 0.1f);
  EXPECT_TRUE(root.IsActiveSelf()) << "one second has not passed since the last Show";
  game.Step(3, 0.1f);
  EXPECT_FALSE(root.IsActiveSelf());
  EXPECT_FALSE(info.IsShowing());
}

TEST_F(MonsterInfoTest, ALayoutNamingAMissingOrWrongWidgetFails) {
  std::string wrong = Panel;
  // The 14 replaced characters are exactly the quoted key and value. The new path exists but leads
  // to a Text, so the widget has the wrong type, and the error has to name the key.
  wrong.replace(wrong.find("\"head\": \"Head\""), 14, "\"head\": \"Name\"");
  const Engine::InstantiateResult notAnImage = Build(wrong);
  EXPECT_FALSE(notAnImage.Ok());
  EXPECT_NE(notAnImage.error.find("head"), std::string::npos) << notAnImage.error;
  std::string missing = Panel;
  // Here the parent Bar exists and only the last part of the path leads nowhere.
  missing.replace(missing.find("\"hpBar\": \"Bar/Fill\""), 19, "\"hpBar\": \"Bar/None\"");
  EXPECT_FALSE(Build(missing).Ok());
}

}  // namespace
}  // namespace Zavrin
