// The shipped game launched headless with the bot playing it, for benchmarks that measure a
// real game's world: start a game, optionally crowd it with more creatures, step it.
#pragma once

#include <memory>

#include "app/bot/Bot.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/WifeData.h"
#include "game/Game/GameBase.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Setup/GameSetup.h"

namespace Bench {

struct PlaySession {
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  Engine::World world{1};
  std::unique_ptr<Framework::FrameworkHost> host;
  std::unique_ptr<Zavrin::App::Bot> bot;

  PlaySession() {
    Framework::FrameworkHostOptions options;  // settings in memory: a first start
    host = std::make_unique<Framework::FrameworkHost>(world, options);
    Zavrin::GameSetup::Register(*host);
    Zavrin::GameSetup::Launch(*host);
    bot = std::make_unique<Zavrin::App::Bot>(*host, Zavrin::App::BotSettings{});
  }
  ~PlaySession() {
    bot.reset();
    host.reset();
    Zavrin::GameEntry::SetFramework(nullptr);
  }
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  void Step() {
    bot->BeforeStep();
    world.Step(FrameSeconds);
  }
  Zavrin::GameBase* Game() {
    auto* main = dynamic_cast<Zavrin::ProcedureMain*>(host->Procedure().CurrentProcedure());
    return main != nullptr ? main->CurrentGame() : nullptr;
  }
  /// Steps until a game runs and its first frames have spread the world.
  bool StartGame() {
    for (int frame = 0; frame < 3000; ++frame) {
      Step();
      if (Game() != nullptr) {
        for (int settle = 0; settle < 300; ++settle) Step();
        return true;
      }
    }
    return false;
  }
  /// `factor` times the creatures: factor - 1 more of everything the level mode spreads.
  void MultiplyCreatures(int factor) {
    Zavrin::GameBase* game = Game();
    if (game == nullptr) return;
    Engine::Random& random = world.GetRandom();
    const int items = static_cast<int>(host->Entity().GetEntityGroup("CollectionItem")->EntityCount());
    const int wives = static_cast<int>(host->Entity().GetEntityGroup("Wife")->EntityCount());
    for (int i = 0; i < (factor - 1) * items; ++i) game->GenerateCollection(random.Range(13001, 13016));
    for (int i = 0; i < (factor - 1) * 45; ++i) game->GenerateHunting(random.Range(14001, 14007));
    for (int i = 0; i < (factor - 1) * 10; ++i) game->GenerateMonster(random.Range(10003, 10006));
    for (int i = 0; i < (factor - 1) * wives; ++i)
      Zavrin::EntityExtension::ShowWife(
          host->Entity(),
          std::make_shared<Zavrin::WifeData>(Zavrin::EntityExtension::GenerateSerialId(), 1101));
    for (int settle = 0; settle < 300; ++settle) Step();
  }
};

}  // namespace Bench
