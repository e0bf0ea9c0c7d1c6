/*
 * Drives the level selection form on a test bed and checks its locks, tints, chosen id, stored
 * settings and log lines. The fixture opens the form with a ProcedureMenu as user data; tests then
 * act through clicks, CallOperation or direct handler calls and read the result from the form and
 * the GameEntry services. Entries are addressed by index, and index i belongs to level 9001 + i.
 * Unlocks arrive as events, so they need a step of the bed before their effect on locks and
 * settings can be read. The preview test builds its own bed because its cameras must exist before
 * the form opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestBed.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventPool.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/SkinComponent.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/Ad/AdUnlockLevelEventArgs.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/UI/LevelForm.h"
#include "game/UI/MenuForm.h"
#include "game/UI/SkinItem.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs;
using GameMain::Scripts::Event::Ad::AdUnlockLevelEventArgs;
using Testing::UITestBed;

class LevelFormTest : public ::testing::Test {
 protected:
  // The open must succeed, since the serial id is dereferenced without a check. The procedure
  // travels as user data and is what the enter and return tests later find in use.
  LevelForm& Open() {
    const int serialId = *bed.OpenNow(UIFormId::LevelForm, &procedure);
    return *bed.Form<LevelForm>(serialId);
  }
  // at() throws on a missing entry, so a list that is too short fails the test instead of reading
  // past its end.
  static Engine::Object& Entry(LevelForm& form, std::size_t i) { return form.SkinItems().at(i)->GetObject(); }
  static bool Locked(LevelForm& form, std::size_t i) {
    return form.SkinItems().at(i)->LockGo()->IsActiveSelf();
  }
  static const Engine::Vec4& Tint(LevelForm& form, std::size_t i) {
    return Entry(form, i).GetComponent<Engine::Image>()->GetColor();
  }
  static void Choose(LevelForm& form, std::size_t i) {
    Entry(form, i).GetComponent<Engine::Button>()->Click();
  }
  // Firing queues the event and the step delivers it, so callers can check the effect right after
  // this returns. The level is passed as text, which lets a test send something that is not a
  // number.
  void Unlock(std::string level) {
    auto* args = GameEntry::Event().Acquire<AdUnlockLevelEventArgs>();
    args->Fill(std::move(level));
    GameEntry::Event().Fire(this, args);
    bed.Step();
  }

  UITestBed bed;
  ProcedureMenu procedure;
};

// The unlock is written as a debug line; these tests read it.
struct DebugLines {
  // The member initializer runs before the constructor body, so this holds the level from before
  // the switch to Debug, and the destructor can put it back for later tests.
  Framework::LogLevel before = Framework::Log::GetMinimumLevel();
  DebugLines() { Framework::Log::SetMinimumLevel(Framework::LogLevel::Debug); }
  ~DebugLines() { Framework::Log::SetMinimumLevel(before); }
};

TEST_F(LevelFormTest, OnAFirstStartOnlyTheFirstLevelIsOpen) {
  LevelForm& form = Open();
  ASSERT_EQ(form.SkinItems().size(), 3u);
  EXPECT_TRUE(bed.log.Contains(LogLevel::Info, "The number of skins is 3."));
  EXPECT_TRUE(bed.log.Contains(LogLevel::Info, "刷新关卡状态"));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Entry(form, i).GetName(), std::to_string(9001 + i));
    EXPECT_EQ(form.SkinItems()[i]->Level(), 9001 + static_cast<int>(i));
    // With nothing stored, index 0 (9001) is open, while 1 (9002) and 2 (9003) show their locks.
    EXPECT_EQ(Locked(form, i), i != 0);
  }
  EXPECT_EQ(form.CurrentSkinId(), 9001);
  EXPECT_EQ(Tint(form, 0), form.selectedColor);
  EXPECT_EQ(Tint(form, 1), form.normalColor);
}

TEST_F(LevelFormTest, StoredUnlocksOpenTheirLevels) {
  // Stored before the form opens, because the locks are read from the settings at that point.
  // Skipping 9002 shows that levels unlock independently: 9003 is open although the one before it
  // is not.
  GameEntry::Setting().SetBool("Setting.SkinId9003", true);
  LevelForm& form = Open();
  EXPECT_FALSE(Locked(form, 0));
  EXPECT_TRUE(Locked(form, 1));
  EXPECT_FALSE(Locked(form, 2));
}

TEST_F(LevelFormTest, ChoosingTintsTheEntryWhetherOrNotItIsOpen) {
  LevelForm& form = Open();
  Choose(form, 2);
  EXPECT_EQ(form.CurrentSkinId(), 9003);
  EXPECT_TRUE(bed.log.Contains(LogLevel::Info, "当前选择的皮肤是：9003"));
  EXPECT_EQ(Tint(form, 2), form.selectedColor);
  EXPECT_EQ(Tint(form, 0), form.normalColor);
  // A widget inside an entry chooses the entry.
  ASSERT_TRUE(form.CallOperation("OnLevelBtnClick", form.SkinItems()[1]->LockGo()));
  EXPECT_EQ(form.CurrentSkinId(), 9002);
}

TEST_F(LevelFormTest, EnteringStoresTheChosenLevelEvenALockedOneAndStartsTheGame) {
  LevelForm& form = Open();
  // Taken now because entering closes the form, and the last check looks the form up by this id.
  const int serialId = form.GetSerialId();
  Choose(form, 2);
  ASSERT_TRUE(Locked(form, 2));
  ASSERT_TRUE(form.CallOperation("OnEnterBtnClick"));
  EXPECT_EQ(GameEntry::DataNode().GetData<int>("Level.TargetLevel"), 9003);
  EXPECT_TRUE(bed.log.Contains(LogLevel::Info, "进入游戏，当前选择的皮肤是9003"));
  EXPECT_TRUE(procedure.IsStartGame());
  EXPECT_EQ(GameEntry::Ad().InterstitialRequests(), 1);
  EXPECT_FALSE(bed.UI().HasUIForm(serialId));
}

TEST_F(LevelFormTest, OpeningAlwaysStartsWithTheFirstLevelChosen) {
  LevelForm& form = Open();
  Choose(form, 1);
  form.OnEnterBtnClick();
  bed.Step();
  LevelForm& again = Open();
  // Getting the same instance back is what gives the next checks their meaning: the choice of 9002
  // from the first use must have been reset to 9001, tints included.
  EXPECT_EQ(&again, &form) << "the closed instance is reused";
  EXPECT_EQ(again.CurrentSkinId(), 9001);
  EXPECT_EQ(Tint(again, 0), again.selectedColor);
  EXPECT_EQ(Tint(again, 1), again.normalColor);
}

TEST_F(LevelFormTest, AnUnlockWhileOpenLiftsTheLockAtOnceAndKeepsTheChoice) {
  DebugLines debug;
  LevelForm& form = Open();
  Choose(form, 1);
  // The unlocked level (9003) differs from the chosen one (9002), so a refresh that moved the
  // choice to the first or to the unlocked entry would show up below.
  Unlock("9003");
  EXPECT_FALSE(Locked(form, 2));
  EXPECT_TRUE(Locked(form, 1));
  EXPECT_EQ(form.CurrentSkinId(), 9002);
  EXPECT_EQ(Tint(form, 1), form.selectedColor);
  EXPECT_EQ(Tint(form, 2), form.normalColor);
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.SkinId9003", false));
  EXPECT_TRUE(bed.log.Contains(LogLevel::Debug, "解锁关卡-9003"));
}

TEST_F(LevelFormTest, AnUnlockThatIsNoNumberOrNoUnlockStoresNothing) {
  LevelForm& form = Open();
  Unlock("nine");
  EXPECT_TRUE(
      bed.log.Contains(LogLevel::Warning, "Can not unlock level 'nine': it is not a decimal number."));
  EXPECT_TRUE(Locked(form, 1));

  // An event of another type goes straight to the handler, which must recognise that it carries no
  // level. The loop then covers both bad inputs by finding no setting with the skin prefix.
  AdPlayerRelifeEventArgs other;
  form.OnLockSharkSkin(this, other);
  EXPECT_TRUE(bed.log.Contains(LogLevel::Warning, "解锁关卡-没有参数"));
  for (const std::string& name : GameEntry::Setting().GetAllSettingNames()) {
    EXPECT_EQ(name.find("Setting.SkinId"), std::string::npos) << name;
  }
}

TEST_F(LevelFormTest, AClosedFormNoLongerHearsUnlocksAndAReopenedOneHearsThemOnce) {
  LevelForm& form = Open();
  form.Close(true);
  Unlock("9002");
  EXPECT_FALSE(GameEntry::Setting().GetBool("Setting.SkinId9002", false));

  // The result is dropped because the reopened form is the same instance, so the reference from
  // the first open is used again for the lock check below.
  Open();
  EXPECT_FALSE(UIExtension::OpenUIForm(bed.UI(), UIFormId::LevelForm, &procedure)) << "the form is single";
  bed.Step();
  // Cleared so that the count below covers just the unlock that follows.
  bed.log.Clear();
  DebugLines debug;
  Unlock("9002");
  EXPECT_FALSE(Locked(form, 1));
  std::size_t unlocks = 0;
  // Adds 1 for a matching line and 0 otherwise. Counting matters here: a handler subscribed twice
  // would log the line twice, which a plain Contains could not tell from once.
  for (const auto& line : bed.log.Lines()) unlocks += line.message == "解锁关卡-9002";
  EXPECT_EQ(unlocks, 1u);
}

TEST_F(LevelFormTest, AFormDestroyedWithoutACloseStopsListening) {
  LevelForm& form = Open();
  // Destroying the object goes around Close, so the subscription has to end with the destruction
  // itself.
  bed.Game().World().Destroy(form.GetObject());
  bed.Step();
  DebugLines debug;
  Unlock("9002");  // would reach the destroyed form if it were still subscribed
  EXPECT_FALSE(GameEntry::Setting().GetBool("Setting.SkinId9002", false));
  EXPECT_FALSE(bed.log.Contains(LogLevel::Debug, "解锁关卡-9002"));
}

TEST_F(LevelFormTest, TheLockOverlayAsksForTheVideoOfItsLevel) {
  LevelForm& form = Open();
  form.SkinItems()[2]->LockGo()->GetComponent<Engine::Button>()->Click();
  EXPECT_EQ(GameEntry::Ad().RewardedVideoRequests(), 1);
  // The reward key is the level number as text, the same form in which an unlock event carries it.
  EXPECT_EQ(GameEntry::Ad().LastRewardKey(), "9003");
  EXPECT_EQ(form.CurrentSkinId(), 9001) << "the overlay does not choose";
}

TEST_F(LevelFormTest, ReturnOpensTheMenuWithTheProcedure) {
  LevelForm& form = Open();
  const int serialId = form.GetSerialId();
  ASSERT_TRUE(form.CallOperation("OnReturnBtnClick"));
  EXPECT_FALSE(bed.UI().HasUIForm(serialId));
  EXPECT_EQ(GameEntry::Ad().InterstitialRequests(), 1);
  bed.Step();
  auto* menu = bed.Form<MenuForm>(UIFormId::MenuForm);
  ASSERT_NE(menu, nullptr);
  // Follows the procedure from the level form to the menu, back to a new level form and into its
  // enter button. If one of these opens dropped the user data, IsStartGame would stay false at the
  // end.
  menu->OnStartGameBtnClick();
  bed.Step();
  bed.Form<LevelForm>(UIFormId::LevelForm)->OnEnterBtnClick();
  EXPECT_TRUE(procedure.IsStartGame()) << "the procedure went round through the menu";
}

TEST(LevelFormPreviewTest, EachEntryShowsThePreviewOfItsSkin) {
  UITestBed bed;
  // Two preview cameras for three entries: the third shows nothing and says so.
  Engine::Object& skin = bed.Game().EntryObject().GetTransform().Find("Skin")->GetObject();
  // Cameras go under the Skin object before the form is opened. Two of them yield two render
  // textures, matched to entries by index, which leaves entry 2 with a null texture and a warning.
  for (const char* name : {"Camera9001", "Camera9002"}) {
    Engine::Object& camera = bed.Game().World().CreateObject(name, &skin);
    camera.AddComponent<Engine::Camera>();
    bed.Game().World().CreateObject("Model", &camera);
  }
  const int serialId = *bed.OpenNow(UIFormId::LevelForm);
  auto& form = *bed.Form<LevelForm>(serialId);
  const auto& textures = GameEntry::Skin().RenderTextures();
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(form.SkinItems()[0]->DynamicSkinRawImage()->GetTexture(), textures[0]);
  EXPECT_EQ(form.SkinItems()[1]->DynamicSkinRawImage()->GetTexture(), textures[1]);
  EXPECT_EQ(form.SkinItems()[2]->DynamicSkinRawImage()->GetTexture(), nullptr);
  EXPECT_TRUE(bed.log.Contains(LogLevel::Warning,
                               "LevelForm: skin entry 2 has no preview camera; it shows no preview."));
}

}  // namespace
}  // namespace Zavrin
