/*
 * Asks FontLocator for a font, opens it in a new TextRasterizer and logs how well it suits Chinese
 * texts. Finding no font and failing to open it both end in nullptr, so callers must check the
 * result; a poorer match is only logged and still used.
 */
#include "app/desktop/ui/UiFont.h"

#include <optional>
#include <string>

#include "app/desktop/ui/FontLocator.h"
#include "engine/core/Log.h"

namespace Zavrin::Desktop {

std::unique_ptr<TextRasterizer> OpenUiFont() {
  auto rasterizer = std::make_unique<TextRasterizer>();
  const std::optional<FontChoice> font = FontLocator::FindChineseFont();
  std::string fontError;
  if (!font) {
    Engine::Log(Engine::LogLevel::Warning,
                "No font found through fontconfig; texts are drawn as outlines. Install fonts-wqy-microhei.");
    return nullptr;
  }
  if (!rasterizer->Open(*font, &fontError)) {
    Engine::Log(Engine::LogLevel::Warning, fontError + "; texts are drawn as outlines.");
    return nullptr;
  }
  // Missing Chinese glyphs are tested first, so a font that also differs from the preferred family
  // gets the warning alone, not both messages.
  if (!font->coversChinese) {
    Engine::Log(Engine::LogLevel::Warning,
                "No font with Chinese glyphs found through fontconfig; using '" + font->file +
                    "', so Chinese texts show as boxes. Install fonts-wqy-microhei.");
  } else if (!font->exactFamily) {
    Engine::Log(Engine::LogLevel::Info, "Font '" + std::string(FontLocator::PreferredFamily) +
                                            "' is not installed; Chinese texts use '" + font->file + "'.");
  }
  return rasterizer;
}

}  // namespace Zavrin::Desktop
