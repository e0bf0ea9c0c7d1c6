/*
 * Checks how a form fades, sorts, opens once, closes and is looked up by id, using bare probe
 * forms in a small game world that each test builds for itself. A test asks for a form by id, gets
 * a serial id back, and uses it to fetch the live form once a frame has opened it. Time moves only
 * when the bed steps, so fades are measured in whole frames, while calls with no step after them
 * show what happens at once. Paused and sorted cases stack several forms in one group and watch
 * the others react.
 */
#include <gtest/gtest.h>

#include "UITestBed.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/base/BaseComponent.h"
#include "game/Base/AssetUtility.h"
#include "game/UI/UGuiGroupHelper.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::ProbeForm;
using Testing::ProbeFormId;
using Testing::ProbePausingFormId;
using Testing::ProbeTipsFormId;
using Testing::UITestBed;

// Must equal the bed's default step, because the expected alpha of a closing fade is computed from
// it. A fade of 0.3 s lasts 18 such frames, which is what the step counts below are chosen around.
constexpr float Frame = 1.0f / 60.0f;

float AlphaOf(UGuiForm& form) { return form.CanvasGroup()->GetAlpha(); }

TEST(UGuiFormTests, InitGivesTheFormItsOwnSortingCanvasAStretchedRectAndTouches) {
  UITestBed bed;
  const std::optional<int> serialId = bed.OpenNow(ProbeFormId);
  ASSERT_TRUE(serialId);
  auto* form = bed.Form<ProbeForm>(*serialId);
  ASSERT_NE(form, nullptr);
  Engine::Object& root = form->GetObject();
  ASSERT_NE(form->CachedCanvas(), nullptr);
  EXPECT_EQ(root.GetComponent<Engine::Canvas>(), form->CachedCanvas());
  EXPECT_TRUE(form->CachedCanvas()->GetOverrideSorting());
  EXPECT_EQ(root.GetComponent<Engine::CanvasGroup>(), form->CanvasGroup());
  EXPECT_NE(root.GetComponent<Engine::GraphicRaycaster>(), nullptr);
  auto* rect = root.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Anchors at 0 and 1 with zero offsets make the form cover its parent whatever the parent's
  // size.
  EXPECT_EQ(rect->GetAnchorMin(), Engine::Vec2(0.0f));
  EXPECT_EQ(rect->GetAnchorMax(), Engine::Vec2(1.0f));
  EXPECT_EQ(rect->GetOffsetMin(), Engine::Vec2(0.0f));
  EXPECT_EQ(rect->GetOffsetMax(), Engine::Vec2(0.0f));
}

TEST(UGuiFormTests, OpenFadesInOverThreeTenthsOfASecond) {
  UITestBed bed;
  const int serialId = *bed.OpenNow(ProbeFormId);
  UGuiForm& form = *bed.Form<ProbeForm>(serialId);
  const float first = AlphaOf(form);
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.2f);
  // With the opening frame this makes 6 of the 18 frames, so the alpha must lie strictly between
  // the first value and 1.
  bed.Step(5);
  const float later = AlphaOf(form);
  EXPECT_GT(later, first);
  EXPECT_LT(later, 1.0f);
  // Now 21 frames have run, past the end of the fade, and alpha must rest at exactly 1.
  bed.Step(15);
  EXPECT_FLOAT_EQ(AlphaOf(form), 1.0f);
}

TEST(UGuiFormTests, ASingleFormIsNotOpenedAgainWhileItLoadsOrIsOpen) {
  UITestBed bed;
  // Calls the extension directly, since OpenNow would run a frame and the form would no longer be
  // loading at the second request.
  const std::optional<int> first = UIExtension::OpenUIForm(bed.UI(), ProbeFormId);
  ASSERT_TRUE(first);
  EXPECT_FALSE(UIExtension::OpenUIForm(bed.UI(), ProbeFormId)) << "still loading";
  // Long enough for the form to open, short enough to leave it mid-fade, so that a restarted or
  // stopped fade would show in the alpha comparison below.
  bed.Step(6);
  UGuiForm& form = *bed.Form<ProbeForm>(*first);
  const float alpha = AlphaOf(form);
  EXPECT_FALSE(UIExtension::OpenUIForm(bed.UI(), ProbeFormId)) << "open";
  bed.Step();
  EXPECT_EQ(bed.UI().GetUIForms(AssetUtility::GetUIFormAsset("Probe")).size(), 1u);
  EXPECT_GT(AlphaOf(form), alpha) << "the open one fades on undisturbed";

  // A form that may be open several times is opened each time.
  const std::optional<int> a = UIExtension::OpenUIForm(bed.UI(), ProbeTipsFormId);
  const std::optional<int> b = UIExtension::OpenUIForm(bed.UI(), ProbeTipsFormId);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
}

