#pragma once

#include <optional>

namespace Zavrin::Gl {

/// Places rectangles in a texture in rows (shelves), left to right, top to bottom. Space is
/// only given back all at once (Reset), which suits texts: most stay for many frames, and
/// when the atlas is full the ones still in use are simply placed again.
class AtlasPacker {
 public:
  struct Slot {
    int x = 0;
    int y = 0;
  };

  /// `padding` pixels are left free right of and below every rectangle, so that filtering
  /// never reads a neighbour.
  AtlasPacker(int width, int height, int padding = 1);

  /// A free place for width × height; nullopt when it does not fit (any more).
  std::optional<Slot> Place(int width, int height);
  void Reset();

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }

 private:
  int m_Width;
  int m_Height;
  int m_Padding;
  int m_ShelfY = 0;       // top of the current shelf
  int m_ShelfHeight = 0;  // tallest rectangle on it so far
  int m_X = 0;            // next free column on it
};

}  // namespace Zavrin::Gl
