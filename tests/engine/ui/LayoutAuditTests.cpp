/*
 * Checks the audit that looks for layout problems in a form: overlapping items, items cut off by
 * the screen and text too small to read. The fixture builds a form from rectangles given as lower
 * left corner and size, and the audit returns one readable line for each problem. An empty list
 * means the form passes. Later stages change the canvas scale, the touch surface or the skip rules
 * and audit the same form again.
 */
#include "engine/ui/LayoutAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// A small form on a 1280 x 720 screen: two buttons with labels, a headline, and a panel.
class LayoutAuditTest : public ::testing::Test {
 protected:
  LayoutAuditTest()
      : canvas(scene.MakeCanvas("Canvas")),
        form(scene.MakeWidget("Form", canvas.GetObject(), {0, 0}, {1280, 720})) {}

  // The label fills the whole button, so it would overlap its own button each time if the audit
  // did not count it as part of the control.
  Object& AddButton(const std::string& name, Object& parent, Vec2 min, Vec2 size) {
    Object& button = scene.MakeWidget(name, parent, min, size);
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    AddText("Label", button, {0, 0}, size, 30);
    return button;
  }
  // Takes no touches, so a text cannot hide what lies beneath it as a touch-taking panel does.
  Text& AddText(const std::string& name, Object& parent, Vec2 min, Vec2 size, int fontSize) {
    Text& text = scene.MakeWidget(name, parent, min, size).AddComponent<Text>();
    text.SetText("text");
    text.SetFontSize(fontSize);
    text.SetRaycastTarget(false);
    return text;
  }
  std::vector<std::string> Audit(const LayoutAuditRules& rules = {}) {
    return AuditLayout(form, scene.render.GetScreenSize(), rules);
  }

  UiTestScene scene;
  Canvas& canvas;
  Object& form;
};

TEST_F(LayoutAuditTest, ControlsAndTextsApartAndOnScreenPass) {
  AddText("Headline", form, {340, 560}, {600, 80}, 44);
  AddButton("Start", form, {450, 300}, {380, 96});
  // Exit reaches up to 190 + 96 = 286 and Start begins at 300, so 14 units lie between them.
  Object& exit = AddButton("Exit", form, {450, 190}, {380, 96});
  AddButton("Inner", exit, {10, 10}, {40, 40});  // inside another control: part of it
  EXPECT_EQ(Audit(), std::vector<std::string>{});
  const std::vector<LayoutItem> items = CollectLayoutItems(form);
  ASSERT_EQ(items.size(), 3u) << "labels and controls inside a control belong to it";
  EXPECT_EQ(items[0].path, "Headline");
  EXPECT_EQ(items[0].kind, LayoutItem::Kind::Text);
  EXPECT_EQ(items[2].path, "Exit");
  EXPECT_EQ(items[2].kind, LayoutItem::Kind::Control);
}

// Start's top is at 300 + 96 = 396, which is 16 above the subtitle's lower edge at 380. Sound ends
// at 1200 + 110 = 1310 on a screen 1280 wide. Touching ends at 300.5, and that half pixel is
// tolerated.
TEST_F(LayoutAuditTest, OverlapsEdgesAndSmallTextAreEachOneLine) {
  AddText("Subtitle", form, {340, 380}, {600, 50}, 32);
  AddButton("Start", form, {450, 300}, {380, 96});         // its top reaches into the subtitle
  AddButton("Sound", form, {1200, 600}, {110, 110});       // past the right and top edges
  AddText("Caption", form, {20, 20}, {100, 20}, 11);       // too small
  AddButton("Touching", form, {450, 200.5f}, {380, 100});  // half a pixel into Start: rounding
  const std::vector<std::string> problems = Audit();
  ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[0], "'Subtitle' at 340,380 600x50 overlaps 'Start' at 450,300 380x96");
  EXPECT_EQ(problems[1], "'Sound' at 1200,600 110x110 is cut off by the screen's edge");
  EXPECT_EQ(problems[2], "'Caption' is 11 pixels high, too small to read");

  // The same form at half the size: every font shrinks with the canvas.
  canvas.SetReferenceResolution({2560, 1440});
  // The reference size is now twice the screen, so the scale is 0.5: the subtitle's 32 becomes 16,
  // and the caption's 11 becomes 5.5, reported as 6.
  const std::vector<std::string> small = Audit();
  EXPECT_EQ(std::find(small.begin(), small.end(), "'Subtitle' is 16 pixels high, too small to read"),
            small.end())
      << "16 px is readable";
  EXPECT_NE(std::find(small.begin(), small.end(), "'Caption' is 6 pixels high, too small to read"),
            small.end());
}

// The guide is added last and covers the full screen, so the attack button and the hint beneath it
// drop out of the audit, along with their overlaps.
TEST_F(LayoutAuditTest, APanelThatTakesTouchesHidesWhatIsDrawnUnderIt) {
  AddButton("Attack", form, {1000, 40}, {170, 170});
  AddText("Hint", form, {960, 100}, {100, 40}, 24);  // overlaps the attack button
  Object& panel = scene.MakeWidget("Guide", form, {0, 0}, {1280, 720});
  Image& surface = panel.AddComponent<Image>();
  AddButton("Close", panel, {980, 60}, {220, 70});  // over where the attack button is
  EXPECT_EQ(Audit(), std::vector<std::string>{}) << "the guide covers the HUD";

  surface.SetRaycastTarget(false);  // a tint that lets touches through hides nothing
  // Attack, Hint and Close now all count, and each pair of them overlaps, which makes three lines.
  EXPECT_EQ(Audit().size(), 3u) << ::testing::PrintToString(Audit());

  LayoutAuditRules rules;
  // Skipping "Guide" takes its Close button out as well, and without the hint only Attack remains,
  // with nothing to overlap.
  rules.skippedNames = {"Hint", "Guide"};
  EXPECT_EQ(Audit(rules), std::vector<std::string>{});
  // An inactive panel neither hides nor adds anything, so just the overlap between the button and
  // the hint is left.
  panel.SetActive(false);
  EXPECT_EQ(Audit(),
            std::vector<std::string>{"'Attack' at 1000,40 170x170 overlaps 'Hint' at 960,100 100x40"});
}

}  // namespace
}  // namespace Engine
