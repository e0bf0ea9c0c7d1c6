/*
 * Puts a running game inside and outside its allowed ranges and checks what the invariant checker
 * logs, counts and returns as exit code. Each test shows a player, changes settings, the player or
 * the time scale, and calls Check, which inspects the game as it stands at that moment. A checker
 * remembers between calls which values are already out, so it matters whether a test keeps one or
 * builds a new one. Finish comes last and turns the breaks counted so far into the exit code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "app/check/StateInvariants.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerTestWorld.h"
#include "game/Game/GameStats.h"
#include "game/support/GameTestHost.h"

namespace Zavrin::App {
namespace {

using Framework::LogLevel;

// The members are public because the lambdas in the case table reach them through a
// StateInvariantsTest reference. TEST_F makes a derived class, and protected access through a
// reference to the base would not compile there.
class StateInvariantsTest : public ::testing::Test {
 public:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without the game
  // data.
  void SetUp() override { ASSERT_TRUE(game.LoadGameData()); }

  std::shared_ptr<PlayerData> ShowPlayer(int level) {
    auto data = Testing::ShowTablePlayer(level);
    game.Step(2);
    return data;
  }
  // Dereferences the lookup at once, so the player has to be shown already.
  Framework::Entity& EntityOf(const PlayerData& data) { return *GameEntry::Entity().GetEntity(data.Id()); }

  ::Testing::GameTestHost game;
};

TEST_F(StateInvariantsTest, AGameInItsRangesPassesAndKeepsTheExitCode) {
  GameStats stats(GameEntry::Event(), GameEntry::Setting());
  GameEntry::Setting().SetInt("Setting.PlayerLevel", 3);
  GameEntry::Setting().SetInt("Setting.WifeCount", 0);
  auto player = ShowPlayer(3);
  player->SetSp(player->MaxSp() * 2);  // eating may fill the bar past its top
  player->SetHP(-50);                  // damage beyond death reads as 0
  Framework::TestLogSink log;
  // The checker is given the address of stats, which is declared earlier and so is destroyed after
  // it.
  StateInvariants invariants(game.Host(), &stats);
  for (float scale : StateInvariants::TimeScales) {
    game.World().SetTimeScale(scale);
    game.Step();
    EXPECT_EQ(invariants.Check(), 0u) << scale;
  }
  EXPECT_EQ(invariants.BreakCount(), 0u);
  EXPECT_EQ(invariants.Finish(game.World(), 0), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(StateInvariantsTest, EachValueOutOfItsRangeIsOneErrorLineNamingItAndTheFrame) {
  struct Case {
    const char* name;
    std::function<void(StateInvariantsTest&, PlayerData&)> breakIt;
    std::string line;  // after "State invariant broken at frame <n>: "
    StateLimits limits = {};
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Names in braces are filled in later, since the id and the top hit points are known only once
  // the player is shown. Lines are matched as parts of a message, so the position and object cases
  // can stop before the text that varies.
  const Case cases[] = {
      {"hit points over the top", [](StateInvariantsTest&, PlayerData& p) { p.SetHP(p.MaxHP() + 1); },
       "player hp is {maxHp+1}, outside 0..maxHp {maxHp}."},
      {"stored level too low",
       [](StateInvariantsTest&, PlayerData&) { GameEntry::Setting().SetInt("Setting.PlayerLevel", 0); },
       "setting Setting.PlayerLevel is 0, outside 1..99."},
      {"stored level too high",
       [](StateInvariantsTest&, PlayerData&) { GameEntry::Setting().SetInt("Setting.PlayerLevel", 100); },
       "setting Setting.PlayerLevel is 100, outside 1..99."},
      {"negative wife count",
       [](StateInvariantsTest&, PlayerData&) { GameEntry::Setting().SetInt("Setting.WifeCount", -1); },
       "setting Setting.WifeCount is -1, outside 0 or more."},
      {"negative game count",
       [](StateInvariantsTest&, PlayerData&) { GameEntry::Setting().SetInt("Setting.GameCount", -2); },
       "setting Setting.GameCount is -2, outside 0 or more."},
      {"negative stored experience",
       [](StateInvariantsTest&, PlayerData&) { GameEntry::Setting().SetInt("Setting.PlayerExp", -7); },
       "setting Setting.PlayerExp is -7, outside 0 or more."},
      {"a time scale the game never sets",
       [](StateInvariantsTest& t, PlayerData&) { t.game.World().SetTimeScale(0.5f); },
       "time scale is 0.5, outside 0, 0.2 or 1."},
      {"a position that is not a number",
       [nan](StateInvariantsTest& t, PlayerData& p) {
         t.EntityOf(p).GetTransform().SetPosition(Engine::Vec3(nan, 1.0f, 2.0f));
       },
       "position of Player entity {id} is (NaN"},
      {"too many entities", [](StateInvariantsTest&, PlayerData&) {}, "entities is 1, outside at most 0.",
       StateLimits{.maxShownEntities = 0}},
      {"too many objects", [](StateInvariantsTest&, PlayerData&) {}, "objects is ",
       StateLimits{.maxObjects = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the case before. Without this a wife count of -1 would still be out in the next
    // round, and the check before the break would fail.
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::Setting().RemoveAllSettings();
    game.World().SetTimeScale(1.0f);
    auto player = ShowPlayer(1);
    // Uses a checker of its own, before the log sink exists, so the later counts cover the
    // deliberate break alone.
    ASSERT_EQ(StateInvariants(game.Host()).Check(), 0u) << "in range before";
    Framework::TestLogSink log;
    c.breakIt(*this, *player);
    game.Step();
    // Built after the step and used on the same frame, so the frame number in the expected line
    // matches the one the checker logs.
    StateInvariants invariants(game.Host(), nullptr, c.limits);
    EXPECT_GE(invariants.Check(), 1u);
    std::string line = c.line;
    // The closing brace keeps {maxHp} from matching inside {maxHp+1}. With a top of 100 the first
    // case would read "player hp is 101, outside 0..maxHp 100."
    for (const auto& [name, value] : {std::pair<std::string, int>{"{id}", player->Id()},
                                      {"{maxHp+1}", player->MaxHP() + 1},
                                      {"{maxHp}", player->MaxHP()}}) {
      if (const std::size_t at = line.find(name); at != std::string::npos)
        line.replace(at, name.size(), std::to_string(value));
    }
    const std::string expected =
        "State invariant broken at frame " + std::to_string(game.World().GetTime().frameCount) + ": " + line;
    EXPECT_TRUE(log.ContainsText(expected)) << expected << "\n"
                                            << (log.Lines().empty() ? "" : log.Lines()[0].message);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(invariants.BreakCount(), 1u);
  }
}

TEST_F(StateInvariantsTest, AValueOutOfRangeIsToldOncePerBreakAndTheRunExitsWithItsCode) {
  ShowPlayer(1);
  // One checker serves the whole test, because telling a lasting break from a new one depends on
  // what it saw in earlier calls.
  StateInvariants invariants(game.Host());
  Framework::TestLogSink log;
  GameEntry::Setting().SetInt("Setting.WifeCount", -1);
  for (int i = 0; i < 5; ++i) invariants.Check();
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a value that stays out is not repeated every frame";
  GameEntry::Setting().SetInt("Setting.WifeCount", 0);
  // This call is needed: the checker has to see the value back in range before -2 can count as a
  // second break.
  EXPECT_EQ(invariants.Check(), 0u);
  // Moves to a later frame, so that the first break's frame can be told from the second's.
  game.Step();
  const std::int64_t second = game.World().GetTime().frameCount;
  GameEntry::Setting().SetInt("Setting.WifeCount", -2);
  invariants.Check();
  EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "out again after it came back: a new break";
  EXPECT_EQ(invariants.BreakCount(), 2u);
  EXPECT_LT(invariants.FirstBreakFrame(), second);

  // The second argument is the exit code so far: 0 is replaced because there were breaks, while 3
  // below is passed through.
  EXPECT_EQ(invariants.Finish(game.World(), 0), StateInvariants::ViolationExitCode);
  EXPECT_TRUE(
      log.ContainsText("State invariants: 2 value(s) went out of range in this run, the first at frame "));
  EXPECT_EQ(invariants.Finish(game.World(), 3), 3) << "an earlier failure keeps its own code";
}

}  // namespace
}  // namespace Zavrin::App