TEST(UGuiFormTests, AnIdWithoutARowOpensNothingAndSaysSo) {
  UITestBed bed;
  EXPECT_FALSE(UIExtension::OpenUIForm(bed.UI(), 42));
  // This id is 4, as the warning below shows, and the bed's table holds only rows 1 to 3 and 100
  // to 102.
  EXPECT_FALSE(UIExtension::OpenUIForm(bed.UI(), UIFormId::GameForm));
  EXPECT_TRUE(bed.log.Contains(LogLevel::Warning, "Can not load UI form '42' from data table."));
  EXPECT_TRUE(bed.log.Contains(LogLevel::Warning, "Can not load UI form '4' from data table."));
  // A refused request must leave no serial id behind in the loading list.
  EXPECT_TRUE(bed.UI().GetAllLoadingUIFormSerialIds().empty());
}

TEST(UGuiFormTests, LookupsByIdFollowTheRowsAssetAndTheGroup) {
  UITestBed bed;
  const int serialId = *bed.OpenNow(ProbeFormId);
  UGuiForm* form = bed.Form<ProbeForm>(serialId);
  struct Case {
    int id;
    std::string_view group;
    bool found;
  };
  // An empty group name searches every group. The misses differ in cause: a group the form is not
  // in, a group that does not exist, a row whose form is not open, and an id with no row.
  const Case cases[] = {
      {ProbeFormId, "", true},         {ProbeFormId, "Default", true}, {ProbeFormId, "Tips", false},
      {ProbeFormId, "Nowhere", false}, {ProbeTipsFormId, "", false},   {42, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " in '" + std::string(c.group) + "'");
    EXPECT_EQ(UIExtension::HasUIForm(bed.UI(), c.id, c.group), c.found);
    EXPECT_EQ(UIExtension::GetUIForm(bed.UI(), c.id, c.group), c.found ? form : nullptr);
  }
  // No frame runs before the next check: closing through the extension takes effect at once,
  // unlike the form's own fading Close.
  UIExtension::CloseUIForm(bed.UI(), *form);
  EXPECT_FALSE(UIExtension::HasUIForm(bed.UI(), ProbeFormId));
}

TEST(UGuiFormTests, CloseFadesOutFromTheAlphaReachedAndClosesAfterTheFade) {
  UITestBed bed;
  const int serialId = *bed.OpenNow(ProbeFormId);
  UGuiForm& form = *bed.Form<ProbeForm>(serialId);
  bed.Step(4);
  const float reached = AlphaOf(form);
  ASSERT_GT(reached, 0.0f);
  ASSERT_LT(reached, 1.0f);

  form.Close();
  // The close routine takes its first step at once, from the alpha reached, not from 1.
  EXPECT_NEAR(AlphaOf(form), reached * (1.0f - Frame / UGuiForm::FadeTime), 1e-4f);
  // Counting the step taken inside Close, 11 of 18 fade frames are done, so the form is still open
  // and still blocks a second one. The next 10 frames pass the end.
  bed.Step(10);
  EXPECT_TRUE(bed.UI().HasUIForm(serialId)) << "a fading form still counts as open";
  EXPECT_FALSE(UIExtension::OpenUIForm(bed.UI(), ProbeFormId));
  EXPECT_LT(AlphaOf(form), reached);
  bed.Step(10);
  EXPECT_FALSE(bed.UI().HasUIForm(serialId));
  EXPECT_FLOAT_EQ(form.CanvasGroup()->GetAlpha(), 0.0f);
}

TEST(UGuiFormTests, AnInactiveFormIgnoresAFadingCloseButNotAnImmediateOne) {
  UITestBed bed;
  const int below = *bed.OpenNow(ProbeFormId);
  // This form's row pauses what it covers in the same group, which deactivates the first form.
  const int above = *bed.OpenNow(ProbePausingFormId);
  UGuiForm& paused = *bed.Form<ProbeForm>(below);
  ASSERT_FALSE(paused.GetObject().IsActiveInHierarchy());

  paused.Close();
  // A full second is over three times the fade, so a close that was merely delayed would have
  // finished.
  bed.Step(60);
  EXPECT_TRUE(bed.UI().HasUIForm(below));

  paused.Close(true);
  EXPECT_FALSE(bed.UI().HasUIForm(below));
  EXPECT_TRUE(bed.UI().HasUIForm(above));
}

TEST(UGuiFormTests, AResumedFormFadesInAgain) {
  UITestBed bed;
  const int below = *bed.OpenNow(ProbeFormId);
  // Lets the first fade finish, so a low alpha after the resume can only come from a new fade.
  bed.Step(30);
  UGuiForm& form = *bed.Form<ProbeForm>(below);
  const int above = *bed.OpenNow(ProbePausingFormId);
  bed.Form<ProbeForm>(above)->Close(true);
  EXPECT_TRUE(form.GetObject().IsActiveInHierarchy());
  EXPECT_GT(AlphaOf(form), 0.0f);
  EXPECT_LT(AlphaOf(form), 0.2f);
  bed.Step(20);
  EXPECT_FLOAT_EQ(AlphaOf(form), 1.0f);
}

