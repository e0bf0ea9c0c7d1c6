#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/run/StepHooks.h"
#include "app/script/NativeEntryPoints.h"
#include "app/support/AppTestHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Platform/NativeMsgReceiver.h"

namespace Zavrin::App {
namespace {

using Kind = ReplayEvent::Kind;

/// The game's own doing: presses the menu's start operation while the world steps, on the
/// frames it is told to (a widget clicked by a pointer does the same).
class PressesWhileStepping final : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "PressesWhileStepping"; }
  std::function<void()> press;
  void Update() override {
    if (press) press();
  }
};

/// A game without the game: the menu form open, a native entry point that notes its
/// arguments, and a behaviour that presses the menu during every step of frame 3.
struct Game {
  Game() {
    game.host->UI().OpenUIForm(Testing::AppTestHost::MenuLayout, "Default");
    game.Step();  // the form opens
    natives.Register("Ping", [this](std::string_view argument) { pings.emplace_back(argument); });
    auto& presser = game.world.CreateObject("Presser").AddComponent<PressesWhileStepping>();
    presser.press = [this] {
      if (game.world.GetTime().frameCount == 3) game.Menu()->CallOperation("OnStartGameBtnClick");
    };
  }

  /// One frame as the runners take it; `inputs` are what a player, the bot or a script does
  /// before the step. False when a hook or a quit ended the run.
  bool Frame(StepHooks& hooks, const std::function<void()>& inputs = {}) {
    if (inputs) inputs();
    if (hooks.BeforeStep(game.world) || game.world.GetApplication().IsQuitRequested()) return false;
    game.world.Step(1.0f / 60.0f);
    hooks.AfterStep(game.world);
    return true;
  }

  Engine::InputState& Input() { return game.world.GetSystem<Engine::UISystem>().GetInput(); }

  Testing::AppTestHost game;
  NativeEntryPoints natives;
  std::vector<std::string> pings;
};

/// Records frames 2, 3 and 4 of a Game: on frame 2 an axis, a pressed pointer, the start
/// operation and a native call; frame 3 nothing from outside; on frame 4 the pointer goes and
/// a button goes down. Returns the replay read back from the file.
Replay RecordThreeFrames(Game& run, const std::string& path) {
  std::string error;
  std::unique_ptr<ReplayRecorder> recorder =
      ReplayRecorder::Open(path, *run.game.host, run.natives, 7, 1.5, error);
  EXPECT_NE(recorder, nullptr) << error;
  if (recorder == nullptr) return {};
  StepHooks hooks;
  hooks.Add(*recorder);
  run.Frame(hooks, [&] {
    run.Input().SetAxis("Horizontal", 0.25f);
    run.Input().SetPointer(0, Engine::Vec2(10.0f, 20.5f), true);
    run.game.Menu()->CallOperation("OnStartGameBtnClick");
    run.natives.Call("Ping", "a b");
  });
  run.Frame(hooks);
  run.Frame(hooks, [&] {
    run.Input().RemovePointer(0);
    run.Input().SetButton("Attack", true);
  });
  EXPECT_EQ(hooks.Finish(run.game.world, 0), 0);
  recorder.reset();
  Replay replay;
  std::string message;
  EXPECT_TRUE(LoadReplayFile(path, replay, message)) << message;
  return replay;
}

TEST(ReplayRecordAndPlay, TheRecordingHoldsWhatCameFromOutsideEachStepAndNothingTheStepDidItself) {
  ::Testing::ScratchFolder folder("zavrin-replay");
  Game run;
  const Replay replay = RecordThreeFrames(run, (folder / "run.replay").string());

  EXPECT_EQ(replay.seed, 7u);
  EXPECT_EQ(replay.adDelaySeconds, 1.5);
  EXPECT_TRUE(replay.settingsHash);
  EXPECT_EQ(replay.lastFrame, 4);
  std::string lines;
  for (const ReplayEvent& event : replay.events) lines += ReplayEventLine(event);
  // The start pressed during frame 3 is the game's own: a replay of it does it again.
  EXPECT_EQ(lines,
            "2 op MenuForm OnStartGameBtnClick\n"
            "2 native Ping a%20b\n"
            "2 pointer 0 10 20.5 1 0\n"
            "2 axis Horizontal 0.25\n"
            "4 pointer-off 0\n"
            "4 button Attack 1\n");
  EXPECT_EQ(run.game.Menu()->starts, 2);
}

