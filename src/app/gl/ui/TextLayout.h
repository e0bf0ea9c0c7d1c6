#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Zavrin::Gl {

/// Width in pixels of a run of UTF-8 text in the font being laid out.
using MeasureText = std::function<int(std::string_view)>;

/// Breaks UTF-8 text into lines no wider than `maxWidth` pixels: at line breaks, at spaces
/// between words, and between any two Chinese characters (which have no spaces to break at).
/// A word wider than the line is cut where it overflows. maxWidth <= 0: no wrapping.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure);

/// Where a block of text of `blockSize` pixels goes inside `rect` (pixels, y up): the
/// block's lower-left corner, rounded to whole pixels so glyphs stay sharp.
Engine::Vec2 PlaceTextBlock(const Engine::Rect& rect, Engine::Vec2 blockSize,
                            Engine::Text::Alignment alignment);

/// Left offset of one line of `lineWidth` inside a block `blockWidth` wide, by the alignment's column.
int LineOffset(int lineWidth, int blockWidth, Engine::Text::Alignment alignment);

}  // namespace Zavrin::Gl
