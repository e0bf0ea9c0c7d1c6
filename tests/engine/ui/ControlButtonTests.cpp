/*
 * Checks when an on-screen button fires its events and when it must stay silent. Presses reach it
 * by pointer, by a named input button or directly from code, and the fixture's listeners write the
 * resulting events to a log in the order they fire. Tests take the log after each stage, so every
 * comparison covers only the events since the last one. Refused presses are counted apart from the
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlInput.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// An attack button at (0, 0)-(100, 100) whose events are written to a log.
class ControlButtonTest : public ::testing::Test {
 protected:
  // The listeners capture this and write to members declared after the button, which is fine
  // because nothing fires before the constructor has finished.
  ControlButtonTest()
      : canvas(scene.MakeCanvas("Canvas")),
        button(scene.MakeImage("AttackBtn", canvas.GetObject(), {0, 0}, {100, 100})
                   .GetObject()
                   .AddComponent<ControlButton>()) {
    button.SetName("Attack");
    button.OnDown().AddListener([this] { log.push_back("down"); });
    button.OnPressed().AddListener([this] { log.push_back("pressed"); });
    button.OnUp().AddListener([this] { log.push_back("up"); });
    button.OnRefused().AddListener([this] { ++refused; });
  }
  // Returns the log and leaves it empty, so the next stage starts from nothing.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // The order of the members matters: the canvas is made from the scene and the button from the
  // canvas.
  UiTestScene scene;
  Canvas& canvas;
  ControlButton& button;
  std::vector<std::string> log;
  int refused = 0;
};

// The first held frame fires "down" and "pressed", the second "pressed" again, and the lifting
// frame only "up". GetButtonDown is true for the first of these frames alone.
TEST_F(ControlButtonTest, PressHoldAndReleaseFireInOrder) {
  scene.Pointer({50, 50}, true);
  EXPECT_TRUE(button.GetButtonDown());
  EXPECT_TRUE(button.GetButton());
  scene.Pointer({60, 50}, true);
  EXPECT_FALSE(button.GetButtonDown());
  scene.Pointer({60, 50}, false);
  EXPECT_TRUE(button.GetButtonUp());
  EXPECT_FALSE(button.GetButton());
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "pressed", "pressed", "up"}));

  // The key of the same name, and code (the bot), hold it as a finger does.
  scene.ui.GetInput().SetButton("Attack", true);
  scene.world.Step(0.02f);
  scene.ui.GetInput().SetButton("Attack", false);
  scene.world.Step(0.02f);
  // Held and let go without a step in between, so "down" and "up" come at once and no frame is
  // there to add a "pressed".
  button.SetHeldByCode(true);
  button.SetHeldByCode(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "pressed", "up", "down", "up"}));

  // A secondary mouse button does nothing.
  scene.ui.GetInput().SetPointer(0, {50, 50}, true, PointerButton::Secondary);
  scene.world.Step(0.02f);
  EXPECT_FALSE(button.GetButton());
  EXPECT_TRUE(Take().empty());
}

TEST_F(ControlButtonTest, SwitchedOffItIgnoresPressesAndDropsAHoldWithoutARelease) {
  button.SetActivated(false);
  scene.Click({50, 50});
  scene.ui.GetInput().SetButton("Attack", true);
  scene.world.Step(0.02f);
  // This hold is never taken back, yet later checks expect GetButton to be false, so it must not
  // outlive the time the button is switched off.
  button.SetHeldByCode(true);
  EXPECT_FALSE(button.GetButton());
  EXPECT_TRUE(Take().empty());
  // The key is let go before the button is switched on, so the events that follow come from the
  // finger alone.
  scene.ui.GetInput().SetButton("Attack", false);

  button.SetActivated(true);
  scene.Pointer({50, 50}, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "pressed"}));
  button.SetActivated(false);  // disabled under the finger: no "up", no operation fired
  scene.Pointer({50, 50}, true);
  scene.Pointer({50, 50}, false);
  EXPECT_FALSE(button.GetButton());
  EXPECT_TRUE(Take().empty());

  // Switched on again, the finger that still rests there does not count: it needs a new press.
  scene.Pointer({50, 50}, true);
  button.SetActivated(true);
  scene.Pointer({50, 50}, true);
  EXPECT_FALSE(button.GetButton());
  scene.Pointer({50, 50}, false);
  scene.Click({50, 50});
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "pressed", "up"}));
}

// Pressed while it has nothing to do (no prey in front of the attack), it says so once a press.
TEST_F(ControlButtonTest, APressWhileSwitchedOffIsRefusedOncePerPress) {
  button.SetActivated(false);
  scene.Click({50, 50});
  EXPECT_EQ(refused, 1);
  scene.ui.GetInput().SetButton("Attack", true);
  // Three frames with the key down raise the count by one only, from 1 to 2, because the press is
  // counted and not the frames.
  for (int i = 0; i < 3; ++i) scene.world.Step(0.02f);
  EXPECT_EQ(refused, 2) << "a held key is one press";
  scene.ui.GetInput().SetButton("Attack", false);
  scene.world.Step(0.02f);
  scene.ui.GetInput().SetButton("Attack", true);
  scene.world.Step(0.02f);
  EXPECT_EQ(refused, 3);
  scene.ui.GetInput().SetButton("Attack", false);
  scene.world.Step(0.02f);
  scene.Click({200, 200});  // beside it
  button.SetActivated(true);
  scene.Click({50, 50});
  EXPECT_EQ(refused, 3) << "a press it acts on is not refused";
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "pressed", "up"}));
}

TEST_F(ControlButtonTest, DeactivatedUnderTheFingerItDoesNotComeBackStuck) {
  scene.Pointer({50, 50}, true);
  canvas.GetObject().SetActive(false);
  scene.Pointer({50, 50}, false);
  canvas.GetObject().SetActive(true);
  // Throws away the events from before and during the deactivation, so that only what the next two
  // frames fire is checked.
  Take();
  scene.world.Step(0.02f);
  scene.world.Step(0.02f);
  EXPECT_FALSE(button.GetButton());
  EXPECT_TRUE(Take().empty()) << "no endless 'pressed'";
}

TEST_F(ControlButtonTest, FoundByItsNameOrTheObjectsName) {
  EXPECT_EQ(ControlInput::FindButton(scene.world, "Attack"), &button);
  // With an empty name of its own the button is found by its object's name, and once disabled it
  // is not found at all.
  button.SetName("");
  EXPECT_EQ(ControlInput::FindButton(scene.world, "AttackBtn"), &button);
  button.SetEnabled(false);
  EXPECT_EQ(ControlInput::FindButton(scene.world, "AttackBtn"), nullptr);
}

// The logging listener was added first, so "down" is written before this one removes the button.
// After that neither "pressed" nor "up" may fire, and the dispatch must not touch the removed
// component.
TEST_F(ControlButtonTest, AListenerMayRemoveTheButtonMidFrame) {
  button.OnDown().AddListener([this] { button.GetObject().RemoveComponent(button); });
  scene.Pointer({50, 50}, true);
  scene.Pointer({50, 50}, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace Engine
