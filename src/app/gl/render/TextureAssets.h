#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Zavrin::Gl {

/// A new GL texture of `width` x `height` RGBA pixels, rows from texture coordinate v = 0 up,
/// that repeats and is mipmapped (textures scroll and shrink into the distance). Needs a
/// current GL context.
unsigned UploadRepeatingTexture(int width, int height, const unsigned char* rgba);

/// Texture assets (PNG files under the asset root) as GL textures, loaded on first use. A
/// material's "Textures/Sea" reads "Textures/Sea" or "Textures/Sea.png"; paths that leave the
/// asset root are refused. A texture that can not be loaded is reported once and draws as
/// plain colour. Needs a current GL context for its whole life.
class TextureAssets {
 public:
  explicit TextureAssets(std::filesystem::path assetRoot) : m_Root(std::move(assetRoot)) {}
  ~TextureAssets();
  TextureAssets(const TextureAssets&) = delete;
  TextureAssets& operator=(const TextureAssets&) = delete;

  /// The GL texture, or 0 when there is none by that name.
  unsigned Get(std::string_view name);
  /// Whether `texture` is one of these (all of them have mipmaps).
  bool Owns(unsigned texture) const { return texture != 0 && m_Ids.contains(texture); }

 private:
  unsigned Load(const std::string& name);

  std::filesystem::path m_Root;
  std::map<std::string, unsigned, std::less<>> m_Textures;  // 0: tried and failed
  std::unordered_set<unsigned> m_Ids;                       // the textures above that exist
};

}  // namespace Zavrin::Gl
