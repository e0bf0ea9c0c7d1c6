/*
 * Checks where UI rectangles land, by building small widget trees in a fresh UiTestScene and
 * comparing the computed rectangles with values worked out by hand. Layout runs from the screen
 * size to the root canvas's scale factor, then down through parents by anchors, pivot, offsets and
 * local scale. World rectangles come out in canvas units and screen rectangles in pixels, the
 * scale factor being the ratio between them. No test steps the world, so the getters have to
 * answer correctly straight after a setter. Two table-driven suites cover the anchor arithmetic
 * and the screen match modes; the other tests cover nesting, safe-area insets and placing a widget
 * at a screen point.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Compares within 0.001 because anchors and scales go through float arithmetic. The checks are
// non-fatal, so one call can report several wrong components, but a failure points at these lines
// and not at the caller.
void ExpectRect(const Rect& actual, Vec2 min, Vec2 size) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
  EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

// The cases fill this struct by position, so the order of the fields matters: a swapped pair of
// Vec2 values would still compile.
struct LayoutCase {
  // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
  // characters GoogleTest accepts there.
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // In canvas units from the canvas's lower-left corner, not relative to the panel.
  Vec2 expectedMin, expectedSize;
};

// Parent: a 400 × 200 panel at (100, 50) on a 1280 × 720 canvas.
class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleFromAnchorsPivotAndOffsets) {
  const LayoutCase& c = GetParam();
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Object& panel = scene.MakeWidget("Panel", canvas.GetObject(), {100.0f, 50.0f}, {400.0f, 200.0f});
  // Made directly under the panel and given all five layout values below, so no case leans on a
  // default.
  auto& rect = scene.world.CreateObject("Child", &panel).AddComponent<RectTransform>();
  rect.SetAnchorMin(c.anchorMin);
  rect.SetAnchorMax(c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetAnchoredPosition(c.anchoredPosition);
  rect.SetSizeDelta(c.sizeDelta);
  ExpectRect(rect.GetWorldRect(), c.expectedMin, c.expectedSize);
}

// The size is the anchor span times the panel's size, plus sizeDelta; the pivot then sits at the
// anchor point plus anchoredPosition. For StretchedWithMargins the size is 400 - 20 by 200 - 10,
// or 380 × 190. The pivot lies at the panel's centre (300, 150) moved by 5, so (305, 150), and the
// lower-left corner is (305 - 190, 150 - 95) = (115, 55).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140}, {40, 20}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225}, {40, 20}},
        LayoutCase{"PivotLowerLeftOffset", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {130, 90}, {10, 10}},
        LayoutCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {400, 200}},
        LayoutCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -10}, {115, 55}, {380, 190}},
        LayoutCase{
            "HorizontalBar", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 10}, {0, 30}, {100, 145}, {400, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, NestedRectsAndLocalScaleCompose) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  Object& panel = scene.MakeWidget("Panel", canvas.GetObject(), {100.0f, 100.0f}, {200.0f, 200.0f});
  Object& inner = scene.MakeWidget("Inner", panel, {50.0f, 50.0f}, {100.0f, 100.0f});
  auto& leaf = scene.world.CreateObject("Leaf", &inner).AddComponent<RectTransform>();
  leaf.StretchOverParent();
  ExpectRect(leaf.GetWorldRect(), {150, 150}, {100, 100});

  // Scaling the panel about its lower-left pivot halves everything below it.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  // The inner offset of 50 shrinks to 25, giving 100 + 25 = 125, and the size of 100 becomes 50.
  ExpectRect(inner.GetComponent<RectTransform>()->GetWorldRect(), {125, 125}, {50, 50});
  ExpectRect(leaf.GetWorldRect(), {125, 125}, {50, 50});

  // A centre pivot scales about the centre.
  auto& centred = scene.world.CreateObject("Centred", &canvas.GetObject()).AddComponent<RectTransform>();
  // Anchors, pivot and position stay at their defaults, which put the widget in the middle of the
  // canvas at (640, 360). Doubled to 200 × 200, it starts at (640 - 100, 360 - 100) = (540, 260).
  centred.SetSizeDelta({100, 100});
  centred.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  ExpectRect(centred.GetWorldRect(), {540, 260}, {200, 200});
}

TEST(RectTransform, OffsetsAreDerivedAndSettable) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  auto& rect = scene.world.CreateObject("R", &canvas.GetObject()).AddComponent<RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  // An off-centre pivot makes the test stricter: the offsets describe the edges, so the pivot must
  // not show in them.
  rect.SetPivot({0.25f, 0.5f});
  rect.SetOffsetMin({10, 20});
  // Setting the upper offset must leave the lower one as it was, although both are derived from
  // the same position and size.
  rect.SetOffsetMax({-30, -40});
  EXPECT_EQ(rect.GetOffsetMin(), Vec2(10, 20));
  EXPECT_EQ(rect.GetOffsetMax(), Vec2(-30, -40));
  // 1280 - 10 - 30 = 1240 wide and 720 - 20 - 40 = 660 high.
  ExpectRect(rect.GetWorldRect(), {10, 20}, {1240, 660});
}

TEST(RectTransform, RootCanvasCoversTheScreenInCanvasUnits) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  // Both axes give a ratio of 2 here, so the scale does not depend on the match setting.
  scene.render.SetScreenSize({2560, 1440});
  canvas.SetReferenceResolution({1280, 720});
  EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 2.0f);
  ExpectRect(canvas.GetObject().GetComponent<RectTransform>()->GetWorldRect(), {0, 0}, {1280, 720});

  // A wider screen: width match scales by width, height match by height, halfway between.
  scene.render.SetScreenSize({2560, 720});
  canvas.SetMatchWidthOrHeight(0.0f);
  EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 2.0f);
  canvas.SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 1.0f);
  canvas.SetMatchWidthOrHeight(0.5f);
  // The blend is geometric: the ratios 2 and 1 meet at the square root of 2, about 1.414, where a
  // plain average would give 1.5.
  EXPECT_NEAR(canvas.GetScaleFactor(), std::sqrt(2.0f), 1e-5f);

  Image& image = scene.MakeImage("I", canvas.GetObject(), {10, 10}, {100, 50});
  const float s = canvas.GetScaleFactor();
  ExpectRect(image.GetRectTransform().GetScreenRect(), {10 * s, 10 * s}, {100 * s, 50 * s});

  // A nested canvas uses its root's scale and lays out as a widget.
  Canvas& nested = scene.MakeCanvas("Nested", 0, &image.GetObject());
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_FLOAT_EQ(nested.GetScaleFactor(), s);
}

// Expand keeps all of the reference resolution on screen (the canvas grows along the longer
// side); Shrink fills the screen with it (the canvas loses some of the longer side).
struct MatchModeCase {
  const char* name;
  Canvas::ScreenMatchMode mode;
  Vec2 screen;
  float scale;
  // The screen size divided by the scale, so 2560 × 1080 at 1.5 gives about 1706.7 × 720 canvas
  // units.
  Vec2 canvasSize;
};

class CanvasMatchMode : public ::testing::TestWithParam<MatchModeCase> {};

TEST_P(CanvasMatchMode, ScalesTheReferenceToTheScreen) {
  const MatchModeCase& c = GetParam();
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetScreenMatchMode(c.mode);
  canvas.SetMatchWidthOrHeight(1.0f);  // only the blending mode reads it
  scene.render.SetScreenSize(c.screen);
  EXPECT_NEAR(canvas.GetScaleFactor(), c.scale, 1e-5f);
  const Rect rect = canvas.GetObject().GetComponent<RectTransform>()->GetWorldRect();
  EXPECT_NEAR(rect.size.x, c.canvasSize.x, 0.01f);
  EXPECT_NEAR(rect.size.y, c.canvasSize.y, 0.01f);
}

// Expand takes the smaller of the two axis ratios and Shrink the larger. For 2560 × 1080 they are
// 2560 / 1280 = 2 and 1080 / 720 = 1.5, so Expand scales by 1.5 and Shrink by 2, which leaves 1080
// / 2 = 540 units of height.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasMatchMode,
    ::testing::Values(
        MatchModeCase{
            "ExpandSmallSameShape", Canvas::ScreenMatchMode::Expand, {854, 480}, 480.0f / 720, {1281, 720}},
        MatchModeCase{
            "ExpandUltraWide", Canvas::ScreenMatchMode::Expand, {2560, 1080}, 1.5f, {2560 / 1.5f, 720}},
        MatchModeCase{"ExpandFourByThree", Canvas::ScreenMatchMode::Expand, {1024, 768}, 0.8f, {1280, 960}},
        MatchModeCase{
            "ExpandPortrait", Canvas::ScreenMatchMode::Expand, {720, 1280}, 0.5625f, {1280, 1280 / 0.5625f}},
        MatchModeCase{"ShrinkUltraWide", Canvas::ScreenMatchMode::Shrink, {2560, 1080}, 2.0f, {1280, 540}},
        MatchModeCase{
            "ShrinkPortrait", Canvas::ScreenMatchMode::Shrink, {720, 1280}, 1280.0f / 720, {405, 720}},
        MatchModeCase{"BlendByHeight",
                      Canvas::ScreenMatchMode::MatchWidthOrHeight,
                      {2560, 1080},
                      1.5f,
                      {2560 / 1.5f, 720}}),
    [](const ::testing::TestParamInfo<MatchModeCase>& info) { return std::string(info.param.name); });

// A phone's notch: a canvas that fits the safe area keeps its widgets clear of the insets, a
// full-screen one (a video's dark cover) does not; the insets are screen pixels.
TEST(RectTransform, ACanvasThatFitsTheSafeAreaKeepsItsWidgetsClearOfTheInsets) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  canvas.SetReferenceResolution({640, 360});
  scene.render.SetScreenSize({1280, 720});
  scene.render.SetSafeInsets(88, 0, 44, 20);
  Image& corner = scene.MakeImage("Corner", canvas.GetObject(), {0, 0}, {10, 10});
  ExpectRect(corner.GetRectTransform().GetScreenRect(), {0, 0}, {20, 20});

  canvas.SetFitsSafeArea(true);
  // 1280 - 88 - 44 = 1148 wide and 720 - 20 = 700 high. The lower edge stays at 0, so the inset of
  // 20 comes off the top.
  ExpectRect(canvas.GetObject().GetComponent<RectTransform>()->GetScreenRect(), {88, 0}, {1148, 700});
  // The corner moves but stays 20 pixels wide: the scale of 2 still comes from the whole screen,
  // not from the smaller safe area.
  ExpectRect(corner.GetRectTransform().GetScreenRect(), {88, 0}, {20, 20});
  auto& stretched = scene.MakeWidget("Stretched", canvas.GetObject(), {0, 0}, {0, 0}).AddComponent<Image>();
  stretched.GetRectTransform().StretchOverParent();
  ExpectRect(stretched.GetRectTransform().GetScreenRect(), {88, 0}, {1148, 700});

  // Insets larger than the screen leave an empty area, never a negative one.
  scene.render.SetSafeInsets(1000, -5, 1000, 0);
  // The side insets add up to 2000 on a 1280 screen, so the width stops at 0. The inset of -5
  // counts as none, or the height would be 725.
  EXPECT_EQ(scene.render.GetSafeArea().size, Vec2(0, 720));
}

TEST(RectTransform, RootCanvasFollowsTheRenderSystemScreen) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  canvas.SetReferenceResolution({640, 360});
  // Changed after the canvas was set up, so a screen size remembered from creation would fail
  // here. The scale is 1920 / 640 = 3.
  scene.render.SetScreenSize({1920, 1080});
  EXPECT_EQ(canvas.GetScreenSize(), Vec2(1920, 1080));
  EXPECT_FLOAT_EQ(canvas.GetScaleFactor(), 3.0f);
  ExpectRect(canvas.GetObject().GetComponent<RectTransform>()->GetWorldRect(), {0, 0}, {640, 360});
}

// A marker kept over a world point (the home pointer): the camera projects onto the same
// screen the canvas covers, through a scaled canvas and a scaled, offset parent panel.
TEST(RectTransform, SetScreenPositionPutsThePivotOnAProjectedWorldPoint) {
  UiTestScene scene;
  scene.render.SetScreenSize({1920, 1080});
  Canvas& canvas = scene.MakeCanvas("Canvas");
  canvas.SetReferenceResolution({640, 360});
  Object& panel = scene.MakeWidget("Panel", canvas.GetObject(), {40, 30}, {300, 200});
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  Image& marker = scene.MakeImage("HomePointer", panel, {0, 0}, {20, 20});
  RectTransform& rect = marker.GetRectTransform();
  // The marker hangs from the panel's top right corner, at (40 + 150, 30 + 100) canvas units or
  // (570, 390) pixels. One marker unit is 0.5 × 3 = 1.5 pixels, so a target of (960, 540) needs an
  // anchored position of (260, 100).
  rect.SetAnchorMin({1, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 0.5f});

  Camera& camera = scene.world.CreateObject("Main Camera").AddComponent<Camera>();
  const Vec3 screen = camera.WorldToScreenPoint({2, 1, 10});
  // Stops the test unless the point lies in front of the camera, since a projection from behind it
  // gives no usable position.
  ASSERT_GT(screen.z, 0.0f);
  rect.SetScreenPosition({screen.x, screen.y});

  EXPECT_NEAR(rect.GetScreenPosition().x, screen.x, 1e-2f);
  EXPECT_NEAR(rect.GetScreenPosition().y, screen.y, 1e-2f);
  // Checks the drawn rectangle too, not just the value read back. The panel has no graphic, so the
  // marker is the single item, and its centre is its pivot.
  const std::vector<UiDrawItem> items = scene.ui.CollectDrawItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].screenRect.Center().x, screen.x, 1e-2f);
  EXPECT_NEAR(items[0].screenRect.Center().y, screen.y, 1e-2f);
  // 20 canvas units, halved by the panel, times the canvas scale of 3.
  EXPECT_NEAR(items[0].screenRect.size.x, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
