#include "app/web/input/BrowserControlNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/input/ControlBindings.h"

namespace Zavrin::Web {
namespace {

// The browser's names are checked here, in the native build: a key the game binds without a
// browser name works in the window and silently not in the page.
TEST(BrowserControlNames, EveryKeyHasOneBrowserNameAndEveryNameOneKey) {
  std::set<App::Key> keys;
  std::set<std::string> codes;
  for (const auto& [code, key] : BrowserKeyCodes) {
    keys.insert(key);
    EXPECT_TRUE(codes.insert(code).second) << code << " twice";
  }
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(App::KeyCount));
}

TEST(BrowserControlNames, TheStandardPadLayoutReachesEveryBoundButton) {
  std::set<App::PadButton> buttons;
  for (int index = 0; index < StandardPadButtonCount; ++index) {
    if (const auto button = StandardPadButton(index)) {
      EXPECT_TRUE(buttons.insert(*button).second) << index;
    }
  }
  for (const App::PadControl& binding : App::PadControls) EXPECT_TRUE(buttons.contains(binding.button));
  for (const App::PadAxisButton& binding : App::PadAxisButtons) EXPECT_TRUE(buttons.contains(binding.button));
  for (const App::PadControl& binding : App::PadNavigation) EXPECT_TRUE(buttons.contains(binding.button));
  EXPECT_EQ(StandardPadButton(0), App::PadButton::A);  // the bottom face button
  EXPECT_EQ(StandardPadButton(9), App::PadButton::Start);
  EXPECT_EQ(StandardPadButton(12), App::PadButton::DpadUp);
  EXPECT_FALSE(StandardPadButton(6).has_value());  // the triggers
  EXPECT_FALSE(StandardPadButton(-1).has_value());
  EXPECT_FALSE(StandardPadButton(StandardPadButtonCount).has_value());
}

}  // namespace
}  // namespace Zavrin::Web
