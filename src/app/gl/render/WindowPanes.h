#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Zavrin::Gl {

/// The window panes of the city's blocks: their size in the cell of a wall each one sits in,
/// their colours and which of them are lit. The blocks draw them as small boxes near the
/// camera and, farther off, as a texture on flat walls (see ComposedModels); both read here.
namespace WindowPanes {
/// A pane's width and height as parts of its cell's.
inline constexpr float Width = 0.54f;
inline constexpr float Height = 0.52f;
inline constexpr Engine::Vec3 LitColour{1.0f, 0.85f, 0.4f};
inline constexpr Engine::Vec3 DarkColour{0.07f, 0.11f, 0.15f};
/// Whether lit or dark repeats every this many columns and rows.
inline constexpr int Period = 5;
/// Most windows are lit; a fixed few are dark. `column` counts on round the block from one
/// wall to the next, so neighbouring walls do not repeat each other.
constexpr bool Lit(int column, int row) { return (column + 2 * row) % Period != 0; }

/// The texture of Period x Period cells, repeating: each texel's colour is the pane's colour
/// times the part of it the pane covers and its alpha that part (a premultiplied decal over
/// the wall), so its smaller mipmaps stay right. Cell (c, r) holds column c and row r.
inline constexpr std::string_view TextureName = "Builtin/WindowPanes";
inline constexpr int CellTexels = 32;
inline constexpr int TextureSize = Period * CellTexels;
/// Fills `rgba` (TextureSize * TextureSize * 4), row by row from texture coordinate t = 0.
void Pixels(unsigned char* rgba);
}  // namespace WindowPanes

}  // namespace Zavrin::Gl
