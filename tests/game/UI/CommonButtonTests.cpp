/*
 * Checks how a common button answers the pointer: its colour, its hover and click callbacks, and
 * the form operations a layout names for it. The fixture drives one button by calling its pointer
 * handlers directly and records the callbacks in order. The layout tests take the longer way, from
 * template text through a form or an instantiation to the button, including names and fields that
 * do not exist. Colours are compared with values worked out from the button's own constants, so
 * changing those constants does not break the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestBed.h"
#include "engine/core/World.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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

// Base is put on the Image before the button is added, so the button finds it as its own colour.
// The pointers are borrowed from the world in bed, and calls keeps the callbacks in the order they
// came.
class CommonButtonTest : public ::testing::Test {
 protected:
  CommonButtonTest() {
    Engine::Object& object = bed.Game().World().CreateObject("Button");
    image = &object.AddComponent<Engine::Image>();
    image->SetColor(Base);
    button = &object.AddComponent<CommonButton>();
    // The fixture adds no CanvasGroup itself; it takes the one the button reports.
    group = button->GetCanvasGroup();
    button->OnHover().AddListener([this] { calls.push_back("hover"); });
    button->OnClick().AddListener([this] { calls.push_back("click"); });
  }
  /// The button's look: its Image's colour, and its alpha, which stays 1 (enabled).
  void ExpectColour(const Engine::Vec4& colour, const char* when) const {
    EXPECT_NEAR(image->GetColor().r, colour.r, 1e-5f) << when;
    EXPECT_NEAR(image->GetColor().g, colour.g, 1e-5f) << when;
    EXPECT_NEAR(image->GetColor().b, colour.b, 1e-5f) << when;
    EXPECT_FLOAT_EQ(image->GetColor().a, Base.a) << when;
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f)
        << when << ": a button never looks disabled by being translucent";
  }

  // The alpha is 0.9 and not 1, so a look that reset it to opaque would be caught.
  static constexpr Engine::Vec4 Base{0.2f, 0.5f, 0.7f, 0.9f};
  UITestBed bed;
  Engine::Image* image = nullptr;
  CommonButton* button = nullptr;
  Engine::CanvasGroup* group = nullptr;
  std::vector<std::string> calls;
};

TEST_F(CommonButtonTest, HoverLightensPressDarkensAndLeavingRestoresTheColour) {
  // Hovering moves each channel the share l of its way to 1, and pressing multiplies it by d. Were
  // l 0.25, a red of 0.2 would become 0.2 + 0.8 * 0.25 = 0.4. Alpha is left out of both.
  const float l = CommonButton::OnHoverLighten;
  const float d = CommonButton::OnClickDarken;
  const Engine::Vec4 hovered{Base.r + (1 - Base.r) * l, Base.g + (1 - Base.g) * l, Base.b + (1 - Base.b) * l,
                             Base.a};
  const Engine::Vec4 pressed{Base.r * d, Base.g * d, Base.b * d, Base.a};
  button->OnPointerEnter(Pointer());
  EXPECT_EQ(calls, std::vector<std::string>{"hover"});
  EXPECT_EQ(button->GetLook(), CommonButton::Look::Hovered);
  ExpectColour(hovered, "hovered");
  EXPECT_GT(image->GetColor().b, Base.b) << "lighter, not dimmer";

  // No frame is stepped before the check, so the pressed colour has to be set inside the handler.
  // The click is reported here, on the press, and not on the release.
  button->OnPointerDown(Pointer());
  ExpectColour(pressed, "pressed, at once");
  EXPECT_EQ(calls, (std::vector<std::string>{"hover", "click"}));
  button->OnPointerUp(Pointer());
  ExpectColour(hovered, "released over it");
  EXPECT_EQ(calls.size(), 2u) << "no second click on the release";

  button->OnPointerExit(Pointer());
  // Leaving may take some frames to bring the colour back, so it is checked after twenty.
  bed.Step(20);
  ExpectColour(Base, "left");
}

TEST_F(CommonButtonTest, OnlyThePrimaryButtonCounts) {
  for (Engine::PointerButton other : {Engine::PointerButton::Secondary, Engine::PointerButton::Middle}) {
    button->OnPointerEnter(Pointer(other));
    button->OnPointerDown(Pointer(other));
    button->OnPointerUp(Pointer(other));
    button->OnPointerExit(Pointer(other));
  }
  bed.Step(20);
  EXPECT_TRUE(calls.empty());
  ExpectColour(Base, "other buttons");
}

TEST_F(CommonButtonTest, ADisabledButtonGoesBackToItsOwnColour) {
  // The press comes without a hover first, and no frame runs after the disabling, so the colour
  // and the look have to be reset at once.
  button->OnPointerDown(Pointer());
  button->SetEnabled(false);
  ExpectColour(Base, "disabled");
  EXPECT_EQ(button->GetLook(), CommonButton::Look::Normal);
}

// A form whose layout names what its common buttons call.
class CallsForm : public UGuiForm {
 public:
  // Registering in the constructor makes the operations known before any button of the layout can
  // be pressed. Each one records the sender's name, which shows that the button's own object is
  // passed.
  CallsForm() {
    RegisterOperation("OnPlay",
                      [this](Engine::Object* sender) { calls.push_back("play " + sender->GetName()); });
    RegisterOperation("OnPeek",
                      [this](Engine::Object* sender) { calls.push_back("peek " + sender->GetName()); });
  }
  std::vector<std::string> calls;
};

TEST(CommonButtonLayoutTest, NamedOperationsAreCalledOnTheButtonsForm) {
  // The extra layout and the table row 200 belong together: the row leads to the layout "Calls",
  // whose logic name must be registered before the form is opened.
  auto layouts = Testing::TestLayouts();
  layouts.emplace_back("Calls", R"({ "name": "Calls", "logic": "CallsForm", "children": [
      { "name": "Play", "components": [ { "type": "CommonButton", "onClick": "OnPlay", "onHover": "OnPeek" } ] },
      { "name": "Broken", "components": [ { "type": "CommonButton", "onClick": "OnNothing" } ] } ] })");
  UITestBed bed(layouts, std::string(Testing::UIFormRows) + "\t200\tcalls\tCalls\tDefault\tFalse\tFalse\n");
  bed.UI().RegisterLogic<CallsForm>("CallsForm");
  const int serialId = *bed.OpenNow(200);
  auto& form = *bed.Form<CallsForm>(serialId);
  auto& play = *form.GetObject().GetTransform().Find("Play")->GetObject().GetComponent<CommonButton>();
  play.OnPointerEnter(Pointer());
  play.OnPointerDown(Pointer());
  EXPECT_EQ(form.calls, (std::vector<std::string>{"peek Play", "play Play"}));

  // The form opened although this button names an unknown operation; the press ends in a logged
  // error instead of a call.
  form.GetObject().GetTransform().Find("Broken")->GetObject().GetComponent<CommonButton>()->OnPointerDown(
      Pointer());
  EXPECT_TRUE(bed.log.Contains(
      LogLevel::Error,
      "CommonButton 'Broken' can not call operation 'OnNothing': its form has none of that name."));
}

TEST(CommonButtonLayoutTest, AnUnknownFieldFailsTheLayout) {
  UITestBed bed;
  // The field differs from "onClick" by one capital. Parsing lets it through, and the
  // instantiation is what refuses it.
  const auto parsed = Engine::TemplateAsset::Parse(
      "Bad.template", R"({ "components": [ { "type": "CommonButton", "onclick": "OnPlay" } ] })");
  ASSERT_TRUE(parsed.asset);
  // A loader that finds nothing is enough, as the template names no asset.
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