TEST(UGuiFormTests, AFadeStandsStillWhileTheGameSpeedIsZero) {
  UITestBed bed;
  const int serialId = *bed.OpenNow(ProbeFormId);
  UGuiForm& form = *bed.Form<ProbeForm>(serialId);
  bed.Step(3);
  const float reached = AlphaOf(form);
  GameEntry::Base().SetGameSpeed(0.0f);
  // Frames still run, but at speed zero they add no time to the fade.
  bed.Step(60);
  EXPECT_FLOAT_EQ(AlphaOf(form), reached);
  GameEntry::Base().SetGameSpeed(1.0f);
  bed.Step(20);
  EXPECT_FLOAT_EQ(AlphaOf(form), 1.0f);
}

TEST(UGuiFormTests, AFormSortsByGroupDepthItsDepthInTheGroupAndItsLayoutsOrder) {
  UITestBed bed;
  // Group "Tips" has depth 2; the layout's canvas sorts at 5 and its nested canvas at 7.
  const int first = *bed.OpenNow(ProbeTipsFormId);
  const int second = *bed.OpenNow(ProbeTipsFormId);
  const int third = *bed.OpenNow(ProbeTipsFormId);
  const auto nestedOrder = [&](int serialId) {
    const Engine::Transform* nested =
        bed.Form<ProbeForm>(serialId)->GetObject().GetTransform().Find("Nested");
    return nested->GetObject().GetComponent<Engine::Canvas>()->GetSortingOrder();
  };
  // Two for the group gives 20000, the first form adds 100 and the layout's own order adds 5. Each
  // later form adds another 100.
  EXPECT_EQ(bed.Form<ProbeForm>(first)->Depth(), 20105);
  EXPECT_EQ(bed.Form<ProbeForm>(second)->Depth(), 20205);
  EXPECT_EQ(bed.Form<ProbeForm>(third)->Depth(), 20305);
  EXPECT_EQ(bed.Form<ProbeForm>(third)->OriginalDepth(), 5);
  // The nested canvas keeps its layout distance from the form's canvas: 7 - 5 = 2, so 20305 + 2.
  EXPECT_EQ(nestedOrder(third), 20307) << "an inactive nested canvas moves along";

  // The form in the middle leaves: the top one moves down and its nested canvas with it.
  bed.Form<ProbeForm>(second)->Close(true);
  EXPECT_EQ(bed.Form<ProbeForm>(third)->Depth(), 20205);
  EXPECT_EQ(nestedOrder(third), 20207);
  EXPECT_EQ(bed.Form<ProbeForm>(first)->Depth(), 20105);
}

TEST(UGuiFormTests, EveryGroupSortsInItsOwnBandAndTakesTouches) {
  UITestBed bed;
  bed.Step();
  const std::pair<const char*, int> groups[] = {{"Default", 0}, {"Popup", 1}, {"Tips", 2}, {"Load", 3}};
  ASSERT_EQ(bed.UI().UIGroupCount(), 4u);
  for (const auto& [name, depth] : groups) {
    SCOPED_TRACE(name);
    Framework::UIGroup* group = bed.UI().GetUIGroup(name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetDepth(), depth);
    auto* helper = group->GetRoot().GetComponent<UGuiGroupHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetDepth(), depth);
    EXPECT_EQ(helper->GetCanvas(), &group->GetCanvas());
    EXPECT_TRUE(group->GetCanvas().GetOverrideSorting());
    EXPECT_EQ(group->GetCanvas().GetSortingOrder(), depth * UGuiGroupHelper::DepthFactor);
    EXPECT_NE(group->GetRoot().GetComponent<Engine::GraphicRaycaster>(), nullptr);
  }
}

TEST(UGuiFormTests, TheMainFontIsKeptUnlessItIsAbsent) {
  UITestBed bed;
  UGuiForm::SetMainFont("UI/Fonts/MainFont");
  EXPECT_EQ(UGuiForm::MainFont(), "UI/Fonts/MainFont");
  UGuiForm::SetMainFont("");
  EXPECT_TRUE(bed.log.Contains(LogLevel::Error, "Main font is invalid."));
  EXPECT_EQ(UGuiForm::MainFont(), "UI/Fonts/MainFont");
  // Counted before the step, because the probe object lasts until a frame has run.
  const std::size_t objects = bed.Game().World().ObjectCount();
  bed.Step();
  EXPECT_LT(bed.Game().World().ObjectCount(), objects) << "the font's probe object is gone";
}

}  // namespace
}  // namespace Zavrin
