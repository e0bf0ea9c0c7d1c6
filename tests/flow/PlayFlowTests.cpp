// Whole games on the shipped assets, pressed through as a player presses: eating and a level-up,
// a monster's strikes to the end, the game-over dialog and a revive through the rewarded video,
// the pause screen, the way back to the menu, and the family carried into the next game.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

#include "GameFlow.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UISystem.h"
#include "framework/base/BaseComponent.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/NullAudioBackend.h"
#include "game/Entity/FastFoodItem_InScene.h"
#include "game/Entity/Hunting.h"
#include "game/Entity/MonsterBase.h"
#include "game/Entity/MonsterMap.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/Wife.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Sound/SoundExtension.h"
#include "game/UI/MissedStrikeFeedback.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

/// Counts one kind of game event as it is delivered.
class EventCounter {
 public:
  explicit EventCounter(int eventId) : m_Id(eventId) {
    GameEntry::Event().Subscribe(m_Id, this, &EventCounter::OnEvent);
  }
  ~EventCounter() { GameEntry::Event().Unsubscribe(m_Id, this, &EventCounter::OnEvent); }
  int count = 0;
  std::vector<double> times;  // game time of each delivery

 private:
  void OnEvent(const void*, const Framework::GameEventArgs&) {
    ++count;
    times.push_back(GameEntry::World().GetTime().time);
  }
  int m_Id;
};

Engine::Vec3 PositionOf(const Engine::Object& object) { return object.GetTransform().GetPosition(); }

// Moves the creature (and what it drives) straight to a point, as if it had swum there.
void PutCreatureAt(Player& player, const Engine::Vec3& point) {
  player.GetObject().GetTransform().SetPosition(point);
}

class PlayFlow : public ::testing::Test {
 protected:
  explicit PlayFlow(Testing::GameFlow::Options options = {}) : game(options) {}

  void SetUp() override {
    player = game.EnterAGame();
    ASSERT_NE(player, nullptr);
    game.Axes(0.0f, 0.0f);
    // The first frames spread the world; the creature starts where it was put.
    game.Step(90);
  }

  ProcedureMain* Main() { return GameEntry::Procedure().GetProcedure<ProcedureMain>(); }
  Player* CurrentPlayer() { return game.World().FindComponent<Player>(); }

  Testing::GameFlow game;
  Player* player = nullptr;
};

TEST_F(PlayFlow, EatingASceneFoodFillsTheBarAndLevelsUp) {
  auto& settings = GameEntry::Setting();
  const auto& data = player->GetPlayerData();
  ASSERT_EQ(data->Level(), 1);
  data->SetExp(data->MaxExp() - 1);  // one bite from the next level
  const int spBefore = data->Sp();
  std::vector<FastFoodItem_InScene*> foods = game.World().FindComponents<FastFoodItem_InScene>();
  ASSERT_FALSE(foods.empty()) << "the play scene has food";
  Framework::TestLogSink log;
  PutCreatureAt(*player, PositionOf(foods.front()->GetObject()));
  // The eating bar takes three seconds; then the stamina and experience arrive.
  ASSERT_TRUE(game.StepUntil([&] { return data->Level() == 2; }, 6 * 60));
  EXPECT_FALSE(foods.front()->GetObject().IsActiveSelf()) << "a scene food is eaten once";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "升级"));
  EXPECT_EQ(settings.GetInt("Setting.PlayerLevel", 0), 2);
  EXPECT_EQ(data->HP(), data->MaxHP()) << "a level-up refills hit points";
  EXPECT_GE(data->Sp(), spBefore);
}

