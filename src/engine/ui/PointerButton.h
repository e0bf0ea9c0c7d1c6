#pragma once

namespace Engine {

/// Which button holds a pointer down. Touches are always Primary; a mouse reports the
/// button it was pressed with. Widgets (buttons, toggles, the joystick) answer Primary only.
enum class PointerButton { Primary, Secondary, Middle };

}  // namespace Engine
