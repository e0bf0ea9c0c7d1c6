/*
 * Asks fontconfig for a font file that can show Chinese text, lowering its demands over up to
 * three tries. Fontconfig usually answers with some substitute even for an unknown family, so the
 * first two answers are checked for what they really are before being accepted. Strings it returns
 * belong to the pattern and are copied into the result before that pattern is destroyed.
 */
#include "app/desktop/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace Zavrin::Desktop {
namespace {

// A character every simplified-Chinese UI string of the game could contain ("中").
constexpr FcChar32 ChineseProbe = 0x4E2D;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool SameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A font may carry several family names, for example in different languages, so the index runs
// until fontconfig has no more. An empty request does not count as a match.
bool HasFamily(FcPattern* font, std::string_view family) {
  if (family.empty()) return false;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (SameFamily(reinterpret_cast<const char*>(name), family)) return true;
  }
  return false;
}

// The character set still belongs to the pattern, so it is not freed here.
bool CoversChinese(FcPattern* font) {
  FcCharSet* charset = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
         FcCharSetHasChar(charset, ChineseProbe) != FcFalse;
}

/// fontconfig's best match for `request` (family and language, either may be empty).
std::optional<FontChoice> Match(FcConfig* config, std::string_view family, const char* language) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  if (!family.empty()) {
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  }
  if (language != nullptr) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    // The pattern stores its own copy, so the set can be destroyed right after.
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
    FcLangSetDestroy(languages);
  }
  // Both substitutions must precede the match: the first applies the configuration's rules, the
  // second fills in properties still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(config, pattern.get(), &result));
  if (!font || result != FcResultMatch) return std::nullopt;

  FcChar8* file = nullptr;
  if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  std::error_code error;
  // With an error code, a path that can not be examined yields false instead of an exception.
  if (!std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), error)) return std::nullopt;

  FontChoice choice;
  choice.file = reinterpret_cast<const char*>(file);
  // Collection files hold several faces; 0 stands when the pattern gives no index.
  int index = 0;
  if (FcPatternGetInteger(font.get(), FC_INDEX, 0, &index) == FcResultMatch) choice.faceIndex = index;
  FcChar8* firstFamily = nullptr;
  if (FcPatternGetString(font.get(), FC_FAMILY, 0, &firstFamily) == FcResultMatch)
    choice.family = reinterpret_cast<const char*>(firstFamily);
  choice.exactFamily = HasFamily(font.get(), family);
  choice.coversChinese = CoversChinese(font.get());
  return choice;
}

}  // namespace

std::optional<FontChoice> FontLocator::FindChineseFont(std::string_view family) {
  // A private configuration, destroyed afterwards, so the lookup leaves no global state behind.
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) return std::nullopt;
  // With an empty family `exactFamily` is false, so the search moves on to the language alone.
  if (auto exact = Match(config.get(), family, "zh-cn"); exact && exact->exactFamily && exact->coversChinese)
    return exact;
  if (auto chinese = Match(config.get(), {}, "zh-cn"); chinese && chinese->coversChinese) return chinese;
  // Last resort without a check; `coversChinese` in the result tells the caller what it got.
  return Match(config.get(), {}, nullptr);
}

}  // namespace Zavrin::Desktop
