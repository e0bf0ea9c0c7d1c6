/*
 * Builds UI widgets from JSON template text in a scratch world and checks what comes out: field
 * values, reactions to pointer clicks, and the error text for bad input. Build parses and
 * instantiates a text, Get fetches a typed component out of the result, and the tests compare it
 * with what the JSON says. One large form, GameForm, serves both success tests, so a changed
 * number there needs the matching expectations changed too. The failing inputs form a
 * parameterised suite in which a single component is wrong and the whole error message is
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "UiTestScene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTemplates.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Serves as a label here: Build passes the template text beside it, and reported errors begin with
// it. The expected messages further down spell the same path out, so both must change together.
constexpr std::string_view Path = "UI/UIForms/GameForm.template";

// Registers the UI components in a fresh registry, parses the text and instantiates the asset into
// the world. Text that does not parse comes back as a null root with the parser's error, so
// callers read both kinds of failure from the same result. The registry and the parsed asset end
// with this call while the tests go on using the returned root, so built objects must not depend
// on either.
InstantiateResult Build(World& world, std::string_view text) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  const TemplateAsset::ParseResult parsed = TemplateAsset::Parse(std::string(Path), text);
  if (!parsed.asset) return InstantiateResult{nullptr, parsed.error};
  return Instantiate(*parsed.asset, world, nullptr, registry, AssetLoader{});
}

// Returns a reference so that the tests can skip null checks of their own. A missing node and a
// missing component both end in the throw, which names the path and which GoogleTest reports as a
// failure of the running test.
template <class T>
T& Get(Object& root, std::string_view path) {
  // The path starts below the root and leaves out the root's own name: "PauseBtn/Text" is the Text
  // node under PauseBtn under the form.
  Transform* node = root.GetTransform().Find(path);
  T* component = node != nullptr ? node->GetObject().GetComponent<T>() : nullptr;
  if (component == nullptr) throw std::runtime_error("no component at " + std::string(path));
  return *component;
}

// A layout as the UI-form code loads it: the top names the form's logic, the widgets name
// the operations they call.
constexpr std::string_view GameForm = R"({
  "name": "GameForm", "logic": "GameForm",
  "components": [ { "type": "Canvas", "sortingOrder": 5, "overrideSorting": true, "referenceResolution": [1280, 720],
                    "screenMatchMode": "Expand", "matchWidthOrHeight": 1, "fitsSafeArea": true },
                  { "type": "CanvasGroup", "alpha": 0.5, "interactable": true },
                  { "type": "GraphicRaycaster" } ],
  "children": [
    { "name": "HpSlider", "components": [
      { "type": "Image", "sprite": "UI/UISprites/hp", "imageType": "Filled", "fillMethod": "Radial360",
        "fillAmount": 0.75, "fillOrigin": 2, "fillClockwise": false, "color": "#ff000080" },
      { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [10, -10], "sizeDelta": [200, 20] } ] },
    { "name": "PauseBtn", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100, 100], "sizeDelta": [80, 40] },
      { "type": "Image" }, { "type": "Button", "onClick": "OnPauseBtnClick", "cancel": true } ],
      "children": [ { "name": "Text", "components": [
        { "type": "RectTransform", "stretch": true, "offsetMin": [4, 4], "offsetMax": [-4, -4] },
        { "type": "Text", "text": "暂停", "key": "Game.Pause", "fontSize": 24, "alignment": "MiddleCenter", "raycastTarget": false } ] } ] },
    { "name": "Guide", "components": [ { "type": "ToggleGroup", "allowSwitchOff": true } ], "children": [
      { "name": "GuideToggle", "components": [
        { "type": "Image" },
        { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "anchoredPosition": [-10, 10], "sizeDelta": [40, 40] },
        { "type": "Toggle", "graphic": "Background/Checkmark", "onValueChanged": "OnToggleValueChange",
          "group": "Guide" } ],
        "children": [ { "name": "Background", "children": [ { "name": "Checkmark", "components": [ { "type": "Image" } ] } ] } ] } ] },
    { "name": "Preview", "components": [ { "type": "RawImage", "texture": "UI/preview", "uvRect": [0, 0, 0.5, 1] } ] },
    { "name": "Joystick", "components": [
      { "type": "Image" },
      { "type": "VirtualJoystick", "radius": 80, "horizontalSpeed": 90, "verticalSpeed": 3,
        "horizontalInput": "Horizontal", "verticalInput": "Vertical", "target": "Dummy" } ] },
    { "name": "Dummy" },
    { "name": "AttackBtn", "components": [
      { "type": "Image" },
      { "type": "ControlButton", "name": "Attack", "activated": false, "onDown": "OnPlayerAttack1" } ] },
    { "name": "UpBtn", "components": [ { "type": "ControlButton", "onDown": "OnUp", "onUp": "OnUpNum" } ] },
    { "name": "Volume", "components": [
      { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 3, "wholeNumbers": true, "onValueChanged": "OnVolume" } ] },
    { "name": "Hidden", "components": [ { "type": "Image", "enabled": false } ] } ] })";

// Reads the built form back widget by widget. The scene's screen and the form's reference
// resolution are both 1280 × 720, so no scaling comes between the JSON numbers and the rectangles
// expected below.
TEST(UiTemplates, InstantiatesAFormWithEveryWidgetAndItsFields) {
  UiTestScene scene;
  const InstantiateResult result = Build(scene.world, GameForm);
  ASSERT_TRUE(result.Ok()) << result.error;
  Object& form = *result.root;

  auto& canvas = *form.GetComponent<Canvas>();
  EXPECT_EQ(canvas.GetSortingOrder(), 5);
  EXPECT_TRUE(canvas.GetOverrideSorting());
  EXPECT_EQ(canvas.GetReferenceResolution(), Vec2(1280, 720));
  EXPECT_FLOAT_EQ(canvas.GetMatchWidthOrHeight(), 1.0f);
  EXPECT_EQ(canvas.GetScreenMatchMode(), Canvas::ScreenMatchMode::Expand);
  EXPECT_TRUE(canvas.GetFitsSafeArea());
  EXPECT_FLOAT_EQ(form.GetComponent<CanvasGroup>()->GetAlpha(), 0.5f);
  EXPECT_NE(form.GetComponent<GraphicRaycaster>(), nullptr);
  // The form's JSON lists no RectTransform, yet its UI components need one; they must share a
  // single rect instead of adding one apiece.
  EXPECT_EQ(form.GetComponents<RectTransform>().size(), 1u);

  auto& hp = Get<Image>(form, "HpSlider");
  EXPECT_EQ(hp.GetSprite(), "UI/UISprites/hp");
  EXPECT_EQ(hp.GetType(), Image::Type::Filled);
  EXPECT_EQ(hp.GetFillMethod(), Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(hp.GetFillAmount(), 0.75f);
  EXPECT_EQ(hp.GetFillOrigin(), 2);
  EXPECT_FALSE(hp.GetFillClockwise());
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(hp.GetColor().a, 128 / 255.0f, 1e-6f);
  // Image stands before RectTransform in this node's component list, so a rect already exists when
  // the RectTransform entry is read. A second rect would hold the layout fields while the image
  // kept using the first.
  EXPECT_EQ(hp.GetObject().GetComponents<RectTransform>().size(), 1u) << "the image's rect took the fields";
  const Rect hpRect = hp.GetRectTransform().GetWorldRect();
  // World y grows upwards. Anchor and pivot are both the top-left corner, so that corner lies at
  // (10, 720 - 10) = (10, 710), and the 20 pixel height puts the lower edge at 690.
  EXPECT_EQ(hpRect.min, Vec2(10, 720 - 10 - 20));
  EXPECT_EQ(hpRect.size, Vec2(200, 20));

  auto& pause = Get<Button>(form, "PauseBtn");
  EXPECT_EQ(pause.GetOnClickOperation(), "OnPauseBtnClick");
  EXPECT_TRUE(pause.IsCancel());
  auto& label = Get<Text>(form, "PauseBtn/Text");
  EXPECT_EQ(label.GetText(), "暂停");
  EXPECT_EQ(label.GetKey(), "Game.Pause");
  EXPECT_EQ(label.GetFontSize(), 24);
  EXPECT_EQ(label.GetAlignment(), Text::Alignment::MiddleCenter);
  EXPECT_FALSE(label.GetRaycastTarget());
  // The button covers (100, 100) to (180, 140). The stretched label is inset by 4 on each side,
  // which gives a corner at (104, 104) and a size of 80 - 8 by 40 - 8.
  EXPECT_EQ(label.GetRectTransform().GetWorldRect(), (Rect{{104, 104}, {72, 32}}));

  auto& toggle = Get<Toggle>(form, "Guide/GuideToggle");
  // The JSON gives the toggle no starting state, so this pins the default: off.
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(toggle.GetOnValueChangedOperation(), "OnToggleValueChange");
  // Compared by address: the path "Guide" must lead to the very group built on that node, not to
  // an equal one. The path is written from the form's top, while the toggle's graphic path is
  // written from the toggle itself.
  EXPECT_EQ(toggle.GetGroup(), &Get<ToggleGroup>(form, "Guide"));
  EXPECT_TRUE(toggle.GetGroup()->GetAllowSwitchOff());
  EXPECT_FALSE(form.GetTransform().Find("Guide/GuideToggle/Background/Checkmark")->GetObject().IsActiveSelf())
      << "the checkmark, built after its toggle, follows the toggle's off state";

  auto& preview = Get<RawImage>(form, "Preview");
  EXPECT_EQ(preview.GetShownTextureName(), "UI/preview");
  EXPECT_EQ(preview.GetUvRect(), Vec4(0, 0, 0.5f, 1));
  auto texture = scene.render.CreateRenderTexture(64, 64);
  // A texture assigned at run time takes over from the one named in the template, and the shown
  // name follows it.
  preview.SetTexture(texture);
  EXPECT_EQ(preview.GetShownTextureName(), texture->GetName());

  auto& joystick = Get<VirtualJoystick>(form, "Joystick");
  // The joystick's JSON has no "name" field, so it takes the name of its object. The two control
  // buttons below show both sides of the same rule: "Attack" is given in the JSON, "UpBtn" is the
  // object's name.
  EXPECT_EQ(joystick.GetName(), "Joystick");
  EXPECT_FLOAT_EQ(joystick.GetRadius(), 80.0f);
  EXPECT_FLOAT_EQ(joystick.HorizontalAxis.speed, 90.0f);
  EXPECT_FLOAT_EQ(joystick.VerticalAxis.speed, 3.0f);
  EXPECT_EQ(joystick.HorizontalAxis.inputName, "Horizontal");
  // Dummy comes after Joystick in the JSON, so the target path has to resolve to an object that is
  // listed later than the component naming it.
  EXPECT_EQ(joystick.GetTarget(), form.GetTransform().Find("Dummy"));

  auto& attack = Get<ControlButton>(form, "AttackBtn");
  EXPECT_EQ(attack.GetName(), "Attack");
  EXPECT_FALSE(attack.IsActivated());
  EXPECT_EQ(attack.GetOnDownOperation(), "OnPlayerAttack1");
  auto& up = Get<ControlButton>(form, "UpBtn");
  EXPECT_EQ(up.GetName(), "UpBtn");
  EXPECT_EQ(up.GetOnDownOperation(), "OnUp");
  EXPECT_EQ(up.GetOnUpOperation(), "OnUpNum");

  auto& volume = Get<Slider>(form, "Volume");
  EXPECT_FLOAT_EQ(volume.GetValue(), 3.0f);
  EXPECT_FLOAT_EQ(volume.GetMaxValue(), 10.0f);
  EXPECT_TRUE(volume.GetWholeNumbers());
  EXPECT_EQ(volume.GetOnValueChangedOperation(), "OnVolume");
  // The flag belongs to the component, not to its object: a disabled Image is still found by path
  // and type.
  EXPECT_FALSE(Get<Image>(form, "Hidden").IsEnabled());
}

// Follows operation names from the JSON through to real clicks. The template stores just the
// names; nothing is called until listeners are added, which the two loops do.
TEST(UiTemplates, AnInstantiatedFormAnswersPointersThroughItsBoundOperations) {
  UiTestScene scene;
  const InstantiateResult result = Build(scene.world, GameForm);
  ASSERT_TRUE(result.Ok()) << result.error;
  // What the UI-form code does: bind every operation name to the form's logic.
  std::vector<std::string> calls;
  for (Button* button : result.root->GetComponentsInChildren<Button>(true)) {
    // The name is copied into the listener because this local ends with the loop pass, while the
    // click comes later. The calls vector is captured by reference so that all listeners append to
    // one list in firing order.
    const std::string operation = button->GetOnClickOperation();
    button->OnClick().AddListener([&calls, operation] { calls.push_back(operation); });
  }
  for (Toggle* toggle : result.root->GetComponentsInChildren<Toggle>(true)) {
    const std::string operation = toggle->GetOnValueChangedOperation();
    // The new state is added to the recorded name, so that a toggle reporting the wrong direction
    // shows up in the comparison below.
    toggle->OnValueChanged().AddListener(
        [&calls, operation](bool on) { calls.push_back(operation + (on ? "(true)" : "(false)")); });
  }
  scene.Click({140, 120});  // on the label, which does not catch touches: the button does
  // The toggle's place is asked from its image instead of being written as numbers, so the click
  // still lands if the layout in GameForm is edited.
  const Rect toggleRect = Get<Image>(*result.root, "Guide/GuideToggle").GetRectTransform().GetScreenRect();
  scene.Click(toggleRect.Center());
  // Comparing the whole list checks order and count as well: one call per click, and no button
  // call from the click on the toggle. The toggle started off, so its first click reports true.
  EXPECT_EQ(calls, (std::vector<std::string>{"OnPauseBtnClick", "OnToggleValueChange(true)"}));
  EXPECT_TRUE(
      result.root->GetTransform().Find("Guide/GuideToggle/Background/Checkmark")->GetObject().IsActiveSelf());
}

// One faulty component and the message it must cause. The views point at string literals, so cases
// can be copied freely by GoogleTest.
struct ErrorCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold letters,
  // digits or underscores.
  const char* name;
  // The JSON object of a single component, pasted as it stands into the surrounding template.
  std::string_view component;
  std::string_view expected;  // after "UI/UIForms/GameForm.template: /children/0/components/0 "
};

// Holds no state: each case builds its own scene, so nothing carries over from one to the next.
class UiTemplateErrors : public ::testing::TestWithParam<ErrorCase> {};

// Instantiation must be all or nothing: the error points at the exact component, and the objects
// made before the failure are gone again.
TEST_P(UiTemplateErrors, NameTheWidgetAndFieldAndLeaveNothingBuilt) {
  UiTestScene scene;
  scene.MakeCanvas("Existing");
  // The faulty component is the first one of the first child, which is where
  // "/children/0/components/0" comes from. The second child, "Plain", is an object without
  // components, so that a path can lead to an existing object that lacks the wanted type.
  const std::string text = R"({ "children": [ { "components": [ )" + std::string(GetParam().component) +
                           R"( ] }, { "name": "Plain" } ] })";
  const InstantiateResult result = Build(scene.world, text);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error,
            "UI/UIForms/GameForm.template: /children/0/components/0 " + std::string(GetParam().expected));
  // The one object left is the canvas "Existing". The template's root and children must be gone as
  // soon as Build returns, as no frame is stepped before the count.
  EXPECT_EQ(scene.world.ObjectCount(), 1u);
}

// Messages are compared character by character, including whether a colon follows the component
// type. Some limits depend on other fields: fillOrigin 2 is refused for Vertical, whose range ends
// at 1, but accepted for Radial360 in GameForm. The slider value 2 fails because that case gives
// no range and the default is 0 to 1. "Player" names no object at all, while "Plain" exists
// without a ToggleGroup, so the two path errors differ. The closing lambda turns the case name
// into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTemplateErrors,
    ::testing::Values(
        // A misspelt operation would leave the button dead without a word.
        ErrorCase{"MisspeltOperation", R"({ "type": "Button", "onclick": "OnPauseBtnClick" })",
                  "(Button): unknown field 'onclick'"},
        ErrorCase{"OperationNotText", R"({ "type": "Button", "onClick": 3 })",
                  "(Button) field 'onClick': expected a string"},
        ErrorCase{"ImageType", R"({ "type": "Image", "imageType": "Sliced" })",
                  "(Image): field 'imageType': expected one of 'Simple', 'Filled', got \"Sliced\""},
        ErrorCase{"FillAmount", R"({ "type": "Image", "fillAmount": 1.5 })",
                  "(Image): field 'fillAmount' must be between 0 and 1, got 1.5"},
        ErrorCase{"FillOrigin", R"({ "type": "Image", "fillMethod": "Vertical", "fillOrigin": 2 })",
                  "(Image): field 'fillOrigin' must be between 0 and 1, got 2"},
        ErrorCase{"Alpha", R"({ "type": "CanvasGroup", "alpha": -0.5 })",
                  "(CanvasGroup): field 'alpha' must be between 0 and 1, got -0.5"},
        ErrorCase{"RaycasterField", R"({ "type": "GraphicRaycaster", "blockingObjects": "All" })",
                  "(GraphicRaycaster): unknown field 'blockingObjects'"},
        ErrorCase{"CanvasMatchMode", R"({ "type": "Canvas", "screenMatchMode": "Stretch" })",
                  "(Canvas): field 'screenMatchMode': expected one of 'MatchWidthOrHeight', 'Expand', "
                  "'Shrink', got "
                  "\"Stretch\""},
        ErrorCase{"CanvasScale", R"({ "type": "Canvas", "scaleFactor": 0 })",
                  "(Canvas): field 'scaleFactor' must be at least 0.0001, got 0"},
        ErrorCase{"FontSize", R"({ "type": "Text", "fontSize": 0 })",
                  "(Text): field 'fontSize' must be between 1 and 1000, got 0"},
        ErrorCase{"UvRect", R"({ "type": "RawImage", "uvRect": [0, 0] })",
                  "(RawImage): field 'uvRect': expected [x, y, width, height]"},
        ErrorCase{"Anchor", R"({ "type": "RectTransform", "anchorMin": [0, "top"] })",
                  "(RectTransform) field 'anchorMin': expected [x, y]"},
        ErrorCase{"SliderRange", R"({ "type": "Slider", "minValue": 5, "maxValue": 1 })",
                  "(Slider): field 'maxValue' must not be below 'minValue'"},
        ErrorCase{"SliderValue", R"({ "type": "Slider", "value": 2 })",
                  "(Slider): field 'value' must be between 0 and 1, got 2"},
        ErrorCase{"JoystickRadius", R"({ "type": "VirtualJoystick", "radius": 0 })",
                  "(VirtualJoystick): field 'radius' must be at least 0.001, got 0"},
        ErrorCase{"JoystickTarget", R"({ "type": "VirtualJoystick", "target": "Player" })",
                  "(VirtualJoystick): no object at path 'Player'"},
        ErrorCase{"ToggleGroupMissing", R"({ "type": "Toggle", "group": "Plain" })",
                  "(Toggle): no object at path 'Plain' (failed: the object there has no ToggleGroup)"},
        ErrorCase{"ControlButtonFlag", R"({ "type": "ControlButton", "activated": "no" })",
                  "(ControlButton) field 'activated': expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
