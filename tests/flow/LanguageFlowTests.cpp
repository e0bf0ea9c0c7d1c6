// The forms' texts follow the display language: the one the launch settles on, and the one the
// menu's language button switches to while the game runs (stored for the next start).
#include <gtest/gtest.h>

#include <string>

#include "GameFlow.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {
namespace {

using Framework::Language;

// Looks up the widget by its path below the form's root and reads its text. A missing form, widget
// or text component gives a bracketed placeholder instead of a crash, so a failed comparison shows
// which step was missing, and a StepUntil condition can poll this before the form is there.
std::string TextOf(Testing::GameFlow& game, std::string_view logic, std::string_view path) {
  Framework::UIFormLogic* form = game.Form(logic);
  if (form == nullptr) return "<no " + std::string(logic) + ">";
  Engine::Transform* widget = form->GetObject().GetTransform().Find(path);
  if (widget == nullptr) return "<no " + std::string(path) + ">";
  const Engine::Text* text = widget->GetObject().GetComponent<Engine::Text>();
  return text != nullptr ? text->GetText() : "<no text>";
}

// Only the phone's language differs from the defaults. The settings file stays empty, so settings
// live in memory and no language stored by one game reaches the next.
Testing::GameFlow::Options OnAPhoneIn(Language language) {
  Testing::GameFlow::Options options;
  options.systemLanguage = language;
  return options;
}

TEST(LanguageFlowTests, TheMenuShowsTheLanguageTheLaunchChose) {
  struct Case {
    Language phone;
    const char* start;
    const char* subtitle;
    const char* switchLabel;
  };
  // The French row expects the English texts, with a button that offers Chinese. The other three
  // rows have texts of their own and a button that offers English.
  const Case cases[] = {
      {Language::ChineseSimplified, "开始游戏", "沉没之城的海兽", "English"},
      {Language::French, "Start", "The beast of the drowned city", "中文"},
      {Language::ChineseTraditional, "開始遊戲", "沉沒之城的海獸", "English"},
      {Language::Korean, "게임 시작", "가라앉은 도시의 바다 괴수", "English"},
  };
  for (const Case& c : cases) {
    // Built inside the loop, so each game is destroyed before the next case launches.
    Testing::GameFlow game(OnAPhoneIn(c.phone));
    const std::string label(Framework::LanguageName(c.phone));
    ASSERT_TRUE(game.StepUntilForm("MenuForm")) << label;
    EXPECT_EQ(TextOf(game, "MenuForm", "StartGameButton/Text"), c.start) << label;
    EXPECT_EQ(TextOf(game, "MenuForm", "Subtitle"), c.subtitle) << label;
    EXPECT_EQ(TextOf(game, "MenuForm", "LanguageButton/Text"), c.switchLabel) << label;
  }
}

TEST(LanguageFlowTests, TheLanguageButtonSwitchesTheShownTextsAndStoresTheLanguage) {
  Testing::GameFlow game(OnAPhoneIn(Language::ChineseSimplified));
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  // A language taken from the phone is not stored, so the setting is still empty until the button
  // is pressed.
  EXPECT_EQ(GameEntry::Setting().GetString("Setting.Language"), "");

  ASSERT_TRUE(game.Call("MenuForm", "OnLanguageBtnClick"));
  // The new text may take some frames to show, so it is polled for at most 10 frames. The checks
  // after it rely on the switch having happened.
  ASSERT_TRUE(
      game.StepUntil([&] { return TextOf(game, "MenuForm", "StartGameButton/Text") == "Start"; }, 10));
  EXPECT_EQ(TextOf(game, "MenuForm", "ExitGameButton/Text"), "Exit");
  EXPECT_EQ(TextOf(game, "MenuForm", "MusicButton/Text"), "Sound");
  EXPECT_EQ(TextOf(game, "MenuForm", "LanguageButton/Text"), "中文");
  EXPECT_EQ(GameEntry::Localization().GetLanguage(), Language::English);
  EXPECT_EQ(GameEntry::Resource().CurrentVariant(), "en-us");
  EXPECT_EQ(GameEntry::Setting().GetString("Setting.Language"), "English");

  // A form opened afterwards is in the new language too.
  ASSERT_TRUE(game.Call("MenuForm", "OnStartGameBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("LevelForm"));
  EXPECT_EQ(TextOf(game, "LevelForm", "ReturnButton/Text"), "Back");
  ASSERT_TRUE(game.Call("LevelForm", "OnReturnBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));

  // The second press switches back. The setting now names Simplified Chinese outright instead of
  // returning to empty.
  ASSERT_TRUE(game.Call("MenuForm", "OnLanguageBtnClick"));
  ASSERT_TRUE(
      game.StepUntil([&] { return TextOf(game, "MenuForm", "StartGameButton/Text") == "开始游戏"; }, 10));
  EXPECT_EQ(TextOf(game, "MenuForm", "LanguageButton/Text"), "English");
  EXPECT_EQ(GameEntry::Setting().GetString("Setting.Language"), "ChineseSimplified");
}

}  // namespace
}  // namespace Zavrin
