// Checks that a screenshot shows a drawn frame, not a blank or black window:
//   desktop_screenshot_check FILE --size WxH --min-colours N [--region X Y W H] [--colour RRGGBB SHARE]...
// --colour asks that at least SHARE (0..1) of the pixels lie within a small distance of that
// colour: of the whole picture, or of the rectangle of the last --region before it (pixels
// from the top-left corner). Prints what it found; exits 0 when every condition holds, 1 otherwise.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/desktop/image/PngReader.h"

namespace {

constexpr int Tolerance = 16;  // per channel: fog, light and filtering move colours a little

struct Region {
  int x = 0, y = 0, width = 1 << 30, height = 1 << 30;
  bool Contains(int px, int py) const { return px >= x && py >= y && px - x < width && py - y < height; }
};

struct Wanted {
  int r, g, b;
  double share;
  std::string text;
  Region region;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "desktop_screenshot_check: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Fail("usage: desktop_screenshot_check FILE --size WxH --min-colours N [--colour RRGGBB SHARE]...");
  const std::string file = argv[1];
  int width = 0;
  int height = 0;
  std::size_t minColours = 2;
  std::vector<Wanted> wanted;
  Region region;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return Fail("bad --size");
    } else if (arg == "--min-colours" && i + 1 < argc) {
      minColours = std::strtoul(argv[++i], nullptr, 10);
    } else if (arg == "--region" && i + 4 < argc) {
      region.x = std::atoi(argv[++i]);
      region.y = std::atoi(argv[++i]);
      region.width = std::atoi(argv[++i]);
      region.height = std::atoi(argv[++i]);
    } else if (arg == "--colour" && i + 2 < argc) {
      Wanted w{};
      w.region = region;
      w.text = argv[++i];
      if (std::sscanf(w.text.c_str(), "%2x%2x%2x", &w.r, &w.g, &w.b) != 3)
        return Fail("bad colour " + w.text);
      w.share = std::strtod(argv[++i], nullptr);
      wanted.push_back(w);
    } else {
      return Fail("unknown argument '" + arg + "'");
    }
  }

  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("can not open '" + file + "'");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  Zavrin::Desktop::PixelImage image;
  std::string error;
  if (!Zavrin::Desktop::PngReader::Decode(bytes.str(), image, &error))
    return Fail("'" + file + "': " + error);

  bool ok = true;
  if (width > 0 && (image.width != width || image.height != height)) {
    std::fprintf(stderr, "size %d x %d, expected %d x %d\n", image.width, image.height, width, height);
    ok = false;
  }
  std::unordered_set<std::uint32_t> colours;
  std::vector<std::size_t> near(wanted.size(), 0);
  std::vector<std::size_t> inRegion(wanted.size(), 0);
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  for (std::size_t p = 0; p < pixels; ++p) {
    const std::uint8_t* px = &image.rgba[p * 4];
    colours.insert(static_cast<std::uint32_t>(px[0]) << 16 | static_cast<std::uint32_t>(px[1]) << 8 | px[2]);
    const int x = static_cast<int>(p % static_cast<std::size_t>(image.width));
    const int y = static_cast<int>(p / static_cast<std::size_t>(image.width));
    for (std::size_t w = 0; w < wanted.size(); ++w) {
      if (!wanted[w].region.Contains(x, y)) continue;
      ++inRegion[w];
      if (std::abs(px[0] - wanted[w].r) <= Tolerance && std::abs(px[1] - wanted[w].g) <= Tolerance &&
          std::abs(px[2] - wanted[w].b) <= Tolerance) {
        ++near[w];
      }
    }
  }
  std::printf("%s: %d x %d, %zu distinct colours\n", file.c_str(), image.width, image.height, colours.size());
  if (colours.size() < minColours) {
    std::fprintf(stderr, "only %zu distinct colours, expected at least %zu: a blank frame\n", colours.size(),
                 minColours);
    ok = false;
  }
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    const double share =
        inRegion[w] > 0 ? static_cast<double>(near[w]) / static_cast<double>(inRegion[w]) : 0.0;
    std::printf("  #%s: %.1f%% of %zu pixels (at least %.1f%% expected)\n", wanted[w].text.c_str(),
                share * 100.0, inRegion[w], wanted[w].share * 100.0);
    if (share < wanted[w].share) ok = false;
  }
  return ok ? 0 : 1;
}
