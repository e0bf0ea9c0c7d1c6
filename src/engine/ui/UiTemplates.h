#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers the UI widgets: "RectTransform", "Canvas", "CanvasGroup", "GraphicRaycaster", "Image",
/// "RawImage", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "VirtualJoystick", "ControlButton" and
/// "ControlHint",
/// with fields named after their members, e.g.
/// { "type": "Image", "sprite": "UI/UISprites/hp", "imageType": "Filled", "fillAmount": 0.5 } or
/// { "type": "Button", "onClick": "OnPauseBtnClick" }. Operation names (onClick, onValueChanged,
/// onDown, onPressed, onUp) stay on the widget as data for the UI-form code to bind by name.
/// Fields naming other objects ("group", "target") are paths from the template's root.
/// Every type takes "enabled"; unknown fields and values out of range fail the instantiation.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
