/*
 * Turns the fields of a UI template into configured components on an object. A registry maps type
 * names to builder functions, and each builder here first rejects fields it doesn't know, then
 * reads and checks ranged values into locals, and only then adds its component. A failed check
 * therefore returns false with that component not yet added. Graphics and selectables finish
 * through shared helpers for the fields they have in common. References to other objects are
 * handed over as paths with a callback that sets the pointer once the path is resolved.
 */
#include "engine/ui/UiTemplates.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlHint.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {

namespace {

namespace Rules = TemplateFieldRules;
// Upper limit for range checks that only need a lower one, such as a scale factor or a radius.
constexpr float Unbounded = std::numeric_limits<float>::max();

// Reuses the component when the object already has one, so that a second one is not added beside
// it.
template <class T>
T& GetOrAdd(Object& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return object.AddComponent<T>();
}

// Missing fields fall back to the rect's current values rather than fixed defaults, so a
// RectTransform that is already on the object keeps what the template doesn't mention.
bool AddRectTransform(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"stretch", "anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                  "sizeDelta", "offsetMin", "offsetMax"})) {
    return false;
  }
  // A graphic or canvas listed earlier has already added one.
  RectTransform& rect = GetOrAdd<RectTransform>(object);
  // Comes before the explicit fields so that an anchor, pivot or size given along with "stretch"
  // has the last word.
  if (fields.Bool("stretch", false)) rect.StretchOverParent();
  rect.SetAnchorMin(fields.GetVec2("anchorMin", rect.GetAnchorMin()));
  rect.SetAnchorMax(fields.GetVec2("anchorMax", rect.GetAnchorMax()));
  rect.SetPivot(fields.GetVec2("pivot", rect.GetPivot()));
  rect.SetAnchoredPosition(fields.GetVec2("anchoredPosition", rect.GetAnchoredPosition()));
  rect.SetSizeDelta(fields.GetVec2("sizeDelta", rect.GetSizeDelta()));
  // Offsets last: they are edges relative to the anchors set above.
  if (fields.Has("offsetMin")) rect.SetOffsetMin(fields.GetVec2("offsetMin", Vec2(0.0f)));
  // Applied only when present: a default of zero would replace the edges that the position and
  // size above have just produced.
  if (fields.Has("offsetMax")) rect.SetOffsetMax(fields.GetVec2("offsetMax", Vec2(0.0f)));
  Rules::ApplyEnabled(rect, fields);
  return true;
}

// Reads the checked values into locals first and adds the Canvas only after the last check has
// passed.
bool AddCanvas(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"sortingOrder", "overrideSorting", "referenceResolution", "screenMatchMode",
                                  "matchWidthOrHeight", "scaleFactor", "fitsSafeArea"})) {
    return false;
  }
  float match = 0.0f;
  float scale = 0.0f;
  int mode = 0;
  const Vec2 reference = fields.GetVec2("referenceResolution", Vec2(0.0f));
  // The scale factor must be at least 1e-4, which rules out zero and negative scales. The mode
  // comes back as an index into the listed names, so their order has to match
  // Canvas::ScreenMatchMode, to which it is cast below: "Expand" gives 1.
  if (!Rules::ReadFloat(fields, "matchWidthOrHeight", 0.0f, 0.0f, 1.0f, match) ||
      !Rules::ReadFloat(fields, "scaleFactor", 1.0f, 1e-4f, Unbounded, scale) ||
      !Rules::ReadEnum(fields, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"}, 0, mode)) {
    return false;
  }
  // Zero is let through, since it is also what a missing field yields; one negative component is
  // enough to fail.
  if (reference.x < 0.0f || reference.y < 0.0f) {
    fields.Error("field 'referenceResolution' must not be negative");
    return false;
  }
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(fields.Int("sortingOrder", 0));
  canvas.SetOverrideSorting(fields.Bool("overrideSorting", false));
  canvas.SetReferenceResolution(reference);
  canvas.SetScreenMatchMode(static_cast<Canvas::ScreenMatchMode>(mode));
  canvas.SetMatchWidthOrHeight(match);
  canvas.SetConstantScaleFactor(scale);
  canvas.SetFitsSafeArea(fields.Bool("fitsSafeArea", false));
  Rules::ApplyEnabled(canvas, fields);
  return true;
}

