#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A texture drawn as it is (no sprite slicing): a texture asset by name, or a texture
/// made at run time (a camera's render texture) held by shared ownership.
class RawImage : public Graphic {
 public:
  std::string_view TypeName() const override { return "RawImage"; }

  /// Texture asset name; used when no render texture is set.
  const std::string& GetTextureName() const { return m_TextureName; }
  void SetTextureName(std::string name) { m_TextureName = std::move(name); }
  /// A camera's render texture shown instead of the named one (null: none). Shared so that
  /// the image never points at a texture its owner has released.
  const std::shared_ptr<RenderTexture>& GetTexture() const { return m_Texture; }
  void SetTexture(std::shared_ptr<RenderTexture> texture) { m_Texture = std::move(texture); }
  /// What the front end draws: the render texture's name when there is one, else the asset's.
  const std::string& GetShownTextureName() const {
    return m_Texture != nullptr ? m_Texture->GetName() : m_TextureName;
  }
  /// Part of the texture shown: (x, y, width, height) in texture fractions.
  const Vec4& GetUvRect() const { return m_UvRect; }
  void SetUvRect(const Vec4& uvRect) { m_UvRect = uvRect; }

 private:
  std::string m_TextureName;
  std::shared_ptr<RenderTexture> m_Texture;
  Vec4 m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