TEST_F(PlayFlow, ABlowOnPreyEatsIt) {
  std::vector<Hunting*> prey = game.World().FindComponents<Hunting>();
  ASSERT_FALSE(prey.empty());
  Hunting& target = *prey.front();
  const int id = target.Id();
  EventCounter eating(PlayerEatingEventArgs::EventId);
  ASSERT_TRUE(game.Call("GameForm", "OnPlayerAttack1"));
  // Hold the prey in the bite until the clip's hit event lands.
  ASSERT_TRUE(game.StepUntil(
      [&] {
        if (!GameEntry::Entity().HasEntity(id)) return true;
        Engine::Transform& self = player->GetObject().GetTransform();
        game.World().GetTweens().KillAll(target.GetObject().GetTransform());
        target.GetObject().GetTransform().SetPosition(self.GetPosition() + self.Forward() * 2.0f);
        return false;
      },
      60));
  game.Step(2);
  EXPECT_GE(eating.count, 1);
}

// J (or a finger) on the attack button with nothing in front: a swipe to see and hear.
TEST_F(PlayFlow, AnAttackWithNothingInFrontSwipesInsteadOfDoingNothing) {
  Framework::TestLogSink log;
  MissedStrikeFeedback* swipe = game.World().FindComponent<MissedStrikeFeedback>();
  ASSERT_NE(swipe, nullptr);
  Engine::ControlButton* attack = swipe->GetObject().GetComponent<Engine::ControlButton>();
  ASSERT_NE(attack, nullptr);
  attack->SetActivated(false);  // no prey in front
  Engine::InputState& input = game.World().GetSystem<Engine::UISystem>().GetInput();
  const auto tap = [&] {
    input.SetButton("AttackBtn", true);
    game.Step();
    input.SetButton("AttackBtn", false);
    game.Step();
  };
  tap();
  EXPECT_EQ(swipe->Swipes(), 1);
  Engine::Transform* flash = swipe->GetObject().GetTransform().Find(MissedStrikeFeedback::SwipeName);
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->GetObject().IsActiveSelf());
  game.Step(20);
  EXPECT_FALSE(flash->GetObject().IsActiveSelf()) << "a short flash";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Can not load UI sound")) << "its sound is in the table";

  attack->SetActivated(true);  // a prey in front: a real strike, no swipe
  tap();
  EXPECT_EQ(swipe->Swipes(), 1);
}

TEST_F(PlayFlow, AMonstersStrikesEndTheGameAndTheRewardedVideoRevivesIt) {
  std::vector<MonsterBase*> monsters = game.World().FindComponents<MonsterBase>();
  ASSERT_FALSE(monsters.empty());
  const int firstPlayerId = player->Id();
  player->GetPlayerData()->SetHP(60);  // two strikes of 51
  EventCounter gameOvers(GameOverEventArgs::EventId);
  Framework::TestLogSink log;
  // The monster is brought next to the creature; it chases and strikes by itself.
  MonsterBase& monster = *monsters.front();
  Engine::Transform& self = player->GetObject().GetTransform();
  game.World().GetTweens().KillAll(monster.GetObject().GetTransform());
  monster.GetObject().GetTransform().SetPosition(self.GetPosition() + self.Forward() * 1.5f);
  ASSERT_TRUE(game.StepUntil([&] { return gameOvers.count >= 1; }, 30 * 60)) << "struck to death";
  ASSERT_TRUE(game.StepUntil([&] { return gameOvers.count >= 2; }, 30));
  EXPECT_NEAR(gameOvers.times[1] - gameOvers.times[0], 0.1, 0.05) << "game over twice, 0.1 s apart";
  ASSERT_TRUE(game.StepUntilForm("TipsSmallForm", 120));
  EXPECT_TRUE(Main()->IsGameFailer);
  game.Step(10);
  EXPECT_FALSE(GameEntry::Entity().HasEntity(firstPlayerId)) << "the dead creature leaves the map";

  // Revive: the button asks for the rewarded video; its reward restarts the game 0.2 s later.
  const int requestsBefore = GameEntry::Ad().RewardedVideoRequests();
  ASSERT_TRUE(game.Call("TipsSmallForm", "OnSureBtnClick"));
  EXPECT_EQ(GameEntry::Ad().RewardedVideoRequests(), requestsBefore + 1);
  EXPECT_EQ(GameEntry::Ad().LastRewardKey(), "10002");
  ASSERT_TRUE(game.StepUntil([&] { return log.Contains(LogLevel::Info, "玩家复活"); }, 120));
  const double revivedAt = GameEntry::World().GetTime().time;
  ASSERT_TRUE(game.StepUntil([&] { return !Main()->IsRestartPending(); }, 60));
  EXPECT_NEAR(GameEntry::World().GetTime().time - revivedAt, 0.2, 0.05);
  ASSERT_TRUE(
      game.StepUntil([&] { return CurrentPlayer() != nullptr && CurrentPlayer()->IsAvailable(); }, 60));
  EXPECT_NE(CurrentPlayer()->Id(), firstPlayerId) << "a new game with a new creature";
  EXPECT_EQ(CurrentPlayer()->GetPlayerData()->HP(), CurrentPlayer()->GetPlayerData()->MaxHP());
  EXPECT_FALSE(Main()->IsGameFailer);
}

