/*
 * Counts the ink in an image rectangle and how much it varies from line to line. The rectangle is
 * clipped, a first pass finds its most frequent colour as the background, and a second marks the
 * pixels far from that colour in two grids, one by rows and one by columns. Both grids go through
 * the same counting step, which fills the returned result.
 */
#include "GlyphInk.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <vector>

namespace Zavrin::Desktop::Testing {

namespace {

// Far enough from the panel that anti-aliased fringes of a box's edge are not counted as a
// pattern of their own, near enough that a thin stroke still is ink.
constexpr int InkDistance = 64;

}  // namespace

std::string GlyphInk::Describe() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "%zu ink pixels of %zu; %zu different ink rows of %zu, %zu different ink columns of %zu",
                inkPixels, pixels, distinctRows, inkRows, distinctColumns, inkColumns);
  return line;
}

GlyphInk MeasureGlyphInk(const Gl::PixelImage& image, int x, int y, int width, int height) {
  GlyphInk ink;
  const int x0 = std::clamp(x, 0, image.width);
  const int y0 = std::clamp(y, 0, image.height);
  // The end is taken from the unclipped x, so a part left of the image is cut off, not moved
  // inside: x = -10 with width 30 covers 0 to 20. The lower bound x0 keeps w from going negative.
  const int x1 = std::clamp(x + std::max(width, 0), x0, image.width);
  const int y1 = std::clamp(y + std::max(height, 0), y0, image.height);
  const int w = x1 - x0;
  const int h = y1 - y0;
  // With no pixels the colour map would be empty and max_element would have nothing to point at.
  if (w == 0 || h == 0) return ink;
  ink.pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  const auto pixel = [&](int px, int py) {
    return &image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4];
  };

  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const std::uint8_t* p = pixel(px, py);
      ++counts[static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]];
    }
  }
  // Alpha plays no part. If two colours tie, the map's unspecified order decides which becomes the
  // panel.
  const std::uint32_t panel =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const int pr = static_cast<int>(panel >> 16 & 0xff);
  const int pg = static_cast<int>(panel >> 8 & 0xff);
  const int pb = static_cast<int>(panel & 0xff);

  std::vector<std::vector<bool>> rows(static_cast<std::size_t>(h),
                                      std::vector<bool>(static_cast<std::size_t>(w)));
  std::vector<std::vector<bool>> columns(static_cast<std::size_t>(w),
                                         std::vector<bool>(static_cast<std::size_t>(h)));
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const std::uint8_t* p = pixel(x0 + px, y0 + py);
      // The largest channel difference decides: 1c3a52 against f0f0f0 differs by 212, 182 and 158,
      // so 212 counts.
      const int distance = std::max({std::abs(p[0] - pr), std::abs(p[1] - pg), std::abs(p[2] - pb)});
      if (distance < InkDistance) continue;
      ++ink.inkPixels;
      rows[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)] = true;
      columns[static_cast<std::size_t>(px)][static_cast<std::size_t>(py)] = true;
    }
  }
  const auto count = [](const std::vector<std::vector<bool>>& lines, std::size_t& inked,
                        std::size_t& distinct) {
    std::set<std::vector<bool>> patterns;
    for (const std::vector<bool>& line : lines) {
      // Lines without ink are left out, so the blank pattern never adds to the distinct ones.
      if (std::find(line.begin(), line.end(), true) == line.end()) continue;
      ++inked;
      patterns.insert(line);
    }
    distinct = patterns.size();
  };
  count(rows, ink.inkRows, ink.distinctRows);
  count(columns, ink.inkColumns, ink.distinctColumns);
  return ink;
}

}  // namespace Zavrin::Desktop::Testing
