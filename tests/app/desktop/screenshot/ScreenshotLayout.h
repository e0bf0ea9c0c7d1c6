#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Zavrin::Desktop::Testing {

/// A widget of a form layout as it lands on a screen of a given size.
struct LayoutWidget {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, from the top-left corner of the screen
  std::optional<Engine::Vec4> imageColour;  // the colour of its Image, when it has one
};

/// Finds the widget at `path` ("Bars/HpBar/Fill": names of children from the layout's top)
/// in the form layout `file` and lays it out with the engine's rectangles on a screen of
/// `screenWidth` x `screenHeight` pixels, as the forms are shown: stretched over the screen,
/// scaled from the forms' reference resolution. nullopt with the reason in `error` when the file does not
/// read or has no such widget.
std::optional<LayoutWidget> FindLayoutWidget(const std::string& file, std::string_view path, int screenWidth,
                                             int screenHeight, std::string* error);

}  // namespace Zavrin::Desktop::Testing
