// Where two flows of a game meet, on the shipped assets: every row presses what a player presses
// (or lets happen what happens to a player) at the moments that matter, and after every frame the
// flow invariants must hold; at the end the player must have a way on.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFlow.h"
#include "engine/core/World.h"
#include "framework/entity/EntityManager.h"
#include "framework/ui/UIManager.h"
#include "game/Entity/DamageForceType.h"
#include "game/Entity/MonsterBase.h"
#include "game/Entity/PlayerData.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Procedure/FlowInvariants.h"

namespace Zavrin {
namespace {

enum class Act {
  Pause,     // the HUD's pause button
  Continue,  // the pause screen's continue
  Restart,   // the pause screen's restart
  Return,    // the pause screen's return to the menu
  Revive,    // the game-over dialog's revive (a rewarded video of VideoSeconds, then its reward)
  Cancel,    // the game-over dialog's back to the menu
  AddExp,    // the HUD's experience video
  Strike,    // a monster's killing strike (game over now and 0.1 s later)
  Starve,    // the stamina runs out (game over every frame)
  Relife,    // the phone's own revive entry (a restart, whatever stands on the screen)
};

const char* Name(Act act) {
  constexpr const char* names[] = {"pause",  "continue", "restart", "return", "revive",
                                   "cancel", "add-exp",  "strike",  "starve", "relife"};
  return names[static_cast<int>(act)];
}

struct Step {
  Act act;
  double at;  // seconds of frames (60 a second) after the row starts; game time may stand still
};

// The moments: the pause's one-second grace (inside 0.5, past 1.1), the two game overs of a
// strike 0.1 s apart (0.05), the dialog's fade (0.1) and read (0.6), the restart's 0.2 s
// (0.1 after it is asked for), a video's second (0.5 into it) and its reward (1.0 after it).
constexpr double VideoSeconds = 1.0;
const std::vector<std::vector<Step>> Rows = {
    // A pause, then each way out of it, inside and past its grace.
    {{Act::Pause, 0}, {Act::Continue, 0.5}},
    {{Act::Pause, 0}, {Act::Continue, 1.1}},
    {{Act::Pause, 0}, {Act::Restart, 0.5}},
    {{Act::Pause, 0}, {Act::Restart, 1.1}},
    {{Act::Pause, 0}, {Act::Return, 0.5}},
    {{Act::Pause, 0}, {Act::Return, 1.1}},
    {{Act::Pause, 0}, {Act::Pause, 0.5}},
    {{Act::Pause, 0}, {Act::Pause, 1.1}, {Act::Continue, 1.3}},
    // The game ends under a pause screen, inside and past its grace.
    {{Act::Pause, 0}, {Act::Starve, 0.5}, {Act::Revive, 1.2}, {Act::Continue, 3.0}},
    {{Act::Pause, 0}, {Act::Starve, 1.1}, {Act::Cancel, 1.8}},
    {{Act::Pause, 0}, {Act::Strike, 0.5}, {Act::Revive, 1.4}, {Act::Pause, 3.0}},
    {{Act::Pause, 0}, {Act::Strike, 1.1}, {Act::Continue, 1.15}},
    // A strike's two game overs, with something between them.
    {{Act::Strike, 0}, {Act::Pause, 0.05}},
    {{Act::Strike, 0}, {Act::Starve, 0.05}, {Act::Revive, 0.7}},
    {{Act::Strike, 0}, {Act::Revive, 0.6}, {Act::Revive, 0.65}},
    {{Act::Strike, 0}, {Act::Cancel, 0.6}},
    // Starvation and its dialog: while it fades in, once it is read.
    {{Act::Starve, 0}, {Act::Pause, 0.1}},
    {{Act::Starve, 0}, {Act::Pause, 0.6}, {Act::Revive, 1.2}},
    {{Act::Starve, 0}, {Act::Revive, 0.6}},
    {{Act::Starve, 0}, {Act::Cancel, 0.6}},
    {{Act::Starve, 0}, {Act::Cancel, 0.6}, {Act::Revive, 0.7}},
    // During the revive video, and inside the restart its reward asks for.
    {{Act::Starve, 0}, {Act::Revive, 0.6}, {Act::Pause, 1.1}},
    {{Act::Starve, 0}, {Act::Revive, 0.6}, {Act::Revive, 1.1}},
    {{Act::Starve, 0}, {Act::Revive, 0.6}, {Act::Cancel, 1.1}},
    {{Act::Starve, 0}, {Act::Revive, 0.6}, {Act::Pause, 1.7}},
    {{Act::Starve, 0}, {Act::Revive, 0.6}, {Act::Starve, 1.7}},
    {{Act::Strike, 0}, {Act::Revive, 0.6}, {Act::Strike, 1.7}},
    // A restart, and what lands inside its 0.2 s.
    {{Act::Pause, 0}, {Act::Restart, 0.5}, {Act::Pause, 0.6}},
    {{Act::Pause, 0}, {Act::Restart, 0.5}, {Act::Starve, 0.6}},
    {{Act::Pause, 0}, {Act::Restart, 0.5}, {Act::Strike, 0.6}},
    // The experience video, and a pause or an end while it plays.
    {{Act::AddExp, 0}, {Act::Pause, 0.5}, {Act::Continue, 1.5}},
    {{Act::AddExp, 0}, {Act::Starve, 0.5}, {Act::Revive, 1.2}},
    {{Act::AddExp, 0}, {Act::Strike, 0.5}},
    // Two presses in one frame: the way back to the menu, then the experience video.
    {{Act::Pause, 0}, {Act::Return, 1.1}, {Act::AddExp, 1.1}},
    // The phone revives on its own while a pause screen stands.
    {{Act::Pause, 0}, {Act::Relife, 1.2}},
    {{Act::Starve, 0}, {Act::Pause, 0.6}, {Act::Relife, 1.0}},
};

void PrintTo(const Step& step, std::ostream* out) { *out << Name(step.act) << "@" << step.at; }

std::string Describe(const std::vector<Step>& row) {
  std::string text;
  for (const Step& step : row)
    text += std::string(text.empty() ? "" : ", ") + Name(step.act) + "@" + std::to_string(step.at);
  return text;
}

class FlowTiming : public ::testing::TestWithParam<std::vector<Step>> {
 protected:
  void Do(Act act) {
    Player* player = game.World().FindComponent<Player>();
    switch (act) {
      case Act::Pause: game.Call("GameForm", "OnPauseBtnClick"); break;
      case Act::Continue: game.Call("ResultForm", "OnGoBtnClick"); break;
      case Act::Restart: game.Call("ResultForm", "OnRestartBtnClick"); break;
      case Act::Return: game.Call("ResultForm", "OnReturnBtnClick"); break;
      case Act::Revive: game.Call("TipsSmallForm", "OnSureBtnClick"); break;
      case Act::Cancel: game.Call("TipsSmallForm", "OnCancelBtnClick"); break;
      case Act::AddExp: game.Call("GameForm", "OnAddExpBtnClick"); break;
      case Act::Strike: {
        std::vector<MonsterBase*> monsters = game.World().FindComponents<MonsterBase>();
        if (player != nullptr && player->IsAvailable() && !monsters.empty())
          player->ApplyDamage(monsters.front(), 1'000'000, DamageForceType::None, 0.0f);
        break;
      }
      case Act::Relife:
        if (auto* helper = game.World().FindComponent<AndroidAdHelper>(true)) helper->Relife();
        break;
      case Act::Starve:
        if (player != nullptr && player->GetPlayerData() != nullptr) player->GetPlayerData()->SetSp(0);
        break;
    }
  }