bool AddControlHint(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"control"})) return false;
  auto& hint = object.AddComponent<ControlHint>();
  hint.SetControl(fields.String("control", ""));
  Rules::ApplyEnabled(hint, fields);
  return true;
}

// The values set here are what UiScene folds into its running group state while walking down the
// tree: alpha and blocksRaycasts reach the graphics below, and an enabled group with
// ignoreParentGroups starts again from a fresh state.
bool AddCanvasGroup(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}))
    return false;
  float alpha = 1.0f;
  if (!Rules::ReadFloat(fields, "alpha", 1.0f, 0.0f, 1.0f, alpha)) return false;
  auto& group = object.AddComponent<CanvasGroup>();
  group.SetAlpha(alpha);
  group.SetInteractable(fields.Bool("interactable", true));
  group.SetBlocksRaycasts(fields.Bool("blocksRaycasts", true));
  group.SetIgnoreParentGroups(fields.Bool("ignoreParentGroups", false));
  Rules::ApplyEnabled(group, fields);
  return true;
}

// Shared tail of the image, raw image and text builders. Missing fields keep the value the
// component was constructed with, so those defaults live in the graphic classes. A builder calling
// this must list "color" and "raycastTarget" among its known fields.
void ReadGraphicFields(Graphic& graphic, const FieldReader& fields) {
  graphic.SetColor(fields.Color("color", graphic.GetColor()));
  graphic.SetRaycastTarget(fields.Bool("raycastTarget", graphic.GetRaycastTarget()));
  Rules::ApplyEnabled(graphic, fields);
}

bool AddImage(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"color", "raycastTarget", "sprite", "imageType", "fillMethod", "fillAmount",
                                  "fillOrigin", "fillClockwise"})) {
    return false;
  }
  int type = 0;
  int method = 0;
  int origin = 0;
  float amount = 1.0f;
  if (!Rules::ReadEnum(fields, "imageType", {"Simple", "Filled"}, 0, type) ||
      !Rules::ReadEnum(fields, "fillMethod", {"Horizontal", "Vertical", "Radial360"}, 0, method) ||
      !Rules::ReadFloat(fields, "fillAmount", 1.0f, 0.0f, 1.0f, amount)) {
    return false;
  }
  // The allowed origins depend on the fill method, so the method has to be read first. Radial360
  // takes 0 to 3, the other two 0 or 1: a fillOrigin of 2 passes with "Radial360" but fails with
  // "Horizontal", even when imageType is "Simple".
  const int lastOrigin = static_cast<Image::FillMethod>(method) == Image::FillMethod::Radial360 ? 3 : 1;
  if (!Rules::ReadInt(fields, "fillOrigin", 0, 0, lastOrigin, origin)) return false;
  auto& image = object.AddComponent<Image>();
  image.SetSprite(fields.String("sprite", ""));
  image.SetType(static_cast<Image::Type>(type));
  image.SetFillMethod(static_cast<Image::FillMethod>(method));
  image.SetFillAmount(amount);
  image.SetFillOrigin(origin);
  image.SetFillClockwise(fields.Bool("fillClockwise", true));
  ReadGraphicFields(image, fields);
  return true;
}

bool AddRawImage(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"color", "raycastTarget", "texture", "uvRect"})) return false;
  Vec4 uvRect{0.0f};
  // Without the field the rectangle is 0, 0, 1, 1; the zeros above are only a starting value for
  // the output.
  if (!Rules::ReadVec4(fields, "uvRect", Vec4{0.0f, 0.0f, 1.0f, 1.0f}, uvRect)) return false;
  auto& image = object.AddComponent<RawImage>();
  image.SetTextureName(fields.String("texture", ""));
  image.SetUvRect(uvRect);
  ReadGraphicFields(image, fields);
  return true;
}

