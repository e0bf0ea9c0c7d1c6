/*
 * Runs short scripts against a world and a framework without the game and checks exit codes, log
 * lines, clocks and input. The text is parsed and given to a ScriptRunner, which HeadlessRunner
 * asks before its steps whether to go on. Where the input of single steps matters, the tests call
 * BeforeStep and then step the world themselves, in that order. The runner only refers to the host
 * and the entry point table, so both must outlive it. The last test covers the entry point table
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/HeadlessRunner.h"
#include "app/script/NativeEntryPoints.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "app/support/AppTestHost.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/log/Log.h"

namespace Zavrin::App {
namespace {

using State = ScriptRunner::State;

// Uses EXPECT because the ASSERT macros need a function that returns void. After a parse error the
// test is marked as failed but still runs on with the script it got.
Script Parse(const std::string& text) {
  ScriptParseResult parsed = ParseScript(text);
  EXPECT_TRUE(parsed.Ok()) << parsed.error;
  return parsed.script;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  /// Runs the script in a headless run with the given limits; returns the exit code.
  int Run(const std::string& text, Options options = {}) {
    // The runner lives for this call only, so its last state is copied out before it goes. The
    // world stays, and with it the frame count and a requested quit.
    ScriptRunner runner(Parse(text), "s.txt", *game.host, natives);
    const int code = HeadlessRunner(options).Run(game.world, &runner);
    lastState = runner.GetState();
    return code;
  }
  const Engine::Time& Time() const { return game.world.GetTime(); }

  // Declared before the game so that it is there first and destroyed last, and catches messages
  // from set-up and tear-down too.
  Framework::TestLogSink log;
  Testing::AppTestHost game;
  NativeEntryPoints natives;
  State lastState = State::Running;
};

TEST_F(ScriptRunnerTest, WaitsForTheFormThenCallsItsOperationByName) {
  game.host->UI().OpenUIForm(Testing::AppTestHost::MenuLayout, "Default");
  EXPECT_EQ(Run("wait-form MenuForm\ncall MenuForm.OnStartGameBtnClick\nquit\n"), 0);
  EXPECT_EQ(lastState, State::Quit);
  ASSERT_NE(game.Menu(), nullptr);
  EXPECT_EQ(game.Menu()->starts, 1);
  EXPECT_TRUE(game.world.GetApplication().IsQuitRequested());
  EXPECT_GE(Time().frameCount, 1) << "the form opens in a frame after its request";
  EXPECT_TRUE(
      log.Contains(Framework::LogLevel::Info, "Script 's.txt' line 2: call MenuForm.OnStartGameBtnClick"));
  EXPECT_EQ(log.Count(Framework::LogLevel::Error), 0u);
}

TEST_F(ScriptRunnerTest, ACallOrNativeThatFindsNothingIsAnErrorLineAndTheScriptGoesOn) {
  std::vector<std::string> rewards;
  // The table is a fixture member and outlives the captured vector, so the entry must not be
  // called after the test body.
  natives.Register("MsgProcess", [&](std::string_view argument) { rewards.emplace_back(argument); });
  game.host->UI().OpenUIForm(Testing::AppTestHost::TipsLayout, "Tips");
  // "call" does not wait for its form, so TipsForm has to be open before the script starts.
  game.Step();
  ASSERT_NE(game.host->UI().GetUIForm(Testing::AppTestHost::TipsLayout), nullptr);
  EXPECT_EQ(Run("call MenuForm.OnStartGameBtnClick\n"
                "native MsgProcess 10002\n"
                "native NoSuchEntry 1\n"
                "call TipsForm.OnStartGameBtnClick\n"
                "quit\n"),
            0);
  EXPECT_EQ(lastState, State::Quit);
  EXPECT_EQ(rewards, std::vector<std::string>{"10002"});
  EXPECT_TRUE(
      log.Contains(Framework::LogLevel::Error,
                   "Script 's.txt' line 1: no open form 'MenuForm' to call 'OnStartGameBtnClick' on."));
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Error,
                           "Script 's.txt' line 3: no native entry point 'NoSuchEntry'."));
  EXPECT_TRUE(
      log.Contains(Framework::LogLevel::Error,
                   "Script 's.txt' line 4: the form 'TipsForm' has no operation 'OnStartGameBtnClick'."));
}

TEST_F(ScriptRunnerTest, AWaitThatDoesNotComeTrueFailsTheRunNamingItsLine) {
  struct Case {
    std::string script;
    float timeScale;
    double failsAfter;  // seconds of real stepped time
    std::string error;
  };
  // The last case stops game time with a scale of 0. "wait 5" could never end then, so the timeout
  // of 1.5 s is measured on the unscaled clock.
  const Case cases[] = {
      {"wait-form LevelForm\nquit\n", 1.0f, ScriptRunner::DefaultTimeoutSeconds,
       "Script 's.txt' line 1: 'wait-form LevelForm' did not come true within 30 s."},
      {"timeout 2\nwait-procedure ProcedureMain\nquit\n", 1.0f, 2.0,
       "Script 's.txt' line 2: 'wait-procedure ProcedureMain' did not come true within 2 s."},
      {"timeout 1.5\nwait 5\nquit\n", 0.0f, 1.5,
       "Script 's.txt' line 2: 'wait 5' did not end: game time stood still for 1.5 s."},
  };
  for (const Case& c : cases) {
    // Each case needs a world of its own, as the elapsed time and the time scale would carry over
    // to the next.
    Testing::AppTestHost fresh;
    Framework::TestLogSink lines;
    fresh.world.SetTimeScale(c.timeScale);
    ScriptRunner runner(Parse(c.script), "s.txt", *fresh.host, natives);
    EXPECT_EQ(HeadlessRunner(Options{}).Run(fresh.world, &runner), ScriptRunner::FailureExitCode) << c.script;
    EXPECT_EQ(runner.GetState(), State::Failed);
    // Steps are 1/60 s long, so a timeout is noticed on a step boundary; two steps of margin allow
    // for that.
    EXPECT_NEAR(fresh.world.GetTime().unscaledTime, c.failsAfter, 2.0 / 60.0) << c.script;
    EXPECT_TRUE(lines.Contains(Framework::LogLevel::Error, c.error)) << c.script;
    EXPECT_FALSE(fresh.world.GetApplication().IsQuitRequested())
        << "the quit after the failed wait never ran";
  }
}

TEST_F(ScriptRunnerTest, TimedWaitsCountGameTimeAndFramesAndASlowClockIsNoTimeout) {
  EXPECT_EQ(Run("wait 0.5\nwait-frames 10\nquit\n"), 0);
  // Half a second is 30 steps of 1/60 s, the ten counted frames follow, and quit adds none.
  EXPECT_EQ(Time().frameCount, 30 + 10);

  Testing::AppTestHost slow;
  slow.world.SetTimeScale(0.25f);
  // The wait takes 4 s of real stepped time, eight times the timeout. It still passes, because for
  // a timed wait the timeout only counts while game time stands still.
  ScriptRunner runner(Parse("timeout 0.5\nwait 1\nquit\n"), "s.txt", *slow.host, natives);
  EXPECT_EQ(HeadlessRunner(Options{}).Run(slow.world, &runner), 0);
  EXPECT_EQ(runner.GetState(), State::Quit);
  EXPECT_NEAR(slow.world.GetTime().unscaledTime, 4.0, 2.0 / 60.0)
      << "a quarter-speed second is four real ones";
}

TEST_F(ScriptRunnerTest, AProcedureIsNamedWithOrWithoutItsNamespace) {
  struct Case {
    const char* name;
    bool matches;
  };
  // A name must be the whole class name or the whole qualified name. "cedureMenu" and
  // "::ProcedureMenu" are both endings of the qualified name, so comparing endings would wrongly
  // accept them.
  const Case cases[] = {
      {"ProcedureMenu", true},  {"AppTest::ProcedureMenu", true}, {"Menu", false},
      {"cedureMenu", false},    {"ProcedureSplash", false},       {"::ProcedureMenu", false},
      {"AppTest::Menu", false},
  };
  for (const Case& c : cases) {
    Testing::AppTestHost fresh;
    Framework::TestLogSink lines;
    fresh.host->Procedure().StartProcedure<AppTest::ProcedureMenu>();
    // The short timeout ends the cases that do not match after about six steps. A match reaches
    // quit and gives exit code 0.
    ScriptRunner runner(Parse(std::string("timeout 0.1\nwait-procedure ") + c.name + "\nquit\n"), "s.txt",
                        *fresh.host, natives);
    EXPECT_EQ(HeadlessRunner(Options{}).Run(fresh.world, &runner),
              c.matches ? 0 : ScriptRunner::FailureExitCode)
        << c.name;
  }
}

TEST_F(ScriptRunnerTest, QuitStopsTheScriptAndTheRunBeforeTheNextFrame) {
  game.host->UI().OpenUIForm(Testing::AppTestHost::MenuLayout, "Default");
  EXPECT_EQ(Run("wait-frames 3\nquit\nwait-form MenuForm\ncall MenuForm.OnStartGameBtnClick\n"), 0);
  EXPECT_EQ(lastState, State::Quit);
  EXPECT_EQ(Time().frameCount, 3);
  // The form is open by now, so zero starts means the lines after quit were not run, not that the
  // call found no form.
  ASSERT_NE(game.Menu(), nullptr);
  EXPECT_EQ(game.Menu()->starts, 0);
}

TEST_F(ScriptRunnerTest, AScriptStillWaitingForAFormWhenALimitStopsTheRunFailsIt) {
  struct Case {
    std::string script;
    int code;
    Framework::LogLevel level;
    std::string line;
  };
  // A form or procedure is something the script expects to see, so stopping before it comes is a
  // failure. A plain wait has nothing to prove: cutting it short gives an info line and code 0.
  const Case cases[] = {
      {"wait-form LevelForm\n", ScriptRunner::FailureExitCode, Framework::LogLevel::Error,
       "Script 's.txt' line 1: the run stopped before 'wait-form LevelForm' came true."},
      {"wait-frames 1\nwait-procedure ProcedureMain\n", ScriptRunner::FailureExitCode,
       Framework::LogLevel::Error,
       "Script 's.txt' line 2: the run stopped before 'wait-procedure ProcedureMain' came true."},
      {"wait 100\n", 0, Framework::LogLevel::Info,
       "Script 's.txt' line 1: the run stopped during 'wait 100'."},
      {"wait-frames 2\n", 0, Framework::LogLevel::Info, "Script 's.txt' finished."},
  };
  for (const Case& c : cases) {
    Testing::AppTestHost fresh;
    Framework::TestLogSink lines;
    Options options;
    options.frames = 10;
    ScriptRunner runner(Parse(c.script), "s.txt", *fresh.host, natives);
    EXPECT_EQ(HeadlessRunner(options).Run(fresh.world, &runner), c.code) << c.script;
    // Holds for the finished script as well: after "wait-frames 2" the run goes on to its limit of
    // ten frames.
    EXPECT_EQ(fresh.world.GetTime().frameCount, 10) << c.script;
    EXPECT_TRUE(lines.Contains(c.level, c.line)) << c.script;
  }
}

// A press is a tap: one step down, one up, so two in a row are two presses.
TEST_F(ScriptRunnerTest, APressHoldsItsButtonForOneStepThenLetsGoForOne) {
  ScriptRunner runner(Parse("press UI.Down\npress UI.Down\npress AttackBtn\n"), "s.txt", *game.host, natives);
  const Engine::InputState& input = game.world.GetSystem<Engine::UISystem>().GetInput();
  std::vector<std::string> held;
  // Three presses of two steps each fill six steps, and the seventh shows that nothing stays held.
  for (int step = 0; step < 7; ++step) {
    runner.BeforeStep();
    // Read between BeforeStep and the world step, which is the input that step works with.
    held.push_back(input.GetButton("UI.Down") ? "down" : input.GetButton("AttackBtn") ? "attack" : "-");
    game.Step();
  }
  EXPECT_EQ(held, (std::vector<std::string>{"down", "-", "down", "-", "attack", "-", "-"}));
  EXPECT_EQ(runner.GetState(), State::Finished);
}

TEST_F(ScriptRunnerTest, AxesAreHeldOnTheInputStateAndEveryStickEvenOneThatAppearsLater) {
  Engine::VirtualJoystick& early =
      game.world.CreateObject("Joystick").AddComponent<Engine::VirtualJoystick>();
  ScriptRunner runner(Parse("axes 0.5 -1\nwait-frames 2\n"), "s.txt", *game.host, natives);

  // Setting the axes takes no step of its own: the values are there after the first BeforeStep,
  // before the world has moved.
  runner.BeforeStep();
  const Engine::InputState& input = game.world.GetSystem<Engine::UISystem>().GetInput();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0f);
  EXPECT_FLOAT_EQ(early.GetAxes().x, 0.5f);
  EXPECT_FLOAT_EQ(early.GetAxes().y, -1.0f);

  game.Step(2);
  EXPECT_EQ(runner.BeforeStep(), State::Finished);
  Engine::VirtualJoystick& late = game.world.CreateObject("Stick").AddComponent<Engine::VirtualJoystick>();
  // A new stick starts at rest and gets the held values only at the next BeforeStep, which must
  // therefore be called even after the script has finished.
  EXPECT_FLOAT_EQ(late.GetAxes().x, 0.0f);
  runner.BeforeStep();
  EXPECT_FLOAT_EQ(late.GetAxes().x, 0.5f) << "a finished script still holds the stick";
  EXPECT_FLOAT_EQ(late.GetAxes().y, -1.0f);
}

TEST(NativeEntryPoints, CallsByNameAndRefusesEmptyRegistrations) {
  NativeEntryPoints natives;
  std::string got;
  EXPECT_TRUE(natives.Register("MsgProcess", [&](std::string_view a) { got = "first " + std::string(a); }));
  // Registering a name again is accepted and replaces the earlier function, so the call below
  // gives "second 7" and the name is listed once.
  EXPECT_TRUE(natives.Register("MsgProcess", [&](std::string_view a) { got = "second " + std::string(a); }));
  EXPECT_FALSE(natives.Register("", [](std::string_view) {}));
  // An empty function is refused at registration, since calling it later would throw.
  EXPECT_FALSE(natives.Register("Empty", {}));
  EXPECT_TRUE(natives.Call("MsgProcess", "7"));
  EXPECT_EQ(got, "second 7");
  EXPECT_FALSE(natives.Call("Missing", ""));
  EXPECT_EQ(natives.Names(), std::vector<std::string>{"MsgProcess"});
}

}  // namespace
}  // namespace Zavrin::App
