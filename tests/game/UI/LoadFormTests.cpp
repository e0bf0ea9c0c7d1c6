/*
 * Runs the loading form against a scene-change procedure whose LoadProgress is set by hand. The
 * form follows that value while frames pass, shows it as a fill amount and as a percentage with
 * two decimals, and closes itself once the load counts as done.
 */
#include <gtest/gtest.h>

#include "UITestBed.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/UI/LoadForm.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::UITestBed;

// The limit lies above 0.998 and no higher than 0.999: the first still shows 99.80%, the second
// already closes the form. Closing rows carry no text because their widgets are not checked.
TEST(LoadFormTests, ShowsTheProgressAndClosesItselfOnceTheLoadIsDone) {
  struct Case {
    float progress;
    const char* text;
    bool staysOpen;
  };
  const Case cases[] = {
      {0.0f, "0.00%", true},    {0.5f, "50.00%", true}, {0.998f, "99.80%", true},
      {0.999f, nullptr, false}, {1.0f, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    UITestBed bed;
    ProcedureChangeScene changeScene;
    // Starts well below the limit, so the form is still open when its widgets are looked up and
    // the value of the case is set.
    changeScene.LoadProgress = 0.25f;
    const int serialId = *bed.OpenNow(UIFormId::LoadForm, &changeScene);
    auto* form = bed.Form<LoadForm>(serialId);
    ASSERT_NE(form, nullptr);

    changeScene.LoadProgress = c.progress;
    Engine::Object& root = form->GetObject();
    auto& fill =
        *root.GetTransform().Find(LoadForm::ProgressFillPath)->GetObject().GetComponent<Engine::Image>();
    auto& text =
        *root.GetTransform().Find(LoadForm::ProgressTextPath)->GetObject().GetComponent<Engine::Text>();
    bed.Step(3);
    EXPECT_EQ(bed.UI().HasUIForm(serialId), c.staysOpen);
    if (c.staysOpen) {
      EXPECT_FLOAT_EQ(fill.GetFillAmount(), c.progress);
      EXPECT_EQ(text.GetText(), c.text);
    }
  }
}

// The progress is complete before the open and no further Step follows, so the form has to notice
// it within OpenNow.
TEST(LoadFormTests, AFinishedLoadClosesTheFormInTheFrameItOpens) {
  UITestBed bed;
  ProcedureChangeScene changeScene;
  changeScene.LoadProgress = 1.0f;
  const int serialId = *bed.OpenNow(UIFormId::LoadForm, &changeScene);
  EXPECT_FALSE(bed.UI().HasUIForm(serialId));
}

TEST(LoadFormTests, WithoutTheSceneChangeTheFormSaysSoAndStaysOpen) {
  UITestBed bed;
  const int serialId = *bed.OpenNow(UIFormId::LoadForm);
  bed.Step(3);
  EXPECT_TRUE(bed.UI().HasUIForm(serialId));
  EXPECT_TRUE(bed.log.Contains(
      LogLevel::Warning, "LoadForm was opened without the scene-change procedure; it shows no progress."));
}

}  // namespace
}  // namespace Zavrin
