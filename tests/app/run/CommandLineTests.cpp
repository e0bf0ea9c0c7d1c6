/*
 * Checks how a list of arguments becomes either a set of options or an error message, and where a
 * headless run ends. The parser tests go from accepted command lines to refused ones and then to
 * the usage text, and need no world. The runner test fills in the options directly instead of
 * parsing them, runs a new world for each way of ending, and reads that world's clock afterwards.
 */
#include <gtest/gtest.h>

#include "app/run/CommandLine.h"
#include "app/run/HeadlessRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Zavrin::App {
namespace {

// Options that exclude each other cannot share a command line, so a few of them are parsed in
// calls of their own.
TEST(CommandLine, ReadsEveryOption) {
  const ParseResult r = ParseCommandLine({"--frames",
                                          "600",
                                          "--seconds",
                                          "2.5",
                                          "--seed",
                                          "7",
                                          "--assets",
                                          "/tmp/a",
                                          "--log",
                                          "out.log",
                                          "--settings",
                                          "s.json",
                                          "--script",
                                          "play.txt",
                                          "--summary",
                                          "summary.json",
                                          "--window",
                                          "800x450",
                                          "--screenshot",
                                          "shot.png",
                                          "--screenshot-sizes",
                                          "854x480,720x1280"});
  // An assert rather than an expect: once the line is refused, the checks below, with their
  // dereference of seconds, have no parsed values to rely on.
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_FALSE(r.options.headless);  // a screenshot needs the window
  // Needs its own call, since --headless next to --screenshot is an error.
  EXPECT_TRUE(ParseCommandLine({"--headless"}).options.headless);
  EXPECT_EQ(r.options.frames, 600);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.assetsDir, "/tmp/a");
  EXPECT_EQ(r.options.logFile, "out.log");
  EXPECT_EQ(r.options.settingsFile, "s.json");
  EXPECT_EQ(r.options.scriptFile, "play.txt");
  EXPECT_EQ(r.options.summaryFile, "summary.json");
  EXPECT_EQ(r.options.window, (WindowSize{800, 450}));
  EXPECT_EQ(r.options.screenshotFile, "shot.png");
  // The sizes keep the order they were written in, and a size may be taller than it is wide.
  EXPECT_EQ(r.options.screenshotSizes, (std::vector<WindowSize>{{854, 480}, {720, 1280}}));
  EXPECT_FALSE(r.options.help);
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_FALSE(r.options.fullscreen);
  EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).options.fullscreen);

  // --monkey goes together with --record here, while --monkey with --bot is refused in the next
  // test.
  const ParseResult more = ParseCommandLine({"--monkey", "--record", "run.replay", "--state-hash", "60",
                                             "--memory-every", "100000", "--bench", "--fast"});
  ASSERT_TRUE(more.Ok()) << more.error;
  EXPECT_TRUE(more.options.monkey);
  EXPECT_TRUE(more.options.bench);
  EXPECT_TRUE(more.options.fast);
  EXPECT_FALSE(r.options.fast);
  EXPECT_EQ(more.options.recordFile, "run.replay");
  EXPECT_EQ(more.options.stateHashEvery, 60);
  EXPECT_EQ(more.options.memoryEvery, 100000);
  // Parsed alone because --replay and --record exclude each other.
  EXPECT_EQ(ParseCommandLine({"--replay", "run.replay"}).options.replayFile, "run.replay");

  // The last of a repeated option wins; "--name=value" reads as "--name value".
  const ParseResult repeated = ParseCommandLine({"--frames=5", "--frames", "7", "--seed=3", "--assets", ""});
  ASSERT_TRUE(repeated.Ok()) << repeated.error;
  EXPECT_EQ(repeated.options.frames, 7);
  EXPECT_EQ(repeated.options.seed, 3u);
  // An empty value is accepted for --assets, unlike --script or --settings, which insist on a file
  // name.
  EXPECT_EQ(repeated.options.assetsDir, "");
}

