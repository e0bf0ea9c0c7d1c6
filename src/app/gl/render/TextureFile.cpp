/*
 * Finds a texture's file under the asset root, reads it whole into memory and decodes it as PNG.
 * Any step that fails leaves its reason in the error string, if the caller gave one.
 */
#include "app/gl/render/TextureFile.h"

#include <fstream>
#include <sstream>

#include "app/gl/image/PngReader.h"
#include "framework/resource/AssetRoot.h"

namespace Zavrin::Gl {

bool ReadTextureFile(const std::filesystem::path& assetRoot, std::string_view name, PixelImage& out,
                     std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  const Framework::AssetRoot root(assetRoot);
  if (!root.IsSet()) return fail("there is no asset folder");
  // The name with ".png" added goes first, so it wins when both resolve; when neither does, the
  // reason reported is the second attempt's.
  Framework::AssetRoot::Resolved file = root.Resolve(std::string(name) + ".png", "");
  if (!file.ok) file = root.Resolve(name, "");
  if (!file.ok) return fail(file.message);
  std::ifstream in(file.file, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in) return fail("'" + file.file.string() + "' could not be read");
  std::string why;
  if (!PngReader::Decode(bytes.str(), out, &why)) return fail("'" + file.file.string() + "' is " + why);
  return true;
}

}  // namespace Zavrin::Gl
