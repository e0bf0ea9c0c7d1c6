/*
 * Hands out places along the current shelf and opens a new one below it when a rectangle is too
 * wide for the rest.
 */
#include "app/gl/ui/AtlasPacker.h"

#include <algorithm>

namespace Zavrin::Gl {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : m_Width(std::max(1, width)), m_Height(std::max(1, height)), m_Padding(std::max(0, padding)) {}

std::optional<AtlasPacker::Slot> AtlasPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > m_Width || height > m_Height) return std::nullopt;
  // The right edge needs no padding. In a width of 100 with padding 1, a first 50 moves m_X to 51,
  // and a second 50 starts a new shelf.
  if (m_X + width > m_Width) {  // next shelf
    m_ShelfY += m_ShelfHeight + m_Padding;
    m_ShelfHeight = 0;
    m_X = 0;
  }
  if (m_ShelfY + height > m_Height) return std::nullopt;
  const Slot slot{m_X, m_ShelfY};
  m_X += width + m_Padding;
  m_ShelfHeight = std::max(m_ShelfHeight, height);
  return slot;
}

void AtlasPacker::Reset() {
  m_ShelfY = 0;
  m_ShelfHeight = 0;
  m_X = 0;
}

}  // namespace Zavrin::Gl
