#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/bot/Bot.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/event/EventPool.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/GameEntry.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Game/GameStats.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/Setup/GameSetup.h"

namespace Zavrin::App {
namespace {

/// The shipped game launched as the program launches it (settings in memory), with the bot
/// playing from the first frame.
class BotPlays {
 public:
  explicit BotPlays(const BotSettings& settings) {
    Framework::FrameworkHostOptions options;
    options.assetRoot = std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets";
    host = std::make_unique<Framework::FrameworkHost>(world, options);
    GameSetup::Register(*host);
    std::string error;
    launched = GameSetup::Launch(*host, &error) != nullptr;
    stats = std::make_unique<GameStats>(host->Event(), host->Setting());
    bot = std::make_unique<Bot>(*host, settings);
  }
  ~BotPlays() {
    bot.reset();
    stats.reset();
    host.reset();
    GameEntry::SetFramework(nullptr);
  }

  /// Steps (the bot before each step) until `done` or the frames run out; true when done.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      bot->BeforeStep();
      world.Step(1.0f / 60.0f);
    }
    return done();
  }
  bool InGame() {
    return dynamic_cast<ProcedureMain*>(host->Procedure().CurrentProcedure()) != nullptr &&
           bot->Situation().hasPlayer;
  }
  void GameOver() { host->Event().Fire(this, host->Event().Acquire<GameOverEventArgs>()); }

  Engine::World world{3};
  std::unique_ptr<Framework::FrameworkHost> host;
  std::unique_ptr<GameStats> stats;
  std::unique_ptr<Bot> bot;
  bool launched = false;
};

TEST(BotPlays, FromTheMenuIntoAGameAndAfterAGameOverRevivesIntoANewOne) {
  BotPlays run(BotSettings{});
  ASSERT_TRUE(run.launched);
  ASSERT_TRUE(run.StepUntil([&] { return run.InGame(); }, 1200)) << "the bot starts a game from the menu";
  EXPECT_EQ(run.bot->PressCount(BotPress::StartGame), 1u);
  EXPECT_EQ(run.bot->PressCount(BotPress::EnterLevel), 1u);
  EXPECT_EQ(run.stats->Games(), 1);
  const int firstPlayer = run.bot->Situation().playerId;

  run.GameOver();
  ASSERT_TRUE(run.StepUntil([&] { return run.bot->PressCount(BotPress::Revive) > 0; }, 600));
  ASSERT_TRUE(
      run.StepUntil([&] { return run.InGame() && run.bot->Situation().playerId != firstPlayer; }, 600))
      << "the video pays out and a new game starts";
  EXPECT_EQ(run.stats->Revives(), 1);
  EXPECT_EQ(run.stats->Games(), 2);
  EXPECT_EQ(run.bot->PressCount(BotPress::ReturnToMenu), 0u);
}

TEST(BotPlays, AGameOverRepeatedEveryFrameUntilTheRestartEndsInOneNewGameWithoutTheDialog) {
  // Stamina run out: the creature reports the game over in every frame until the game flow
  // hides it, so the dialog comes back right after the revive is pressed.
  BotPlays run(BotSettings{});
  ASSERT_TRUE(run.launched);
  ASSERT_TRUE(run.StepUntil([&] { return run.InGame(); }, 1200));
  const int firstPlayer = run.bot->Situation().playerId;
  ASSERT_TRUE(run.StepUntil(
      [&] {
        if (run.bot->Situation().playerId == firstPlayer) run.GameOver();
        return run.InGame() && run.bot->Situation().playerId != firstPlayer;
      },
      900));
  run.StepUntil([] { return false; }, 600);  // ten seconds of the new game
  EXPECT_TRUE(run.InGame());
  EXPECT_FALSE(run.bot->Situation().gameOverDialogOpen);
  // One revive would do; the dialog opened again after the press stays over the new game
  // until it is answered, which costs one more restart.
  EXPECT_GE(run.stats->Revives(), 1);
  EXPECT_LE(run.stats->Revives(), 2);
}

TEST(BotPlays, WithReturnGoesBackToTheMenuAtAGameOverAndStartsAgainFromThere) {
  BotPlays run(BotSettings{.returnToMenu = true});
  ASSERT_TRUE(run.launched);
  ASSERT_TRUE(run.StepUntil([&] { return run.InGame(); }, 1200));
  run.GameOver();
  ASSERT_TRUE(run.StepUntil(
      [&] { return dynamic_cast<ProcedureMenu*>(run.host->Procedure().CurrentProcedure()) != nullptr; }, 900))
      << "back in the menu";
  EXPECT_EQ(run.bot->PressCount(BotPress::ReturnToMenu), 1u);
  EXPECT_EQ(run.bot->PressCount(BotPress::Revive), 0u);
  ASSERT_TRUE(run.StepUntil([&] { return run.InGame(); }, 1200)) << "and a new game from there";
  EXPECT_EQ(run.stats->Games(), 2);
  EXPECT_EQ(run.stats->Revives(), 0);
}

}  // namespace
}  // namespace Zavrin::App