bool AddText(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"color", "raycastTarget", "text", "key", "font", "fontSize", "alignment"}))
    return false;
  int size = 0;
  int alignment = 0;
  // The alignment names run row by row, three to a row, and the index is cast to Text::Alignment
  // below, so both orders must stay the same. "MiddleCenter" is row 1, column 1, hence 1 * 3 + 1 =
  // 4.
  if (!Rules::ReadInt(fields, "fontSize", 14, 1, 1000, size) ||
      !Rules::ReadEnum(fields, "alignment",
                       {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                        "LowerLeft", "LowerCenter", "LowerRight"},
                       0, alignment)) {
    return false;
  }
  auto& text = object.AddComponent<Text>();
  text.SetText(fields.String("text", ""));
  text.SetKey(fields.String("key", ""));
  text.SetFont(fields.String("font", ""));
  text.SetFontSize(size);
  text.SetAlignment(static_cast<Text::Alignment>(alignment));
  ReadGraphicFields(text, fields);
  return true;
}

// Shared tail of the button, toggle and slider builders, which list "interactable" themselves.
void ReadSelectableFields(Selectable& selectable, const FieldReader& fields) {
  selectable.SetInteractable(fields.Bool("interactable", true));
  Rules::ApplyEnabled(selectable, fields);
}

// "default" and "cancel" mark the buttons that UiNavigator looks for: where the focus starts, and
// which one its Cancel press activates.
bool AddButton(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"interactable", "onClick", "cancel", "default"})) return false;
  auto& button = object.AddComponent<Button>();
  button.SetOnClickOperation(fields.String("onClick", ""));
  button.SetIsCancel(fields.Bool("cancel", false));
  button.SetIsDefault(fields.Bool("default", false));
  ReadSelectableFields(button, fields);
  return true;
}

bool AddToggle(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"interactable", "isOn", "onValueChanged", "graphic", "group"}))
    return false;
  auto& toggle = object.AddComponent<Toggle>();
  // The starting state is not a change made by the player, so it is set without notifying.
  toggle.SetIsOnWithoutNotify(fields.Bool("isOn", false));
  toggle.SetOnValueChangedOperation(fields.String("onValueChanged", ""));
  // Below the toggle; the checkmark may be built after it, so it is shown or hidden on enable.
  toggle.SetGraphicPath(fields.String("graphic", ""));
  ReadSelectableFields(toggle, fields);
  if (fields.Has("group")) {
    // The group may be built after this toggle, so the lookup waits. The callback keeps a
    // reference to the toggle, which must therefore still exist at the same address when it runs.
    fields.ResolveLater(fields.String("group", ""), [&toggle](Transform* target) {
      if (target == nullptr) return;  // reported as a missing object
      auto* group = target->GetObject().GetComponent<ToggleGroup>();
      // The builder has already returned true by the time this runs, so a wrong target is reported
      // by throwing instead of returning false.
      if (group == nullptr) throw std::runtime_error("the object there has no ToggleGroup");
      toggle.SetGroup(group);
    });
  }
  return true;
}

// Holds no list of members in the template; toggles join from their own side through their "group"
// path.
bool AddToggleGroup(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"allowSwitchOff"})) return false;
  auto& group = object.AddComponent<ToggleGroup>();
  group.SetAllowSwitchOff(fields.Bool("allowSwitchOff", false));
  Rules::ApplyEnabled(group, fields);
  return true;
}

bool AddSlider(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields,
                         {"interactable", "minValue", "maxValue", "value", "wholeNumbers", "onValueChanged"}))
    return false;
  const float minValue = fields.Float("minValue", 0.0f);
  const float maxValue = fields.Float("maxValue", 1.0f);
  float value = 0.0f;
  // Checked before "value" is read because the two limits form its range. Equal limits pass. A
  // template giving only a maxValue of -5 fails, as minValue defaults to 0.
  if (maxValue < minValue) {
    fields.Error("field 'maxValue' must not be below 'minValue'");
    return false;
  }
  // A missing value starts at the minimum. With limits 10 and 20 that is 10, while a value of 25
  // fails rather than being clamped.
  if (!Rules::ReadFloat(fields, "value", minValue, minValue, maxValue, value)) return false;
  auto& slider = object.AddComponent<Slider>();
  // Limits and whole-number mode go in before the value, so that it is set on a slider already
  // configured for it.
  slider.SetRange(minValue, maxValue);
  slider.SetWholeNumbers(fields.Bool("wholeNumbers", false));
  slider.SetValueWithoutNotify(value);
  slider.SetOnValueChangedOperation(fields.String("onValueChanged", ""));
  ReadSelectableFields(slider, fields);
  return true;
}