// A starved creature asks for the game-over dialog every frame until it leaves the map, so the
// dialog opens again right after its revive is pressed; the new game must not start under it.
TEST_F(PlayFlow, AReviveFromStarvationStartsTheNewGameWithoutTheDialog) {
  player->GetPlayerData()->SetSp(0);
  ASSERT_TRUE(game.StepUntilForm("TipsSmallForm", 120));
  game.Step(30);  // the dialog's fade; a press comes when it can be read
  ASSERT_TRUE(game.Call("TipsSmallForm", "OnSureBtnClick"));
  ASSERT_TRUE(
      game.StepUntil([&] { return !Main()->IsRestartPending() && Main()->IsGameFailer == false; }, 120));
  ASSERT_TRUE(
      game.StepUntil([&] { return CurrentPlayer() != nullptr && CurrentPlayer()->IsAvailable(); }, 60));
  for (int frame = 0; frame < 60; ++frame) {
    game.Step();
    ASSERT_EQ(game.Form("TipsSmallForm"), nullptr) << "frame " << frame << " of the new game";
  }
  EXPECT_FALSE(Main()->IsGameFailer);
  EXPECT_GT(CurrentPlayer()->GetPlayerData()->Sp(), 0);
}

TEST_F(PlayFlow, ThePauseScreenStopsTheGameAfterOneSecondAndContinues) {
  ASSERT_TRUE(game.Call("GameForm", "OnPauseBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("ResultForm", 60));
  EXPECT_FALSE(GameEntry::Base().IsGamePaused()) << "the screen fades in before the game stops";
  ASSERT_TRUE(game.StepUntil([] { return GameEntry::Base().IsGamePaused(); }, 90));
  const double stoppedAt = GameEntry::World().GetTime().time;
  game.Step(30);
  EXPECT_EQ(GameEntry::World().GetTime().time, stoppedAt) << "game time stands while paused";
  ASSERT_TRUE(game.Call("ResultForm", "OnGoBtnClick"));
  game.Step(5);
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());
  EXPECT_GT(GameEntry::World().GetTime().time, stoppedAt);
  EXPECT_TRUE(player->IsAvailable()) << "the same game goes on";
}

TEST_F(PlayFlow, ThePauseScreensReturnGoesBackToTheMenu) {
  ASSERT_TRUE(game.Call("GameForm", "OnPauseBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("ResultForm", 60));
  game.Step(70);  // paused by now
  ASSERT_TRUE(game.Call("ResultForm", "OnReturnBtnClick"));
  ASSERT_TRUE(game.StepUntilProcedure("ProcedureMenu", 600));
  EXPECT_TRUE(game.StepUntilForm("MenuForm", 120));
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());
  EXPECT_EQ(GameEntry::Entity().EntityCount(), 0u) << "nothing of the game is left on the map";
}

// A creature of level 12 may take one wife; she is family in the next game.
class FamilyFlow : public PlayFlow {
 protected:
  static Testing::GameFlow::Options Grown() {
    Testing::GameFlow::Options options;
    options.beforeLaunch = [](Framework::FrameworkHost& host) {
      host.Setting().SetInt("Setting.PlayerLevel", 12);
      host.Setting().SetInt("Setting.MaxWifeCount", 1);
    };
    return options;
  }
  FamilyFlow() : PlayFlow(Grown()) {}

  std::vector<Wife*> Wives() { return game.World().FindComponents<Wife>(); }
};

TEST_F(FamilyFlow, AWifeTakenIsFamilyInTheNextGame) {
  std::vector<Wife*> wives = Wives();
  ASSERT_EQ(wives.size(), 9u);
  for (Wife* wife : wives) EXPECT_FALSE(wife->Data()->IsFamily);
  ASSERT_EQ(player->GetPlayerData()->Level(), 12);
  ASSERT_TRUE(player->IsAllowNewWife());
  // Wives start together and wander off; touch one of them and press the wife button.
  ASSERT_TRUE(game.StepUntil(
      [&] {
        PutCreatureAt(*player, PositionOf(wives.front()->GetObject()));
        return player->CurrentWife != nullptr;
      },
      120));
  Wife& bride = *player->CurrentWife;
  ASSERT_TRUE(game.Call("GameForm", "OnGetWife"));
  game.Step(2);
  EXPECT_TRUE(bride.Data()->IsFamily);
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.WifeCount", 0), 1);

  // Restart from the pause screen: the new game's first wife comes back as family.
  ASSERT_TRUE(game.Call("GameForm", "OnPauseBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("ResultForm", 60));
  ASSERT_TRUE(game.Call("ResultForm", "OnRestartBtnClick"));
  ASSERT_TRUE(game.StepUntil([&] { return !Main()->IsRestartPending(); }, 120));
  game.Step(90);
  int family = 0;
  for (Wife* wife : Wives()) family += wife->IsAvailable() && wife->Data()->IsFamily ? 1 : 0;
  EXPECT_EQ(family, 1);
  EXPECT_EQ(CurrentPlayer()->GetPlayerData()->Level(), 12);
}

// A stored level the tables can not play (hand-edited, or written by an older build) starts the
// game at the nearest playable level with one warning, and the save is mended.
TEST(StoredLevelFlow, AStoredLevelOutsideTheTableStartsAPlayableGameAndIsMended) {
  struct Case {
    int stored;
    int played;
  };
  for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{100, 99}, Case{7, 7}}) {
    SCOPED_TRACE(c.stored);
    Testing::GameFlow::Options options;
    options.beforeLaunch = [&](Framework::FrameworkHost& host) {
      host.Setting().SetInt("Setting.PlayerLevel", c.stored);
    };
    Testing::GameFlow game(options);
    Framework::TestLogSink log;
    Player* player = game.EnterAGame();
    ASSERT_NE(player, nullptr);
    game.Step(60);
    const auto& data = player->GetPlayerData();
    EXPECT_EQ(data->Level(), c.played);
    EXPECT_GT(data->HP(), 0);
    EXPECT_GT(data->Sp(), 0);
    EXPECT_TRUE(player->IsAvailable()) << "the game goes on";
    EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerLevel", 0), c.played);
    std::size_t warnings = 0;
    for (const auto& line : log.Lines())
      warnings +=
          line.level == LogLevel::Warning && line.message.find("can not be played") != std::string::npos;
    EXPECT_EQ(warnings, c.stored == c.played ? 0u : 1u);
  }
}

// The shipped minimap camera hangs high above the creature: after the world has spread, the
// marker of every monster within the map's range sits on its monster and every far one on the rim.
TEST_F(PlayFlow, MinimapMarkersSitOnNearMonstersAndOnTheRimForFarOnes) {
  game.Step(600);
  const Engine::Object* camera = game.World().FindWithTag(MonsterMap::MiniMapCameraTag);
  ASSERT_NE(camera, nullptr) << "the minimap camera template carries the tag";
  const Engine::Vec3 eye = camera->GetTransform().GetPosition();
  int onMonster = 0;
  int onRim = 0;
  for (MonsterBase* monster : game.World().FindComponents<MonsterBase>()) {
    // A far marker lies at the scene root, so it is found by its owner.
    const MonsterMap* marker = nullptr;
    for (const MonsterMap* m : game.World().FindComponents<MonsterMap>(true)) {
      if (m->Owner() == &monster->GetObject().GetTransform()) marker = m;
    }
    ASSERT_NE(marker, nullptr);
    const Engine::Vec3 at = monster->GetObject().GetTransform().GetPosition();
    const float range = glm::length(Engine::Vec2(at.x - eye.x, at.z - eye.z));
    const Engine::Vec3 mark = marker->GetObject().GetTransform().GetPosition();
    if (range <= marker->MaxDistance()) {
      EXPECT_EQ(marker->GetObject().GetTransform().GetParent(), &monster->GetObject().GetTransform());
      ++onMonster;
    } else {
      EXPECT_NEAR(glm::length(Engine::Vec2(mark.x - eye.x, mark.z - eye.z)), marker->MaxDistance(), 1e-3f);
      ++onRim;
    }
  }
  EXPECT_GT(onMonster, 0) << "some monsters roam within the map's range";
  EXPECT_GT(onRim, 0) << "and some beyond it";
}

// A monster's death is heard from the compressed asset of its row, where it fell.
TEST_F(PlayFlow, AMonstersDeathPlaysItsCompressedSoundWhereItFell) {
  std::vector<MonsterBase*> monsters = game.World().FindComponents<MonsterBase>();
  ASSERT_FALSE(monsters.empty());
  monsters.front()->OnDead(player);
  game.Step(3);
  const Framework::NullAudioBackend* audio = game.Host().NullAudio();
  ASSERT_NE(audio, nullptr);
  const auto* voice = audio->FindLatestVoice("Assets/GameMain/Sounds/MonsterDeath.ogg");
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(audio->FindLatestVoice("Assets/GameMain/Sounds/MonsterDeath.wav"), nullptr);
  EXPECT_TRUE(voice->params.position.has_value()) << "placed in the world";
}

// The play scene's underwater loop sounds through the same output as every other sound and
// follows the world sounds' switch; 3D voices are heard from the main camera.
TEST_F(PlayFlow, TheUnderwaterLoopSoundsAndFollowsTheWorldSoundsSwitchHeardFromTheCamera) {
  const Framework::NullAudioBackend* audio = game.Host().NullAudio();
  ASSERT_NE(audio, nullptr);
  const char* loop = "Assets/GameMain/Sounds/SwimStroke.ogg";
  auto playing = [&] {
    const auto* voice = audio->FindLatestVoice(loop);
    return voice != nullptr && voice->playing && voice->params.loop ? voice : nullptr;
  };
  ASSERT_NE(playing(), nullptr) << "the scene's ambient source plays";
  EXPECT_FALSE(playing()->mute);
  SoundExtension::Mute(GameEntry::Sound(), "Sound", true);
  game.Step(2);
  ASSERT_NE(playing(), nullptr);
  EXPECT_TRUE(playing()->mute);
  SoundExtension::Mute(GameEntry::Sound(), "Sound", false);
  game.Step(2);
  EXPECT_FALSE(playing()->mute);

  const Engine::Camera* eye = Engine::Camera::GetMain(game.World());
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(audio->ListenerPosition(), eye->GetObject().GetTransform().GetPosition());
  EXPECT_NE(audio->ListenerPosition(), Engine::Vec3(0.0f)) << "not left at the world's origin";
}

}  // namespace
}  // namespace Zavrin
