/*
 * Opens the menu, level and load forms from the real layouts and clicks their real buttons, so a
 * renamed widget, a missing binding or a changed label fails here. The fixture first loads the
 * form table from the source tree and adds six preview cameras, then each test opens its form and
 * walks the widget tree by path. The whole log is checked for warnings along the way, because a
 * form may report a missing piece there and still open.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/log/Log.h"
#include "framework/ui/UIManager.h"
#include "game/Base/SkinComponent.h"
#include "game/DataTable/DRUIForm.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/UI/LevelForm.h"
#include "game/UI/LoadForm.h"
#include "game/UI/MenuForm.h"
#include "game/UI/SkinItem.h"
#include "game/UI/UIExtension.h"
#include "game/support/GameTestHost.h"

// The layouts the game ships, with the shipped UIForm table: each builds, binds every widget
// to an operation its form has, and carries the widgets its form looks for.
namespace Zavrin {
namespace {

using Framework::LogLevel;

// Binary mode hands the bytes to the table parser unchanged. A file that can not be opened yields
// an empty string, so the caller has to notice the failure.
std::string ShippedText(const std::string& relative) {
  std::ifstream in(std::string(ZAVRIN_SOURCE_DIR) + "/Assets/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShippedLayoutTest : public ::testing::Test {
 protected:
  ShippedLayoutTest() {
    std::string error;
    // EXPECT is used because the fatal ASSERT macros can not be used in a constructor. The table
    // comes first, since the forms are opened by their id from it.
    EXPECT_NE(GameEntry::DataTable().CreateDataTable<DRUIForm>(
                  "", ShippedText("GameMain/DataTables/UIForm.txt"), nullptr, &error),
              nullptr)
        << error;
    // The six skin previews of the menu scene's entry: a camera each, its model below it.
    Engine::Object& skin = game.EntryObject().GetTransform().Find("Skin")->GetObject();
    // One camera for each of the six entries that the level form is expected to show; the cameras
    // have to exist before that form opens, as the previews are matched to the entries by index.
    for (int i = 0; i < 6; ++i) {
      Engine::Object& camera = game.World().CreateObject("SkinCamera" + std::to_string(i), &skin);
      camera.AddComponent<Engine::Camera>();
      game.World().CreateObject("Model", &camera);
    }
  }
  template <class T>
  T& Open(UIFormId id, std::any userData) {
    const std::optional<int> serialId = UIExtension::OpenUIForm(GameEntry::UI(), id, std::move(userData));
    EXPECT_TRUE(serialId);
    // The open is only requested above and completes in this frame, so the form can not be looked
    // up earlier.
    game.Step();
    Framework::UIForm* form = serialId ? GameEntry::UI().GetUIForm(*serialId) : nullptr;
    EXPECT_NE(form, nullptr);
    // A cast to a reference throws std::bad_cast if the form carries another kind of logic, so a
    // wrong type ends the test here.
    return dynamic_cast<T&>(form->GetLogic());
  }
  // Reads every line since the fixture was built, so a call at the end of a test covers the setup
  // and all steps before it.
  void ExpectNoErrorOrWarning() {
    for (const auto& line : log.Lines()) {
      EXPECT_LT(line.level, LogLevel::Warning) << line.message;
    }
  }

  // Declared before the host, so it exists while the host starts and is destroyed only after the
  // host has shut down.
  Framework::TestLogSink log;
  Testing::GameTestHost game;
};

TEST_F(ShippedLayoutTest, TheMenuFormHasItsTitleButtonsAndSoundSwitch) {
  ProcedureMenu procedure;
  MenuForm& menu = Open<MenuForm>(UIFormId::MenuForm, &procedure);
  ExpectNoErrorOrWarning();
  const Engine::Transform& root = menu.GetObject().GetTransform();
  EXPECT_EQ(root.Find("Title")->GetObject().GetComponent<Engine::Text>()->GetText(), "Zavrin");
  EXPECT_EQ(root.Find("StartGameButton/Text")->GetObject().GetComponent<Engine::Text>()->GetText(),
            "开始游戏");
  EXPECT_EQ(root.Find("ExitGameButton/Text")->GetObject().GetComponent<Engine::Text>()->GetText(), "退出");

  Engine::Object& muteIcon = root.Find(MenuForm::MuteIconPath)->GetObject();
  EXPECT_FALSE(muteIcon.IsActiveSelf());
  // Clicks the button in the layout and does not call the operation by name, so the binding stored
  // in the layout is tested as well.
  root.Find("MusicButton")->GetObject().GetComponent<Engine::Button>()->Click();
  EXPECT_TRUE(muteIcon.IsActiveSelf());

  root.Find("StartGameButton")->GetObject().GetComponent<Engine::Button>()->Click();
  game.Step();
  EXPECT_NE(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::LevelForm), nullptr);
  ExpectNoErrorOrWarning();
}

// The entries must run from 9001 to 9006 in order, each with the preview texture of the same
// index. Every entry needs its lock object even when it is open, because the lock is hidden and
// not absent.
TEST_F(ShippedLayoutTest, TheLevelFormHasSixSkinEntriesAndItsTwoButtons) {
  ProcedureMenu procedure;
  LevelForm& form = Open<LevelForm>(UIFormId::LevelForm, &procedure);
  ASSERT_EQ(form.SkinItems().size(), 6u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "The number of skins is 6."));
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    SkinItem& item = *form.SkinItems()[i];
    EXPECT_EQ(item.Level(), 9001 + static_cast<int>(i));
    ASSERT_NE(item.DynamicSkinRawImage(), nullptr);
    EXPECT_EQ(item.DynamicSkinRawImage()->GetTexture(), GameEntry::Skin().RenderTextures().at(i));
    ASSERT_NE(item.LockGo(), nullptr);
    // The overlay needs its own button, or a locked level could not ask for its video.
    EXPECT_NE(item.LockGo()->GetComponent<Engine::Button>(), nullptr);
    EXPECT_EQ(item.LockGo()->IsActiveSelf(), i != 0);
    EXPECT_NE(item.GetObject().GetComponent<Engine::Image>(), nullptr);
  }
  const Engine::Transform& root = form.GetObject().GetTransform();
  EXPECT_EQ(root.Find("EnterButton/Text")->GetObject().GetComponent<Engine::Text>()->GetText(), "进入");
  EXPECT_EQ(root.Find("ReturnButton/Text")->GetObject().GetComponent<Engine::Text>()->GetText(), "返回");

  // Index 4 stands for 9001 + 4 = 9005. It is still locked, which does not keep the enter button
  // from storing it.
  form.SkinItems()[4]->GetObject().GetComponent<Engine::Button>()->Click();
  root.Find("EnterButton")->GetObject().GetComponent<Engine::Button>()->Click();
  EXPECT_EQ(GameEntry::DataNode().GetData<int>("Level.TargetLevel"), 9005);
  EXPECT_TRUE(procedure.IsStartGame());
  ExpectNoErrorOrWarning();
}

TEST_F(ShippedLayoutTest, TheLoadFormShowsTheProgress) {
  ProcedureChangeScene changeScene;
  // Half way is far enough from done that the form stays open and its widgets can be read: a fill
  // of 0.5 and the text 50.00%.
  changeScene.LoadProgress = 0.5f;
  LoadForm& form = Open<LoadForm>(UIFormId::LoadForm, &changeScene);
  ExpectNoErrorOrWarning();
  const Engine::Transform& root = form.GetObject().GetTransform();
  EXPECT_FLOAT_EQ(
      root.Find(LoadForm::ProgressFillPath)->GetObject().GetComponent<Engine::Image>()->GetFillAmount(),
      0.5f);
  EXPECT_EQ(root.Find(LoadForm::ProgressTextPath)->GetObject().GetComponent<Engine::Text>()->GetText(),
            "50.00%");
  EXPECT_TRUE(GameEntry::UI().HasUIForm(form.GetSerialId()));
}

}  // namespace
}  // namespace Zavrin