  /// Steps one frame and checks the invariants; false once one broke (each break is a failure).
  bool StepAndCheck(int frame) {
    game.Step();
    bool held = true;
    for (const std::string& line : invariants.Check()) {
      ADD_FAILURE() << "frame " << frame << ": " << line;
      held = false;
    }
    return held;
  }

  Testing::GameFlow game;
  FlowInvariants invariants;
};

TEST_P(FlowTiming, TheFlowInvariantsHoldAndThePlayerHasAWayOn) {
  const std::vector<Step>& row = GetParam();
  SCOPED_TRACE(Describe(row));
  ASSERT_NE(game.EnterAGame(), nullptr);
  game.Step(90);  // the world spreads; the HUD is readable
  GameEntry::Ad().UseSimulatedNativeLayer(VideoSeconds);
  const int videosBefore = GameEntry::Ad().RewardedVideoRequests();

  constexpr int FramesAfter = 4 * 60;  // a revive's video, its restart and the new game's start
  const int last = static_cast<int>(row.back().at * 60.0 + 0.5) + FramesAfter;
  std::size_t next = 0;
  for (int frame = 0; frame <= last; ++frame) {
    while (next < row.size() && static_cast<int>(row[next].at * 60.0 + 0.5) == frame) Do(row[next++].act);
    if (!StepAndCheck(frame)) break;
  }

  // A way on: a running game, a pause screen, the game-over dialog or the menu.
  const bool running = game.Form("GameForm") != nullptr && game.World().GetTime().timeScale > 0.0f &&
                       game.Form("TipsSmallForm") == nullptr && game.Form("ResultForm") == nullptr;
  const bool wayOn = running || game.Form("ResultForm") != nullptr || game.Form("TipsSmallForm") != nullptr ||
                     game.Form("MenuForm") != nullptr;
  EXPECT_TRUE(wayOn) << "procedure " << game.Procedure();
  int revives = 0;
  for (const Step& step : row) revives += step.act == Act::Revive || step.act == Act::AddExp ? 1 : 0;
  EXPECT_LE(GameEntry::Ad().RewardedVideoRequests() - videosBefore, revives) << "a video per press at most";
}

INSTANTIATE_TEST_SUITE_P(Meetings, FlowTiming, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<std::vector<Step>>& info) {
                           return "Row" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace Zavrin
