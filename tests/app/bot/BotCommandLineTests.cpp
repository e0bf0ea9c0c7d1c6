/*
 * Feeds literal argument lists to ParseCommandLine and checks the bot options that come out, or
 * the error when a list is refused. Error checks look for a fragment of the message, so wording
 * around that fragment may change without breaking them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/CommandLine.h"

namespace Zavrin::App {
namespace {

TEST(BotCommandLine, BotAndBotReturnAreReadAndOffByDefault) {
  const ParseResult none = ParseCommandLine({"--headless"});
  // A failed parse ends the test here and prints the parser's own error, because the option values
  // below mean something only after a successful parse.
  ASSERT_TRUE(none.Ok()) << none.error;
  EXPECT_FALSE(none.options.bot);
  EXPECT_FALSE(none.options.botReturn);

  const ParseResult bot =
      ParseCommandLine({"--headless", "--bot", "--seconds", "300", "--summary", "out.json"});
  ASSERT_TRUE(bot.Ok()) << bot.error;
  EXPECT_TRUE(bot.options.bot);
  EXPECT_FALSE(bot.options.botReturn);
  EXPECT_DOUBLE_EQ(*bot.options.seconds, 300.0);

  // Either order.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--bot", "--bot-return"},
                                               std::vector<std::string>{"--bot-return", "--bot"}}) {
    const ParseResult r = ParseCommandLine(args);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.bot);
    EXPECT_TRUE(r.options.botReturn);
  }
  EXPECT_NE(UsageText().find("--bot-return"), std::string::npos);
}

TEST(BotCommandLine, RefusesABotReturnWithoutABotAndABotWithAScript) {
  const ParseResult lone = ParseCommandLine({"--headless", "--bot-return"});
  EXPECT_FALSE(lone.Ok());
  EXPECT_NE(lone.error.find("--bot-return needs --bot"), std::string::npos) << lone.error;

  const ParseResult both = ParseCommandLine({"--bot", "--script", "play.txt"});
  EXPECT_FALSE(both.Ok());
  EXPECT_NE(both.error.find("--bot and --script"), std::string::npos) << both.error;
}

TEST(BotCommandLine, BotReturnEveryTakesACountOfGameOversWithTheBotOnly) {
  const ParseResult every = ParseCommandLine({"--bot", "--bot-return-every", "3"});
  ASSERT_TRUE(every.Ok()) << every.error;
  EXPECT_EQ(every.options.botReturnEvery, 3);
  // Without the flag the optional stays empty, so "not asked for" is distinct from a count.
  EXPECT_FALSE(ParseCommandLine({"--bot"}).options.botReturnEvery.has_value());
  EXPECT_NE(UsageText().find("--bot-return-every K"), std::string::npos);

  // One argument list and a fragment its error must contain; the fragment also names the row when
  // the parse wrongly succeeds.
  struct Refused {
    std::vector<std::string> args;
    const char* error;
  };
  // The rows cover a count below 1 (0 and -2), a word for a number, a flag that ends the list
  // without its value, a missing --bot, and both return flags together.
  const Refused refused[] = {
      {{"--bot", "--bot-return-every", "0"},
       "--bot-return-every needs a whole number of game overs (1 or more)"},
      {{"--bot", "--bot-return-every", "-2"}, "not '-2'"},
      {{"--bot", "--bot-return-every", "two"}, "not 'two'"},
      {{"--bot", "--bot-return-every"}, "--bot-return-every needs a value"},
      {{"--bot-return-every", "2"}, "--bot-return-every needs --bot"},
      {{"--bot", "--bot-return", "--bot-return-every", "2"}, "give only one of them"},
  };
  for (const Refused& r : refused) {
    const ParseResult result = ParseCommandLine(r.args);
    EXPECT_FALSE(result.Ok()) << r.error;
    EXPECT_NE(result.error.find(r.error), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace Zavrin::App
