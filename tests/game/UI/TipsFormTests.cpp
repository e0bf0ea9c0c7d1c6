/*
 * Exercises the two confirm dialogs, which share a base class and its widget paths but differ in
 * behaviour. Refresh hands a dialog its texts and the callbacks for sure and cancel, and a press
 * runs the matching callback and closes the dialog. The small dialog shows all three texts and
 * closes at once on either button. The other one keeps its own cancel label and fades out after
 * sure.
 */
#include <gtest/gtest.h>

#include <string>

#include "FormsTestBed.h"
#include "engine/ui/Text.h"
#include "game/Platform/AdComponent.h"
#include "game/UI/TipsForm.h"
#include "game/UI/TipsSmallForm.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::WidgetOf;

// Takes the base class, so one helper serves both dialogs.
std::string TextAt(const TipsFormBase& form, std::string_view path) {
  return WidgetOf<Engine::Text>(form.GetObject(), path)->GetText();
}

// Counters and not flags, so a callback that ran twice would fail the comparison. In the case
// tables {1, 0} means one sure press and no cancel.
struct Presses {
  int sure = 0;
  int cancel = 0;
};

TEST(TipsSmallFormTests, TheGameOverDialogShowsAllThreeTextsOfItsOpener) {
  Testing::FormsTestBed bed;
  auto* dialog = bed.Open<TipsSmallForm>(UIFormId::TipsSmallForm);
  ASSERT_NE(dialog, nullptr);
  dialog->Refresh(
      "游戏结束", "复活", [] {}, "回到主页", [] {});
  EXPECT_EQ(TextAt(*dialog, TipsFormBase::TipsTextPath), "游戏结束");
  EXPECT_EQ(TextAt(*dialog, TipsFormBase::SureButtonTextPath), "复活");
  EXPECT_EQ(TextAt(*dialog, TipsFormBase::CancelButtonTextPath), "回到主页");
  EXPECT_TRUE(bed.log.Contains(LogLevel::Warning, "刷新"));
}

TEST(TipsSmallFormTests, EachButtonRunsItsOwnCallbackAndClosesTheDialogAtOnce) {
  struct Case {
    const char* operation;
    Presses expected;
    int interstitials;
    bool warnsCancel;
  };
  // Cancel requests an ad and logs a warning, while sure does neither. Each case has its own bed,
  // so the log and the dialog start afresh.
  const Case cases[] = {{"OnSureBtnClick", {1, 0}, 0, false}, {"OnCancelBtnClick", {0, 1}, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Testing::FormsTestBed bed;
    auto* dialog = bed.Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(dialog, nullptr);
    Presses presses;
    dialog->Refresh(
        "游戏结束", "复活", [&] { ++presses.sure; }, "回到主页", [&] { ++presses.cancel; });
    const int before = GameEntry::Ad().InterstitialRequests();

    ASSERT_TRUE(dialog->CallOperation(c.operation));
    EXPECT_EQ(presses.sure, c.expected.sure);
    EXPECT_EQ(presses.cancel, c.expected.cancel);
    EXPECT_FALSE(bed.IsOpen(UIFormId::TipsSmallForm));
    EXPECT_EQ(GameEntry::Ad().InterstitialRequests() - before, c.interstitials);
    EXPECT_EQ(bed.log.Contains(LogLevel::Warning, "取消"), c.warnsCancel);
  }
}

// Refresh is left out on purpose: the callbacks are unset and a press has to cope with that, while
// the text is still the one from the layout.
TEST(TipsSmallFormTests, ADialogWithoutCallbacksStillCloses) {
  for (const char* operation : {"OnSureBtnClick", "OnCancelBtnClick"}) {
    SCOPED_TRACE(operation);
    Testing::FormsTestBed bed;
    auto* dialog = bed.Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(dialog, nullptr);
    dialog->CallOperation(operation);
    EXPECT_FALSE(bed.IsOpen(UIFormId::TipsSmallForm));
    EXPECT_EQ(TextAt(*dialog, TipsFormBase::TipsTextPath), "游戏结束") << "the layout's own text";
  }
}

TEST(TipsFormTests, TheTipDialogKeepsItsOwnCancelLabel) {
  Testing::FormsTestBed bed;
  auto* dialog = bed.Open<TipsForm>(UIFormId::TipsForm);
  ASSERT_NE(dialog, nullptr);
  for (const auto& line : bed.log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.message;
  // Taken before Refresh, which is given a different cancel text below; this dialog has to ignore
  // that text and keep the label.
  const std::string cancelLabel = TextAt(*dialog, TipsFormBase::CancelButtonTextPath);
  dialog->Refresh(
      "您挂了~", "返回主页", [] {}, "something else", [] {});
  EXPECT_EQ(TextAt(*dialog, TipsFormBase::TipsTextPath), "您挂了~");
  EXPECT_EQ(TextAt(*dialog, TipsFormBase::SureButtonTextPath), "返回主页");
  EXPECT_EQ(TextAt(*dialog, TipsFormBase::CancelButtonTextPath), cancelLabel);
}

TEST(TipsFormTests, SureFadesTheDialogOutWhileCancelClosesItAtOnce) {
  struct Case {
    const char* operation;
    Presses expected;
    bool openRightAfter;
  };
  // Both callbacks run during the press itself. Only the closing differs: after sure the dialog is
  // still open while it fades, after cancel it is already gone.
  const Case cases[] = {{"OnSureBtnClick", {1, 0}, true}, {"OnCancelBtnClick", {0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Testing::FormsTestBed bed;
    auto* dialog = bed.Open<TipsForm>(UIFormId::TipsForm);
    ASSERT_NE(dialog, nullptr);
    bed.Step(30);  // the open's fade is over
    Presses presses;
    dialog->Refresh(
        "您挂了~", "返回主页", [&] { ++presses.sure; }, "", [&] { ++presses.cancel; });

    dialog->CallOperation(c.operation);
    EXPECT_EQ(presses.sure, c.expected.sure);
    EXPECT_EQ(presses.cancel, c.expected.cancel);
    EXPECT_EQ(bed.IsOpen(UIFormId::TipsForm), c.openRightAfter);
    // Long enough for the fade after sure to end; for cancel it confirms that the dialog stays
    // closed.
    bed.Step(30);
    EXPECT_FALSE(bed.IsOpen(UIFormId::TipsForm));
  }
}

}  // namespace
}  // namespace Zavrin
