/*
 * Pins the state hash to exact values, checks which differences it must notice or ignore, and
 * checks how a replay's recorded options are merged into those of a new run. The hash tests feed
 * two inputs through HashOf and compare the results. The replay tests call AdoptReplayOptions on
 * fresh options and look at its verdict, its message and the options it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "app/check/StateHash.h"
#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayOptions.h"
#include "app/run/CommandLine.h"

namespace Zavrin::App {
namespace {

// Starts a new hasher on each call, so nothing fed for one result can reach another.
std::uint64_t HashOf(const std::function<void(StateHasher&)>& feed) {
  StateHasher hasher;
  feed(hasher);
  return hasher.Value();
}

TEST(StateHash, IsFnv1aOverBytesInAFixedOrder) {
  // The published FNV-1a 64 values: the hash is the same on every machine.
  EXPECT_EQ(HashOf([](StateHasher&) {}), 0xcbf29ce484222325ull);
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddByte('a'); }), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(HashOf([](StateHasher& h) {
              // Plain char may be signed, so the cast makes the byte value the same on each
              // platform.
              for (char c : std::string("foobar")) h.AddByte(static_cast<std::uint8_t>(c));
            }),
            0x85944171f73967e8ull);
  // Integers go in little-endian whatever the machine's order.
  EXPECT_EQ(HashOf([](StateHasher& h) { h.AddInt(0x0102); }), HashOf([](StateHasher& h) {
              // 0x0102 goes in as 2, 1 and then six zeros: an integer takes eight bytes however
              // small it is.
              h.AddByte(2);
              h.AddByte(1);
              for (int i = 0; i < 6; ++i) h.AddByte(0);
            }));
}

TEST(StateHash, TellsApartWhatDiffersAndNotWhatOnlyDiffersBelowItsStep) {
  struct Case {
    const char* what;
    std::function<void(StateHasher&)> a;
    std::function<void(StateHasher&)> b;
    bool same;
  };
  // The step for reals lies between the gap from 1.0f to the next float, about 0.0000001, and
  // 0.001. Huge finite values share one hash, while NaN and each infinity stay distinct.
  const Case cases[] = {
      {"a last bit of a position", [](StateHasher& h) { h.AddReal(1.0f); },
       [](StateHasher& h) { h.AddReal(std::nextafter(1.0f, 2.0f)); }, true},
      {"a thousandth", [](StateHasher& h) { h.AddReal(1.000); }, [](StateHasher& h) { h.AddReal(1.001); },
       false},
      {"minus zero", [](StateHasher& h) { h.AddReal(0.0); }, [](StateHasher& h) { h.AddReal(-0.0); }, true},
      {"NaN and zero", [](StateHasher& h) { h.AddReal(std::nan("")); },
       [](StateHasher& h) { h.AddReal(0.0); }, false},
      {"the two infinities", [](StateHasher& h) { h.AddReal(std::numeric_limits<double>::infinity()); },
       [](StateHasher& h) { h.AddReal(-std::numeric_limits<double>::infinity()); }, false},
      {"beyond any world", [](StateHasher& h) { h.AddReal(1e300); }, [](StateHasher& h) { h.AddReal(1e301); },
       true},
      {"texts split elsewhere",
       [](StateHasher& h) {
         // Both sides feed the letters a, b, c in the same order, so the hash must also take in
         // where each text ends.
         h.AddText("ab");
         h.AddText("c");
       },
       [](StateHasher& h) {
         h.AddText("a");
         h.AddText("bc");
       },
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(HashOf(c.a) == HashOf(c.b), c.same) << c.what;
}

TEST(StateHash, LinesHaveTheFrameAndSixteenHexDigits) {
  // Leading zeros are kept: 0xab is written as fourteen zeros and then ab.
  EXPECT_EQ(StateHashLine(300, 0x00000000000000abull), "state-hash frame=300 00000000000000ab");
  EXPECT_EQ(HashHex(0xfedcba9876543210ull), "fedcba9876543210");
}

TEST(ReplayOptions, ARunPlayedBackTakesTheRecordedSeedScreenAndAdDelay) {
  Replay replay;
  replay.seed = 5;
  replay.screenWidth = 1920;
  replay.screenHeight = 1080;
  replay.adDelaySeconds = 1.5;
  struct Case {
    const char* what;
    // Kept apart from the seed because the value alone can not tell a default from a request: the
    // first case holds 1 without having asked for it, so 5 replaces it without a refusal.
    bool seedGiven;
    std::uint64_t seed;
    std::optional<WindowSize> window;
    bool ok;
    const char* message;  // a part of it, or "" for none
  };
  const Case cases[] = {
      {"nothing given", false, 1, std::nullopt, true, "with its recorded seed 5"},
      {"the same seed given", true, 5, std::nullopt, true, ""},
      {"another seed given", true, 4, std::nullopt, false, "recorded with --seed 5, not 4"},
      {"a window given", false, 5, WindowSize{800, 600}, true, ""},
  };
  for (const Case& c : cases) {
    Options options;
    options.seed = c.seed;
    options.window = c.window;
    std::string message;
    EXPECT_EQ(AdoptReplayOptions(replay, "r.replay", c.seedGiven, options, message), c.ok) << c.what;
    // Searching for an empty text succeeds in any message, so "no message" needs its own
    // comparison.
    if (*c.message == '\0') {
      EXPECT_EQ(message, "") << c.what;
    } else {
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    if (!c.ok) continue;
    EXPECT_EQ(options.seed, 5u) << c.what;
    EXPECT_EQ(options.adDelay, 1.5) << c.what;
    // A window given by the user wins, so 800 x 600 stays; otherwise the recorded 1920 x 1080 is
    // taken.
    EXPECT_EQ(options.window, c.window.value_or(WindowSize{1920, 1080})) << c.what;
  }

  Replay unknownScreen;
  Options options;
  std::string message;
  ASSERT_TRUE(AdoptReplayOptions(unknownScreen, "r.replay", false, options, message));
  EXPECT_FALSE(options.window) << "a recording without a screen leaves the window's default";
}

}  // namespace
}  // namespace Zavrin::App
