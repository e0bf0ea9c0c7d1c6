/*
 * Checks how a raycaster on a canvas decides whether that canvas takes pointers. Each canvas
 * carries a full-size button with its own click counter, so a click that passes through the upper
 * form shows up in the HUD's count instead.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// A form canvas sorted above the HUD, both covering (100, 100): whichever takes pointers
// gets the click.
struct RaycasterFixture : ::testing::Test {
  // The canvases are made through scene, so it has to be declared before them.
  UiTestScene scene;
  Canvas& hud = scene.MakeCanvas("Hud", 0);
  Canvas& form = scene.MakeCanvas("Form", 10);
  int hudClicks = 0;
  int formClicks = 0;
  int innerClicks = 0;

  RaycasterFixture() {
    Counted("HudButton", hud.GetObject(), hudClicks);
    Counted("FormButton", form.GetObject(), formClicks);
  }
  // The listener captures the caller's counter by reference, so it must be given a fixture field
  // rather than a local of the constructor.
  void Counted(const char* name, Object& parent, int& clicks) {
    Image& image = scene.MakeImage(name, parent, {0, 0}, {200, 200});
    image.GetObject().AddComponent<Button>().OnClick().AddListener([&clicks] { ++clicks; });
  }
};

TEST_F(RaycasterFixture, AnEnabledRaycasterChangesNothing) {
  form.GetObject().AddComponent<GraphicRaycaster>();
  scene.Click({100, 100});
  EXPECT_EQ(formClicks, 1);
  EXPECT_EQ(hudClicks, 0);
}

TEST_F(RaycasterFixture, ASwitchedOffRaycasterLetsPointersThroughToWhatLiesBelow) {
  auto& raycaster = form.GetObject().AddComponent<GraphicRaycaster>();
  raycaster.SetEnabled(false);
  scene.Click({100, 100});
  EXPECT_EQ(formClicks, 0);
  EXPECT_EQ(hudClicks, 1);
  EXPECT_EQ(scene.ui.CollectDrawItems().size(), 2u);  // still drawn

  raycaster.SetEnabled(true);
  scene.Click({100, 100});
  EXPECT_EQ(formClicks, 1);
  // Still 1 from the earlier click: the form shields the HUD again as soon as its raycaster is
  // back on.
  EXPECT_EQ(hudClicks, 1);
}

TEST_F(RaycasterFixture, NestedCanvasesFollowTheNearestRaycasterAbove) {
  form.GetObject().AddComponent<GraphicRaycaster>().SetEnabled(false);
  Object& panel = scene.MakeWidget("Panel", form.GetObject(), {0, 0}, {400, 400});
  auto& inner = panel.AddComponent<Canvas>();
  // With order 20 the inner canvas sorts above the form's 10, so its deafness below comes from the
  // raycaster and not from being covered.
  inner.SetOverrideSorting(true);
  inner.SetSortingOrder(20);
  Counted("InnerButton", panel, innerClicks);
  scene.Click({100, 100});
  EXPECT_EQ(innerClicks, 0);  // deaf with the form
  EXPECT_EQ(hudClicks, 1);

  panel.AddComponent<GraphicRaycaster>();  // a raycaster of its own
  scene.Click({100, 100});
  EXPECT_EQ(innerClicks, 1);
  // The panel's own raycaster frees just its subtree; the form's remains off.
  EXPECT_EQ(formClicks, 0);
}

// Starts from a bare object, so both components found here were brought in by adding the
// raycaster.
TEST(GraphicRaycasterTest, AddingOneMakesTheObjectACanvas) {
  UiTestScene scene;
  Object& object = scene.world.CreateObject("Group");
  object.AddComponent<GraphicRaycaster>();
  EXPECT_NE(object.GetComponent<Canvas>(), nullptr);
  EXPECT_NE(object.GetComponent<RectTransform>(), nullptr);
}

}  // namespace
}  // namespace Engine
