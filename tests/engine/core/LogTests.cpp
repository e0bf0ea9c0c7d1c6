#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Whatever a logged value holds, a message reaches the sink as one line with no byte a
// terminal would act on: a settings key or a file name can not forge a line nor recolour one.
TEST(Log, ControlCharactersInAMessageAreEscaped) {
  struct Case {
    std::string message;
    std::string written;
  };
  const Case cases[] = {
      {"Setting 'a\n[error] forged line' is ignored.", "Setting 'a\\n[error] forged line' is ignored."},
      {"colour \x1b[31mred\x1b[0m", "colour \\x1b[31mred\\x1b[0m"},
      {"tab\tcr\rnul" + std::string(1, '\0') + "del\x7f", "tab\\tcr\\rnul\\x00del\\x7f"},
      {"C1 \xc2\x9b"
       "31m",
       "C1 \\u009b31m"},
      {"plain 中文 and \\n as text", "plain 中文 and \\n as text"},
  };
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view message) { lines.emplace_back(message); });
  for (const Case& c : cases) Log(LogLevel::Warning, c.message);
  SetLogSink({});
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], cases[i].written);
}

}  // namespace
}  // namespace Engine
