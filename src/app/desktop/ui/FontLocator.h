#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zavrin::Desktop {

/// A font file fontconfig chose for the UI's texts.
struct FontChoice {
  std::string file;
  int faceIndex = 0;           // face inside a collection (.ttc)
  std::string family;          // the face's first family name
  bool exactFamily = false;    // the family asked for is installed and this is it
  bool coversChinese = false;  // has the glyphs of simplified Chinese
};

/// Finds a font for Chinese texts through fontconfig, so the game never ships one of its own.
class FontLocator {
 public:
  /// The family the game's texts are designed with (Debian's fonts-wqy-microhei).
  static constexpr std::string_view PreferredFamily = "WenQuanYi Micro Hei";

  /// In order: `family` when installed; else any installed font that covers simplified
  /// Chinese; else whatever fontconfig offers for an empty request (coversChinese false).
  /// nullopt when fontconfig knows no usable font file at all.
  static std::optional<FontChoice> FindChineseFont(std::string_view family = PreferredFamily);
};

}  // namespace Zavrin::Desktop
