// Checks that a screenshot shows a drawn frame, not a blank or black window:
//   desktop_screenshot_check FILE [--size WxH] [--region X Y W H] [--widget LAYOUT PATH]
//                            [--min-colours N] [--colour RRGGBB SHARE] [--widget-colour SHARE]
//                            [--glyphs N]...
// --min-colours asks for at least N distinct colours, --colour for at least SHARE (0..1) of
// the pixels within a small distance of that colour; both count the whole picture, or the
// rectangle of the last --region before them (pixels from the top-left corner). --widget makes
// that rectangle the one a widget of a form layout covers on a screen of the picture's size
// ("Assets/GameMain/UI/UIForms/GameForm.template Bars/HpBar/Fill"), and --widget-colour asks
// for SHARE of its pixels near the colour of its Image, as the layout gives it. --glyphs asks
// the rectangle for drawn characters, not the boxes or nothing of a font without them: ink
// with at least N different rows and N different columns (GlyphInk.h). Prints what it found,
// and "not met: " with the place of each condition that fails; exits 0 when every condition
// holds, 1 otherwise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "GlyphInk.h"
#include "ScreenshotLayout.h"
#include "app/gl/image/PngReader.h"

namespace {

constexpr int Tolerance = 16;  // per channel: fog, light and filtering move colours a little

struct Region {
  int x = 0, y = 0, width = 1 << 30, height = 1 << 30;
  bool Contains(int px, int py) const { return px >= x && py >= y && px - x < width && py - y < height; }
};

struct Check {
  enum class Kind { Colours, Colour, Glyphs };
  Region region;
  Kind kind = Kind::Colours;
  int r = 0, g = 0, b = 0;
  double share = 0.0;
  std::size_t minColours = 0;  // also the distinct rows and columns of Glyphs
  std::string text;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "desktop_screenshot_check: %s\n", why.c_str());
  return 2;
}

bool Passes(const Zavrin::Gl::PixelImage& image, const Check& check) {
  if (check.kind == Check::Kind::Glyphs) {
    const Zavrin::Desktop::Testing::GlyphInk ink = Zavrin::Desktop::Testing::MeasureGlyphInk(
        image, check.region.x, check.region.y, check.region.width, check.region.height);
    std::printf("  %s glyphs: %s (at least %zu different expected)\n", check.text.c_str(),
                ink.Describe().c_str(), check.minColours);
    return ink.LooksLikeGlyphs(check.minColours);
  }
  std::unordered_set<std::uint32_t> colours;
  std::size_t inside = 0;
  std::size_t near = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!check.region.Contains(x, y)) continue;
      const std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      ++inside;
      if (check.kind == Check::Kind::Colour) {
        if (std::abs(px[0] - check.r) <= Tolerance && std::abs(px[1] - check.g) <= Tolerance &&
            std::abs(px[2] - check.b) <= Tolerance) {
          ++near;
        }
      } else {
        colours.insert(static_cast<std::uint32_t>(px[0]) << 16 | static_cast<std::uint32_t>(px[1]) << 8 |
                       px[2]);
      }
    }
  }
  if (check.kind == Check::Kind::Colour) {
    const double share = inside > 0 ? static_cast<double>(near) / static_cast<double>(inside) : 0.0;
    std::printf("  %s: %.1f%% of %zu pixels (at least %.1f%% expected)\n", check.text.c_str(), share * 100.0,
                inside, check.share * 100.0);
    return share >= check.share;
  }
  std::printf("  %s: %zu distinct colours in %zu pixels (at least %zu expected)\n", check.text.c_str(),
              colours.size(), inside, check.minColours);
  return colours.size() >= check.minColours;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: desktop_screenshot_check FILE [--size WxH] [--region X Y W H] ...");
  const std::string file = argv[1];
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("can not open '" + file + "'");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  Zavrin::Gl::PixelImage image;
  std::string error;
  if (!Zavrin::Gl::PngReader::Decode(bytes.str(), image, &error)) return Fail("'" + file + "': " + error);

  int width = 0;
  int height = 0;
  Region region;
  std::optional<Zavrin::Desktop::Testing::LayoutWidget> widget;
  std::string where = "picture";
  std::vector<Check> checks;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return Fail("bad --size");
    } else if (arg == "--region" && i + 4 < argc) {
      region.x = std::atoi(argv[i + 1]);
      region.y = std::atoi(argv[i + 2]);
      region.width = std::atoi(argv[i + 3]);
      region.height = std::atoi(argv[i + 4]);
      where =
          std::string("region ") + argv[i + 1] + "," + argv[i + 2] + " " + argv[i + 3] + "x" + argv[i + 4];
      widget.reset();
      i += 4;
    } else if (arg == "--widget" && i + 2 < argc) {
      widget = Zavrin::Desktop::Testing::FindLayoutWidget(argv[i + 1], argv[i + 2], image.width, image.height,
                                                          &error);
      if (!widget) return Fail(error);
      region = {widget->x, widget->y, widget->width, widget->height};
      where = std::string(argv[i + 2]) + " at " + std::to_string(region.x) + "," + std::to_string(region.y) +
              " " + std::to_string(region.width) + "x" + std::to_string(region.height);
      i += 2;
    } else if (arg == "--min-colours" && i + 1 < argc) {
      Check check;
      check.region = region;
      check.minColours = std::strtoul(argv[++i], nullptr, 10);
      check.text = where;
      checks.push_back(check);
    } else if (arg == "--glyphs" && i + 1 < argc) {
      Check check;
      check.region = region;
      check.kind = Check::Kind::Glyphs;
      check.minColours = std::strtoul(argv[++i], nullptr, 10);
      check.text = where;
      checks.push_back(check);
    } else if (arg == "--colour" && i + 2 < argc) {
      Check check;
      check.region = region;
      check.kind = Check::Kind::Colour;
      const std::string hex = argv[++i];
      if (hex.size() != 6 || std::sscanf(hex.c_str(), "%2x%2x%2x", &check.r, &check.g, &check.b) != 3) {
        return Fail("bad colour '" + hex + "'");
      }
      check.share = std::strtod(argv[++i], nullptr);
      check.text = where + " " + hex;
      checks.push_back(check);
    } else if (arg == "--widget-colour" && i + 1 < argc) {
      if (!widget || !widget->imageColour)
        return Fail("--widget-colour needs a --widget with an Image before it");
      Check check;
      check.region = region;
      check.kind = Check::Kind::Colour;
      const auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      };
      check.r = channel(widget->imageColour->r);
      check.g = channel(widget->imageColour->g);
      check.b = channel(widget->imageColour->b);
      check.share = std::strtod(argv[++i], nullptr);
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02x%02x%02x", check.r, check.g, check.b);
      check.text = where + " " + hex;
      checks.push_back(check);
    } else {
      return Fail("unknown or incomplete argument '" + arg + "'");
    }
  }

  std::printf("%s: %d x %d\n", file.c_str(), image.width, image.height);
  bool ok = true;
  if (width > 0 && (image.width != width || image.height != height)) {
    std::printf("  size %d x %d, expected %d x %d\n", image.width, image.height, width, height);
    ok = false;
  }
  for (const Check& check : checks) {
    if (Passes(image, check)) continue;
    std::printf("  not met: %s\n", check.text.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