// A reward the native layer pays during a step takes effect in the next one, so it is written
// for that frame; one paid in the last step of a run that stops comes after its end and is left
// out (a replay refuses a file with an event past its end).
TEST(ReplayRecordAndPlay, ARewardPaidDuringAStepBelongsToTheNextAndOneAfterTheEndIsLeftOut) {
  ::Testing::ScratchFolder folder("zavrin-replay");
  const std::string path = (folder / "rewards.replay").string();
  Game run;
  auto& receiver = run.game.world.CreateObject("Receiver").AddComponent<MyGameNameSpace::NativeMsgReceiver>();
  auto& payer = run.game.world.CreateObject("Payer").AddComponent<PressesWhileStepping>();
  payer.press = [&] {
    const std::int64_t frame = run.game.world.GetTime().frameCount;
    if (frame == 2 || frame == 4) receiver.MsgProcess("key" + std::to_string(frame));
  };
  std::string error;
  {
    std::unique_ptr<ReplayRecorder> recorder =
        ReplayRecorder::Open(path, *run.game.host, run.natives, 7, 0.0, error);
    ASSERT_NE(recorder, nullptr) << error;
    StepHooks hooks;
    hooks.Add(*recorder);
    while (run.game.world.GetTime().frameCount < 4) run.Frame(hooks);
    EXPECT_EQ(hooks.Finish(run.game.world, 0), 0);
  }
  Replay replay;
  std::string message;
  ASSERT_TRUE(LoadReplayFile(path, replay, message)) << message;
  EXPECT_EQ(replay.lastFrame, 4);
  std::string lines;
  for (const ReplayEvent& event : replay.events) lines += ReplayEventLine(event);
  EXPECT_EQ(lines, "3 msg key2\n");
}

TEST(ReplayRecordAndPlay, APlayedBackRunGetsTheSameInputsAtTheSameFramesAndStopsAtItsEnd) {
  ::Testing::ScratchFolder folder("zavrin-replay");
  Game recorded;
  Replay replay = RecordThreeFrames(recorded, (folder / "run.replay").string());

  Game played;
  ReplayPlayer player(std::move(replay), "run.replay", *played.game.host, played.natives, true);
  StepHooks hooks;
  hooks.Add(player);
  // What each frame's inputs left before its step, as the world saw it.
  struct Seen {
    int starts;
    std::size_t pings;
    bool pointer;
    bool attack;
  };
  std::vector<Seen> seen;
  PressesWhileStepping& watcher =
      played.game.world.CreateObject("Watcher").AddComponent<PressesWhileStepping>();
  watcher.press = [&] {
    seen.push_back({played.game.Menu()->starts, played.pings.size(), played.Input().FindPointer(0) != nullptr,
                    played.Input().GetButton("Attack")});
  };
  int frames = 0;
  while (frames < 10 && played.Frame(hooks)) ++frames;

  EXPECT_EQ(frames, 3) << "the run stops after the recorded last frame";
  EXPECT_EQ(hooks.Finish(played.game.world, 0), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].starts, 1);
  EXPECT_EQ(seen[0].pings, 1u);
  EXPECT_TRUE(seen[0].pointer);
  EXPECT_FALSE(seen[0].attack);
  EXPECT_TRUE(seen[1].pointer);
  EXPECT_FALSE(seen[2].pointer);
  EXPECT_TRUE(seen[2].attack);
  EXPECT_EQ(played.pings, (std::vector<std::string>{"a b"}));
  EXPECT_EQ(played.Input().GetAxis("Horizontal"), 0.25f);
  EXPECT_EQ(played.game.Menu()->starts, recorded.game.Menu()->starts);
  EXPECT_EQ(player.MissedCount(), 0u);
}

