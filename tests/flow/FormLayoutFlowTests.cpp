// Every form the game shows, at the window sizes players have (small and large 16:9, a 21:9
// phone, a 4:3 tablet, a portrait browser) and in Chinese and English: its controls and texts
// stay on the screen, apart from each other and large enough to read, as the engine lays them
// out.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "GameFlow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutAudit.h"
#include "framework/localization/Language.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerData.h"
#include "game/Event/UiToolTipUtility.h"
#include "game/UI/FormLayoutAudit.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"

namespace Zavrin {
namespace {

struct ScreenCase {
  const char* name;
  float width, height;
};

using LayoutCase = std::tuple<ScreenCase, Framework::Language>;

Testing::GameFlow::Options InLanguage(Framework::Language language) {
  Testing::GameFlow::Options options;
  options.systemLanguage = language;
  return options;
}

class FormLayouts : public ::testing::TestWithParam<LayoutCase> {
 protected:
  FormLayouts() : game(InLanguage(std::get<1>(GetParam()))) {
    game.World().GetSystem<Engine::RenderSystem>().SetScreenSize(Screen());
  }

  const ScreenCase& Size() const { return std::get<0>(GetParam()); }
  Engine::Vec2 Screen() const { return {Size().width, Size().height}; }

  /// Fails with each layout fault of the open forms, naming the moment (`when`); fails too
  /// when no form of `logic` is open.
  void Audit(const std::string& logic, const std::string& when) {
    ASSERT_NE(game.Form(logic), nullptr) << "no open " << logic << " " << when;
    for (const std::string& problem : AuditOpenFormLayouts(game.Host().UI(), Screen())) {
      ADD_FAILURE() << when << " at " << Size().name << ": " << problem;
    }
  }

  Testing::GameFlow game;
};

TEST_P(FormLayouts, EveryFormKeepsItsControlsAndTextsOnScreenApartAndReadable) {
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  Audit("MenuForm", "on entry");
  ASSERT_TRUE(game.Call("MenuForm", "OnMusicBtnClick"));
  Audit("MenuForm", "muted");

  ASSERT_TRUE(game.Call("MenuForm", "OnStartGameBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("LevelForm"));
  Audit("LevelForm", "on entry");
  ASSERT_TRUE(game.Call("LevelForm", "OnEnterBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("LoadForm"));
  Audit("LoadForm", "while the scene loads");

  ASSERT_TRUE(game.StepUntil(
      [&] { return game.Form("GameForm") != nullptr && game.Procedure() == "ProcedureMain"; }));
  game.Step(5);
  Audit("GameForm", "with the tutorial open");
  ASSERT_TRUE(game.Call("GameForm", "OnNewGuideCloseBtnClick"));
  UiToolTipUtility::ShowTooltip(nullptr, "您正在被敌人攻击,请迅速躲避.", 5.0f);
  game.Step(2);
  Audit("GameForm", "in play with a tooltip");

  ASSERT_TRUE(game.Call("GameForm", "OnPauseBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("ResultForm"));
  game.Step(70);  // stopped: the headline and the continue label are the pause's
  Audit("ResultForm", "paused");
  ASSERT_TRUE(game.Call("ResultForm", "OnGoBtnClick"));

  Player* player = game.World().FindComponent<Player>();
  ASSERT_NE(player, nullptr);
  player->GetPlayerData()->SetSp(0);  // starved: the game-over dialog
  ASSERT_TRUE(game.StepUntilForm("TipsSmallForm", 300));
  game.Step(2);
  Audit("TipsSmallForm", "at game over");

  // The second dialog no play path opens, shown as its layout has it.
  ASSERT_TRUE(UIExtension::OpenUIForm(game.Host().UI(), UIFormId::TipsForm, nullptr).has_value());
  ASSERT_TRUE(game.StepUntilForm("TipsForm"));
  Audit("TipsForm", "opened by hand");
}

// A thumb covers about 44 CSS px; the HUD's buttons sit at the screen's edges, where a tap that
// misses lands on the game. The smallest screens (667x375, 844x390) bind: the canvas scales the
// reference layout down most there.
TEST_P(FormLayouts, EveryHudControlInPlayIsBigEnoughForAThumb) {
  constexpr float kThumbPixels = 44.0f;
  ASSERT_NE(game.EnterAGame(), nullptr);
  game.Step(5);
  Framework::UIFormLogic* hud = game.Form("GameForm");
  ASSERT_NE(hud, nullptr);
  const std::vector<Engine::LayoutItem> items = Engine::CollectLayoutItems(hud->GetObject());
  int controls = 0;
  for (const Engine::LayoutItem& item : items) {
    if (item.kind != Engine::LayoutItem::Kind::Control) continue;
    ++controls;
    const Engine::Rect& rect = item.screenRect;
    EXPECT_TRUE(rect.size.x >= kThumbPixels && rect.size.y >= kThumbPixels)
        << "GameForm/" << item.path << " takes " << rect.size.x << "x" << rect.size.y << " px at "
        << Size().name << ", under " << kThumbPixels << " px for a thumb";
  }
  EXPECT_GE(controls, 3) << "no HUD controls seen at " << Size().name;
}

INSTANTIATE_TEST_SUITE_P(Screens, FormLayouts,
                         ::testing::Combine(::testing::Values(ScreenCase{"Small854x480", 854, 480},
                                                              ScreenCase{"Hd1280x720", 1280, 720},
                                                              ScreenCase{"FullHd1920x1080", 1920, 1080},
                                                              ScreenCase{"UltraWide2560x1080", 2560, 1080},
                                                              ScreenCase{"Tablet1024x768", 1024, 768},
                                                              ScreenCase{"PhoneLandscape844x390", 844, 390},
                                                              ScreenCase{"SmallPhone667x375", 667, 375},
                                                              ScreenCase{"Wide2000x720", 2000, 720},
                                                              ScreenCase{"Portrait720x1280", 720, 1280}),
                                            ::testing::Values(Framework::Language::ChineseSimplified,
                                                              Framework::Language::English)),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::string(Framework::LanguageName(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace Zavrin
