/*
 * Calls CommonButton's pointer handlers directly and checks the alpha of its CanvasGroup and the
 * hover and click callbacks. The fixture records both callbacks in one list, so their order is
 * tested as well as their number. Hover changes the alpha over several frames and needs steps,
 * while press, release and disabling are checked with no step between. The last two tests build
 * buttons from layout text, where a field names an operation registered by the form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestBed.h"
#include "engine/core/World.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "game/UI/CommonButton.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::UITestBed;

Engine::PointerEventData Pointer(Engine::PointerButton button = Engine::PointerButton::Primary) {
  Engine::PointerEventData event;
  event.button = button;
  return event;
}

class CommonButtonTest : public ::testing::Test {
 protected:
  // No CanvasGroup is added here: the button has to supply its own, because the result is
  // dereferenced at once.
  CommonButtonTest()
      : button(bed.Game().World().CreateObject("Button").AddComponent<CommonButton>()),
        group(*button.GetCanvasGroup()) {
    button.OnHover().AddListener([this] { calls.push_back("hover"); });
    button.OnClick().AddListener([this] { calls.push_back("click"); });
  }
  float Alpha() const { return group.GetAlpha(); }

  // Must stay ahead of the two references: members are initialised in declaration order, the
  // button is created in this bed's world, and the group is then taken from the button.
  UITestBed bed;
  CommonButton& button;
  Engine::CanvasGroup& group;
  std::vector<std::string> calls;
};

TEST_F(CommonButtonTest, HoverFadesToSevenTenthsAndLeavingFadesBack) {
  button.OnPointerEnter(Pointer());
  EXPECT_EQ(calls, std::vector<std::string>{"hover"});
  // Five frames land in the middle of the fade, strictly between 1 and the hover alpha; the
  // fifteen after them bring it to its end.
  bed.Step(5);
  EXPECT_LT(Alpha(), 1.0f);
  EXPECT_GT(Alpha(), CommonButton::OnHoverAlpha);
  bed.Step(15);
  EXPECT_FLOAT_EQ(Alpha(), CommonButton::OnHoverAlpha);

  button.OnPointerExit(Pointer());
  bed.Step(20);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(CommonButtonTest, TheClickFiresOnThePressAndTheAlphaFollowsThePress) {
  button.OnPointerEnter(Pointer());
  button.OnPointerDown(Pointer());
  EXPECT_FLOAT_EQ(Alpha(), CommonButton::OnClickAlpha) << "at once";
  EXPECT_EQ(calls, (std::vector<std::string>{"hover", "click"}));
  // The pointer has not left the button, so the release goes back to the hover alpha and not to 1.
  button.OnPointerUp(Pointer());
  EXPECT_FLOAT_EQ(Alpha(), CommonButton::OnHoverAlpha);
  EXPECT_EQ(calls.size(), 2u) << "no second click on the release";
}

TEST_F(CommonButtonTest, OnlyThePrimaryButtonCounts) {
  for (Engine::PointerButton other : {Engine::PointerButton::Secondary, Engine::PointerButton::Middle}) {
    button.OnPointerEnter(Pointer(other));
    button.OnPointerDown(Pointer(other));
    button.OnPointerUp(Pointer(other));
    button.OnPointerExit(Pointer(other));
  }
  // Enough frames for a whole fade, so one started by mistake would show in the alpha.
  bed.Step(20);
  EXPECT_TRUE(calls.empty());
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(CommonButtonTest, ADisabledButtonIsFullyOpaque) {
  button.OnPointerDown(Pointer());
  // The button is still held down here, so disabling it has to undo the pressed alpha without
  // waiting for a frame.
  button.SetEnabled(false);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

// A form whose layout names what its common buttons call.
class CallsForm : public UGuiForm {
 public:
  CallsForm() {
    // The string is what a layout's onClick or onHover refers to. The sender is the button's own
    // object, so pressing "Play" records "play Play".
    RegisterOperation("OnPlay",
                      [this](Engine::Object* sender) { calls.push_back("play " + sender->GetName()); });
    RegisterOperation("OnPeek",
                      [this](Engine::Object* sender) { calls.push_back("peek " + sender->GetName()); });
  }
  std::vector<std::string> calls;
};

TEST(CommonButtonLayoutTest, NamedOperationsAreCalledOnTheButtonsForm) {
  auto layouts = Testing::TestLayouts();
  layouts.emplace_back("Calls", R"({ "name": "Calls", "logic": "CallsForm", "children": [
      { "name": "Play", "components": [ { "type": "CommonButton", "onClick": "OnPlay", "onHover": "OnPeek" } ] },
      { "name": "Broken", "components": [ { "type": "CommonButton", "onClick": "OnNothing" } ] } ] })");
  // The new row is added after the shared ones, so that id 200 can be opened below.
  UITestBed bed(layouts, std::string(Testing::UIFormRows) + "\t200\tcalls\tCalls\tDefault\tFalse\tFalse\n");
  // Has to come before the form is opened, since the layout asks for its logic by this name.
  bed.UI().RegisterLogic<CallsForm>("CallsForm");
  const int serialId = *bed.OpenNow(200);
  auto& form = *bed.Form<CallsForm>(serialId);
  auto& play = *form.GetObject().GetTransform().Find("Play")->GetObject().GetComponent<CommonButton>();
  play.OnPointerEnter(Pointer());
  play.OnPointerDown(Pointer());
  EXPECT_EQ(form.calls, (std::vector<std::string>{"peek Play", "play Play"}));

  // The form opened in spite of the unknown operation name; the press must log an error and not
  // fail.
  form.GetObject().GetTransform().Find("Broken")->GetObject().GetComponent<CommonButton>()->OnPointerDown(
      Pointer());
  EXPECT_TRUE(bed.log.Contains(
      LogLevel::Error,
      "CommonButton 'Broken' can not call operation 'OnNothing': its form has none of that name."));
}

TEST(CommonButtonLayoutTest, AnUnknownFieldFailsTheLayout) {
  UITestBed bed;
  // The field differs from onClick only in case. Parsing accepts it, and the refusal comes when
  // the template is instantiated.
  const auto parsed = Engine::TemplateAsset::Parse(
      "Bad.template", R"({ "components": [ { "type": "CommonButton", "onclick": "OnPlay" } ] })");
  ASSERT_TRUE(parsed.asset);
  // The layout refers to no other asset, so a loader that finds nothing is enough.
  const Engine::AssetLoader none = [](std::string_view, std::string*) {
    return std::optional<std::string>{};
  };
  const Engine::InstantiateResult result =
      Engine::Instantiate(*parsed.asset, bed.Game().World(), nullptr, bed.Game().Host().Components(), none);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("onclick"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace Zavrin