bool AddVirtualJoystick(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"name", "radius", "horizontalSpeed", "verticalSpeed", "horizontalInput",
                                  "verticalInput", "activated", "visible", "target"})) {
    return false;
  }
  float radius = 0.0f;
  // The pointer's offset is divided by the radius to get the axes, so zero must not get through.
  if (!Rules::ReadFloat(fields, "radius", 100.0f, 1e-3f, Unbounded, radius)) return false;
  auto& joystick = object.AddComponent<VirtualJoystick>();
  joystick.SetName(fields.String("name", ""));
  joystick.SetRadius(radius);
  // Speeds default to 0, so a stick without them still reports its axes but neither turns nor
  // moves its target. With a horizontalSpeed of 90, an axis at 0.5 turns it 0.5 * 90 * 0.02 = 0.9
  // degrees in a 0.02 second frame.
  joystick.HorizontalAxis.speed = fields.Float("horizontalSpeed", 0.0f);
  joystick.VerticalAxis.speed = fields.Float("verticalSpeed", 0.0f);
  joystick.HorizontalAxis.inputName = fields.String("horizontalInput", "");
  joystick.VerticalAxis.inputName = fields.String("verticalInput", "");
  joystick.SetActivated(fields.Bool("activated", true));
  joystick.SetVisible(fields.Bool("visible", true));
  Rules::ApplyEnabled(joystick, fields);
  if (fields.Has("target")) {
    // Resolved late, like a toggle's group, with the joystick held by reference. A null result is
    // passed on, which leaves the stick without a target.
    fields.ResolveLater(fields.String("target", ""),
                        [&joystick](Transform* target) { joystick.SetTarget(target); });
  }
  return true;
}

// Has no ranged values, so an unknown field is the only thing this function itself rejects.
bool AddControlButton(Object& object, const FieldReader& fields) {
  if (!Rules::CheckKnown(fields, {"name", "activated", "visible", "onDown", "onPressed", "onUp"}))
    return false;
  auto& button = object.AddComponent<ControlButton>();
  button.SetName(fields.String("name", ""));
  button.SetActivated(fields.Bool("activated", true));
  button.SetVisible(fields.Bool("visible", true));
  button.SetOnDownOperation(fields.String("onDown", ""));
  button.SetOnPressedOperation(fields.String("onPressed", ""));
  button.SetOnUpOperation(fields.String("onUp", ""));
  Rules::ApplyEnabled(button, fields);
  return true;
}

}  // namespace

// The strings are the "type" names that templates use, so renaming one breaks the templates that
// mention it.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register("RectTransform", AddRectTransform);
  registry.Register("Canvas", AddCanvas);
  registry.Register("CanvasGroup", AddCanvasGroup);
  // Has no fields of its own to read, so the generic builder is enough. Its enabled state matters:
  // UiScene lets a disabled raycaster stop hits on its canvas.
  registry.Register("GraphicRaycaster", Rules::AddPlain<GraphicRaycaster>);
  registry.Register("Image", AddImage);
  registry.Register("RawImage", AddRawImage);
  registry.Register("Text", AddText);
  registry.Register("Button", AddButton);
  registry.Register("Toggle", AddToggle);
  registry.Register("ToggleGroup", AddToggleGroup);
  registry.Register("Slider", AddSlider);
  registry.Register("VirtualJoystick", AddVirtualJoystick);
  registry.Register("ControlButton", AddControlButton);
  registry.Register("ControlHint", AddControlHint);
}

}  // namespace Engine