// Covers three kinds of refusal: words that are no option, values that are missing or do not read,
// and options that are fine alone but not together.
TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the message, so the wording around it can change without breaking the case.
    std::string fragment;
  };
  // Zero is treated differently by option. "--state-hash 0" is refused as a value, whereas
  // "--frames 0" next to --screenshot gets as far as the check of the combination and fails there
  // with "needs --frames N". In the size lists, "854x480," fails because nothing follows the
  // comma.
  const Case cases[] = {
      {{"--fly"}, "Unknown option '--fly'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number of frames"},
      {{"--frames", "-3"}, "whole number of frames"},
      // The word after an option that takes a value is its value, whatever it looks like.
      {{"--frames", "--headless"}, "whole number of frames, not '--headless'"},
      // A bad value is refused even when a later one of the same option reads.
      {{"--frames", "x", "--frames", "3"}, "whole number of frames, not 'x'"},
      {{"--headless", "stray"}, "Unknown option 'stray'"},
      {{"--seconds", "nan"}, "number of seconds"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--assets"}, "--assets needs a value"},
      {{"--script"}, "--script needs a value"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--summary"}, "--summary needs a value"},
      {{"--summary", ""}, "--summary needs a file name"},
      {{"--settings", ""}, "--settings needs a file name."},
      {{"--settings", "/tmp/zavrin/"}, "--settings needs a file name, not the folder '/tmp/zavrin/'."},
      {{"--window"}, "--window needs a value"},
      {{"--window", "1280"}, "WIDTHxHEIGHT"},
      {{"--window", "1280x"}, "WIDTHxHEIGHT"},
      {{"--window", "0x720"}, "WIDTHxHEIGHT"},
      {{"--window", "1280x-720"}, "WIDTHxHEIGHT"},
      {{"--window", "20000x720"}, "WIDTHxHEIGHT"},
      {{"--window", "12.5x720"}, "WIDTHxHEIGHT"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--record", ""}, "--record needs a file name"},
      {{"--replay"}, "--replay needs a value"},
      {{"--state-hash", "0"}, "--state-hash needs a whole number of frames"},
      {{"--memory-every", "x"}, "--memory-every needs a whole number of frames"},
      {{"--monkey", "--bot"}, "--monkey plays the game itself"},
      {{"--replay", "r.txt", "--bot"}, "--replay plays the recorded inputs"},
      {{"--replay", "r.txt", "--record", "s.txt"}, "can not be used together"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--screenshot", "a.png"}, "needs --frames N"},
      {{"--screenshot", "a.png", "--frames", "0"}, "needs --frames N"},
      {{"--screenshot", "a.png", "--frames", "3", "--headless"}, "can not be used with --headless"},
      {{"--screenshot-sizes", "854x480"}, "needs --screenshot FILE"},
      {{"--fullscreen", "--headless"}, "--fullscreen needs the window"},
      {{"--fullscreen", "--screenshot", "a.png", "--frames", "3"},
       "--fullscreen can not be used with --screenshot"},
      {{"--screenshot", "a.png", "--frames", "3", "--screenshot-sizes", "854x480,"}, "separated by commas"},
      {{"--screenshot", "a.png", "--frames", "3", "--screenshot-sizes", "854x480;720x1280"},
       "separated by commas"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseCommandLine(c.args);
    // Labels a failure with the first argument, so each case must have at least one.
    EXPECT_FALSE(r.Ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string usage = UsageText();
  // The placeholder is part of the searched text. "--screenshot FILE" therefore cannot be
  // satisfied by the "--screenshot-sizes" entry, and renaming a placeholder in the usage text
  // fails here as well.
  for (const char* option :
       {"--headless", "--frames N", "--seconds S", "--seed N", "--assets DIR", "--settings FILE",
        "--log FILE", "--script FILE", "--summary FILE", "--window WxH", "--fullscreen", "--screenshot FILE",
        "--screenshot-sizes WxH", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// Each block has its own world, because the frame count and game time belong to the world and
// would carry over from one run to the next.
TEST(HeadlessRunner, StopsAtTheFrameOrGameTimeLimitOrAQuitRequest) {
  {
    Options options;
    options.frames = 600;
    Engine::World world;
    // Reaching the limit is a normal end, so the exit code is 0, and the count is exact: neither
    // 599 nor 601 frames would pass.
    EXPECT_EQ(HeadlessRunner(options).Run(world), 0);
    EXPECT_EQ(world.GetTime().frameCount, 600);
  }
  {
    Options options;
    options.seconds = 5.0;
    Engine::World world;
    HeadlessRunner(options).Run(world);
    // Game time moves in steps and need not land on 5.0 exactly, so the end may differ by up to
    // 1/60 of a second.
    EXPECT_NEAR(world.GetTime().time, 5.0, 1.0 / 60.0);
  }
  {
    Options options;  // no limit: only the quit request ends it
    Engine::World world;
    // Asks to quit from inside a step, as game code would, rather than between two steps.
    struct Quitter : Engine::Behaviour {
      void Update() override {
        if (GetWorld().GetTime().frameCount == 10) GetWorld().GetApplication().Quit();
      }
    };
    world.CreateObject("q").AddComponent<Quitter>();
    HeadlessRunner(options).Run(world);
    // The request made during frame 10 lets that frame finish and prevents frame 11. If the runner
    // ignored it, this test would not return, as no other limit is set.
    EXPECT_EQ(world.GetTime().frameCount, 10);
  }
}

}  // namespace
}  // namespace Zavrin::App