/// Two namesake toggles on the menu form whose changes call "OnSound" with the toggle as the
/// sender, as a layout binds them; the operation notes which toggle and its state.
struct Toggles {
  explicit Toggles(Game& run) {
    Framework::UIFormLogic& logic = *run.game.Menu();
    Engine::Object& root = logic.GetObject();
    for (Engine::Toggle** toggle : {&first, &second}) {
      *toggle = &run.game.world.CreateObject("Sound", &root).AddComponent<Engine::Toggle>();
      Engine::Object* sender = &(*toggle)->GetObject();
      (*toggle)->OnValueChanged().AddListener(
          [&logic, sender](bool) { logic.CallOperation("OnSound", sender); });
    }
    logic.RegisterOperation("OnSound", [this](Engine::Object* sender) {
      const auto* toggle = sender->GetComponent<Engine::Toggle>();
      calls.push_back(std::string(toggle == second ? "second " : "first ") + (toggle->IsOn() ? "on" : "off"));
    });
  }
  Engine::Toggle* first = nullptr;
  Engine::Toggle* second = nullptr;
  std::vector<std::string> calls;
};

TEST(ReplayRecordAndPlay, AToggleSwitchedFromOutsideIsSwitchedAgainAndItsOperationCalledOnce) {
  ::Testing::ScratchFolder folder("zavrin-replay");
  const std::string path = (folder / "toggle.replay").string();
  Game recorded;
  Toggles recordedToggles(recorded);
  {
    std::string error;
    std::unique_ptr<ReplayRecorder> recorder =
        ReplayRecorder::Open(path, *recorded.game.host, recorded.natives, 1, 0, error);
    ASSERT_NE(recorder, nullptr) << error;
    StepHooks hooks;
    hooks.Add(*recorder);
    // A key or the monkey flips the second toggle, as ClickControl does.
    recorded.Frame(hooks, [&] { recordedToggles.second->SetIsOn(!recordedToggles.second->IsOn()); });
    hooks.Finish(recorded.game.world, 0);
  }
  Replay replay;
  std::string message;
  ASSERT_TRUE(LoadReplayFile(path, replay, message)) << message;
  ASSERT_EQ(replay.events.size(), 1u);
  EXPECT_EQ(ReplayEventLine(replay.events[0]), "2 op MenuForm OnSound Sound#1 1\n");

  Game played;
  Toggles playedToggles(played);
  ReplayPlayer player(std::move(replay), "toggle.replay", *played.game.host, played.natives, true);
  StepHooks hooks;
  hooks.Add(player);
  while (played.Frame(hooks)) {
  }
  EXPECT_EQ(playedToggles.calls, recordedToggles.calls);
  EXPECT_EQ(playedToggles.calls, (std::vector<std::string>{"second on"}));
  EXPECT_TRUE(playedToggles.second->IsOn());
  EXPECT_FALSE(playedToggles.first->IsOn());
}

TEST(ReplayRecordAndPlay, InputsThatFindNothingToActOnAreCountedAndTheRunGoesOn) {
  Replay replay;
  const auto event = [](Kind kind, std::string name, std::string argument = {}) {
    ReplayEvent e;
    e.frame = 2;
    e.kind = kind;
    e.name = std::move(name);
    e.argument = std::move(argument);
    return e;
  };
  replay.events = {event(Kind::Operation, "LevelForm", "OnEnterBtnClick"),
                   event(Kind::Operation, "MenuForm", "NoSuchOperation"),
                   event(Kind::Native, "NoSuchEntryPoint"), event(Kind::Stick, ""),
                   event(Kind::Operation, "MenuForm", "OnStartGameBtnClick")};
  for (const float side : {0.0f, 1.0e30f}) {
    ReplayEvent screen = event(Kind::Screen, "");
    screen.x = screen.y = side;  // a broken file: no layout on a zero or absurd screen
    replay.events.push_back(screen);
  }
  ReplayEvent sender = event(Kind::Operation, "MenuForm", "OnStartGameBtnClick");
  sender.sender = "NoSuchButton";
  replay.events.push_back(sender);

  Game played;
  ReplayPlayer player(std::move(replay), "broken.replay", *played.game.host, played.natives, false);
  StepHooks hooks;
  hooks.Add(player);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(played.Frame(hooks)) << "without a stop at the end the run goes on";
  EXPECT_EQ(player.MissedCount(), 7u);
  EXPECT_EQ(played.game.world.GetSystem<Engine::RenderSystem>().GetScreenSize(),
            Engine::RenderSystem::DefaultScreenSize);
  EXPECT_EQ(player.AppliedCount(), 1u);
  EXPECT_EQ(played.game.Menu()->starts, 2) << "the one that found its form ran, and the step's own press";
}

}  // namespace
}  // namespace Zavrin::App
