/*
 * Turns texture names into GL textures, reading and uploading each at its first request. Get looks
 * in the name map and on a miss has Load read the picture, turn its rows over and upload them; the
 * result goes into the map, and a real texture's id also into the set Owns asks.
 * UploadRepeatingTexture holds the GL steps and serves pictures made in memory as well.
 */
#include "app/gl/render/TextureAssets.h"

#include <algorithm>
#include <vector>

#include "app/gl/GlApi.h"

#include "app/gl/render/TextureFile.h"
#include "engine/core/Log.h"

namespace Zavrin::Gl {

TextureAssets::~TextureAssets() {
  for (auto& [name, texture] : m_Textures) {
    if (texture != 0) glDeleteTextures(1, &texture);
  }
}

unsigned TextureAssets::Get(std::string_view name) {
  if (name.empty()) return 0;
  if (auto it = m_Textures.find(name); it != m_Textures.end()) return it->second;
  const std::string key(name);
  const unsigned texture = Load(key);
  // A failed load is kept as 0 too, so later requests end at the lookup above without reading the
  // file or logging again.
  m_Textures.emplace(key, texture);
  if (texture != 0) m_Ids.insert(texture);
  return texture;
}

unsigned TextureAssets::Load(const std::string& name) {
  auto fail = [&](const std::string& why) {
    Engine::Log(Engine::LogLevel::Warning, "Texture '" + name + "' is drawn as plain colour: " + why + ".");
    return 0u;
  };
  PixelImage image;
  std::string error;
  if (!ReadTextureFile(m_Root, name, image, &error)) return fail(error);

  // Rows go bottom-up as GL counts them, which puts v = 0 at the bottom of the picture.
  std::vector<std::uint8_t> flipped(image.rgba.size());
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // In a picture 4 rows high, row 0 lands in row 3 and row 3 in row 0.
    std::copy_n(image.rgba.data() + static_cast<std::size_t>(y) * row, row,
                flipped.data() + static_cast<std::size_t>(image.height - 1 - y) * row);
  }
  return UploadRepeatingTexture(image.width, image.height, flipped.data());
}

unsigned UploadRepeatingTexture(int width, int height, const unsigned char* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The rows lie without gaps; a larger alignment left by another upload could make GL skip bytes
  // between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace Zavrin::Gl
