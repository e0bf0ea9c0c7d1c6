#include "app/run/PageArguments.h"

#include <gtest/gtest.h>

#include "app/run/CommandLine.h"

namespace Zavrin::App {
namespace {

using Args = std::vector<std::string>;

TEST(PageArguments, TurnsTheAddressOptionsIntoTheCommandLine) {
  struct Case {
    Args pairs;
    Args expected;
  };
  const Case cases[] = {
      {{"seed=3", "bot=1", "ad-delay=2", "state-hash=600"},
       {"--seed", "3", "--bot", "--ad-delay", "2", "--state-hash", "600"}},
      {{"bot", "monkey=true", "bot-return=on"}, {"--bot", "--monkey", "--bot-return"}},
      {{"bot=0", "monkey=false", "bench=off", "frames=60"}, {"--frames", "60"}},
      // A switch with a value it does not know goes on as one, for the parser to refuse.
      {{"bot=maybe"}, {"--bot", "maybe"}},
      // Values are kept as they are, including an empty one and an '=' inside.
      {{"summary=", "log=a=b.txt"}, {"--summary", "", "--log", "a=b.txt"}},
      {{"=5", ""}, {}},
      {{"no-such-option=1"}, {"--no-such-option", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs.empty() ? "" : c.pairs[0]);
    EXPECT_EQ(PageArguments(c.pairs), c.expected);
  }
}

TEST(PageArguments, WhatTheParserMakesOfThem) {
  const ParseResult good = ParseCommandLine(PageArguments({"seed=3", "bot=1", "seconds=90"}));
  ASSERT_TRUE(good.Ok()) << good.error;
  EXPECT_TRUE(good.options.bot);
  EXPECT_EQ(good.options.seed, 3u);
  EXPECT_DOUBLE_EQ(*good.options.seconds, 90.0);
  EXPECT_FALSE(ParseCommandLine(PageArguments({"bot=maybe"})).Ok());
  EXPECT_FALSE(ParseCommandLine(PageArguments({"no-such-option=1"})).Ok());
}

}  // namespace
}  // namespace Zavrin::App
